// The program entry behind main(): host options, the host, then WinMain.
#pragma once

#include "platform/types.h"

namespace platform::host {

// Exit code of a run refused for a bad host option or script.
inline constexpr int kUsageExitCode = 2;

using WinMainProc = int (*)(HINSTANCE, HINSTANCE, LPSTR, INT16);

// Reads the host options from argv, starts the chosen backend and the
// script, and calls `winMain` with the program's instance, the previous
// instance (nonzero when another instance runs), the rest of the command
// line joined by single blanks and SW_SHOWNORMAL. Returns WinMain's result,
// or kUsageExitCode after a message on stderr when an option or the script
// is wrong (the program does not start then).
int RunHost(int argc, char** argv, WinMainProc winMain);

}  // namespace platform::host
