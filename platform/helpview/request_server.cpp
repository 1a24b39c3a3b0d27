/*
 * Moves help requests from a listening descriptor to the viewer's window through one static
 * Server. The descriptor watch calls ServeWaiting, which accepts what has come, queues the
 * requests it knows and posts a message; the window then empties the queue with TakeRequest.
 */
#include "request_server.h"

#include <unistd.h>

#include <deque>

#include "help/viewer_channel.h"
#include "host/descriptor_watch.h"
#include "platform/help.h"
#include "viewer_trace.h"

namespace platform::helpview {
namespace {

struct Server {
    int listener = -1;
    HWND window;
    std::deque<help::HelpRequest> waiting;
};

Server& TheServer() {
    static Server server;
    return server;
}

bool Understood(UINT command) { return command == HELP_CONTEXT || command == HELP_CONTENTS || command == HELP_QUIT; }

void ServeWaiting() {
    Server& server = TheServer();
    int connection = -1;
    help::HelpRequest request;
    // The listener is tested on each pass because a quit request closes it inside the loop.
    while (server.listener >= 0 && help::AcceptRequest(server.listener, &connection, &request)) {
        TraceRequest(request);
        bool taken = Understood(request.command);
        if (taken) {
            if (request.command == HELP_QUIT) StopServing();
            server.waiting.push_back(request);
            PostMessage(server.window, kRequestMessage, 0, 0);
        }
        help::Answer(connection, taken);
    }
}

}  // namespace

void ServeRequests(int listener, HWND window) {
    Server& server = TheServer();
    server.listener = listener;
    server.window = window;
    host::WatchDescriptor(listener, ServeWaiting, kHeadlessIdleLimitMs);
}

void StopServing() {
    Server& server = TheServer();
    // Quitting stops the service here and again when the window is destroyed; the second call must
    // not close the descriptor twice.
    if (server.listener < 0) return;
    // The watch is replaced before the close, while the descriptor's number is still ours.
    host::WatchDescriptor(-1, nullptr, 0);
    close(server.listener);
    server.listener = -1;
}

bool TakeRequest(help::HelpRequest* request) {
    std::deque<help::HelpRequest>& waiting = TheServer().waiting;
    if (waiting.empty()) return false;
    *request = std::move(waiting.front());
    waiting.pop_front();
    return true;
}

}  // namespace platform::helpview
