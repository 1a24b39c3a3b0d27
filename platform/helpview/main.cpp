// The help viewer, a program of the platform that WinHelp starts detached:
// it listens at the address it is given, tells its starter so, and shows the
// topics that requests ask for until a quit request or its window closes.
#include <unistd.h>

#include <cstdio>

#include "help/viewer_channel.h"
#include "help/viewer_launch.h"
#include "platform/window.h"
#include "platform/winmain.h"
#include "request_server.h"
#include "viewer_arguments.h"
#include "viewer_frame.h"
#include "viewer_trace.h"

namespace {

using namespace platform;

// Tells the starter how the start went; closing without a byte means it failed.
void TellStarter(int readyFd, char state) {
    if (readyFd < 0) return;
    ssize_t written = write(readyFd, &state, 1);
    (void)written;  // a starter that gave up no longer reads
    close(readyFd);
}

int RunViewer(HINSTANCE instance, const helpview::ViewerArguments& arguments) {
    bool inUse = false;
    int listener = help::ListenAt(arguments.address, &inUse);
    if (listener < 0) {
        if (inUse) TellStarter(arguments.readyFd, help::kReadyAnotherListens);
        return inUse ? 0 : 1;
    }
    HWND frame = helpview::CreateViewerFrame(instance);
    if (!frame) return 1;
    helpview::ServeRequests(listener, frame);
    helpview::TraceLine("started " + std::to_string(getpid()));
    TellStarter(arguments.readyFd, help::kReadyListening);
    MSG msg;
    while (GetMessage(&msg, HWND(), 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    helpview::TraceLine("ended");
    return msg.wParam;
}

}  // namespace

// The viewer is started with the Windows directory of its caller; its lock
// files there carry its own name.
const ProgramIdentity kProgramIdentity = {"helpview", "helpview"};

int WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, INT16) {
    helpview::ViewerArguments arguments;
    std::string error;
    if (!helpview::ParseViewerArguments(commandLine, &arguments, &error)) {
        std::fprintf(stderr, "helpview: %s\n", error.c_str());
        return 2;
    }
    return RunViewer(instance, arguments);
}
