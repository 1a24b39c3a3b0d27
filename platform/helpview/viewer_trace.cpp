/*
 * Reports the viewer's progress to a test through files in a folder named by the environment.
 * Requests and shown topics both end in TraceLine, which appends to one log; a shown topic is
 * first painted and captured. With no folder named, nothing is painted, counted or written.
 */
#include "viewer_trace.h"

#include <cstdio>
#include <cstdlib>

#include "help/viewer_launch.h"
#include "platform/help.h"
#include "platform/host_screen.h"
#include "platform/window.h"

namespace platform::helpview {
namespace {

// An unset variable and an empty one both give an empty text, which Tracing takes as off.
std::string Folder() {
    const char* folder = std::getenv(help::kViewerTraceVariable);
    return folder ? folder : "";
}

std::string Describe(const help::HelpRequest& request) {
    switch (request.command) {
        case HELP_CONTEXT:
            return "context " + std::to_string(request.data) + " " + request.book;
        case HELP_CONTENTS:
            return "contents " + request.book;
        case HELP_QUIT:
            return "quit";
        default:
            return "command " + std::to_string(request.command);
    }
}

// Paints every window that waits for it, so the snapshot shows all of them.
void PaintEverything() {
    // The filter takes WM_PAINT alone, so input and other messages stay queued.
    MSG msg;
    while (PeekMessage(&msg, HWND(), WM_PAINT, WM_PAINT, PM_REMOVE)) DispatchMessage(&msg);
}

}  // namespace

bool Tracing() { return !Folder().empty(); }

void TraceLine(const std::string& line) {
    if (!Tracing()) return;
    // Opened and closed for each line, so none waits in a buffer.
    std::FILE* log = std::fopen((Folder() + "/requests.log").c_str(), "a");
    if (!log) return;
    std::fprintf(log, "%s\n", line.c_str());
    std::fclose(log);
}

void TraceRequest(const help::HelpRequest& request) { TraceLine("request " + Describe(request)); }

void TraceShown(HWND frame, const std::string& topicName, const std::string& title) {
    if (!Tracing()) return;
    // Lasts for the process: the first topic traced gives shown-1.png and "shown 1".
    static int shown = 0;
    ++shown;
    PaintEverything();
    std::string snapshot = Folder() + "/shown-" + std::to_string(shown) + ".png";
    RECT place;
    GetWindowRect(frame, &place);
    WriteScreenRectPng(snapshot.c_str(), place);
    // Logged last, so a test that waits for this line doesn't meet a half-written snapshot.
    TraceLine("shown " + std::to_string(shown) + " " + topicName + " " + title);
}

}  // namespace platform::helpview
