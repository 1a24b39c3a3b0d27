// WinHelp: the request goes to the help viewer of this user, display and
// Windows directory, which is started when none runs.
#include <cstdlib>
#include <string>
#include <vector>

#include "core/options.h"
#include "help/help_locations.h"
#include "help/viewer_channel.h"
#include "help/viewer_launch.h"
#include "kernel/windows_directory.h"
#include "platform/help.h"

namespace {

using namespace platform::help;

// Headless, or beside a caller that shows a screen of a given size in a
// window, the viewer's screen is its window; beside a caller on the desktop
// the viewer's window is a window of the desktop like the caller's own.
std::vector<std::string> ViewerHostOptions() {
    const platform::HostOptions& options = platform::Options();
    bool headless = options.display == platform::DisplayKind::Headless;
    std::vector<std::string> hostOptions = {
        headless ? "--display=headless" : "--display=sdl",
        // Headless, nobody waits on the viewer in real time.
        headless ? "--clock=simulated" : "--clock=real",
        "--windir=" + platform::WindowsDirectory(),
    };
    if (headless || options.screenGiven)
        hostOptions.push_back("--screen=" + std::to_string(kViewerWidth) + "x" + std::to_string(kViewerHeight) + "x" +
                              std::to_string(options.screenDepth));
    return hostOptions;
}

// With HELP_VIEWER_TRACE set, the viewer writes its output there.
std::string ViewerLog() {
    const char* trace = std::getenv(kViewerTraceVariable);
    return trace && *trace ? std::string(trace) + "/viewer.log" : std::string();
}

bool Supported(UINT command) { return command == HELP_CONTEXT || command == HELP_CONTENTS || command == HELP_QUIT; }

}  // namespace

BOOL WinHelp(HWND, LPCSTR helpFile, UINT command, DWORD data) {
    if (!Supported(command)) return FALSE;
    std::string address = ViewerAddress(DisplayKey(), platform::WindowsDirectory());
    HelpRequest request{command, data, command == HELP_QUIT ? "" : FindBook(helpFile ? helpFile : "")};
    SendResult sent = SendRequest(address, request);
    if (sent != SendResult::NoViewer) return sent == SendResult::Taken;
    if (command == HELP_QUIT) return TRUE;  // no viewer runs: nothing to close
    std::string viewer = FindViewer();
    if (viewer.empty()) return FALSE;
    if (StartViewer(viewer, ViewerHostOptions(), address, ViewerLog()) == LaunchResult::Failed) return FALSE;
    return SendRequest(address, request) == SendResult::Taken;
}
