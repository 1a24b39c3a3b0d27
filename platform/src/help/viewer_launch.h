// Starting the help viewer detached from its caller: in a session of its
// own and not the caller's child, with nothing of the caller open but what
// it is given, so that it outlives the caller and a signal to the caller's
// process group does not reach it.
#pragma once

#include <string>
#include <vector>

namespace platform::help {

// With this environment variable naming a folder, the viewer writes its
// output to FOLDER/viewer.log, every request it takes to FOLDER/requests.log
// and a snapshot of its window after each topic it shows (for tests).
inline constexpr const char* kViewerTraceVariable = "HELP_VIEWER_TRACE";

// The viewer's window: headless and in a window of a given screen size, its
// screen is this size; on the desktop it is a window of this size there.
inline constexpr int kViewerWidth = 560;
inline constexpr int kViewerHeight = 420;

// What the viewer is told, as its program arguments: "ready=FD address=NAME".
// It writes one byte to FD once it listens at NAME, or finds another viewer
// there, and closes FD.
inline constexpr int kReadyDescriptor = 3;
inline constexpr char kReadyListening = 'L';
inline constexpr char kReadyAnotherListens = 'A';

enum class LaunchResult {
    Listening,       // the new viewer listens at the address
    AnotherListens,  // another viewer took the address first
    Failed,          // it could not start (no program, no display, ...)
};

// Runs `viewer` with `hostOptions`, telling it the address to listen at,
// and waits a few seconds at most until it listens there. Its output goes
// to `logPath` (appended), or nowhere when that is empty.
LaunchResult StartViewer(const std::string& viewer, const std::vector<std::string>& hostOptions,
                         const std::string& address, const std::string& logPath);

}  // namespace platform::help
