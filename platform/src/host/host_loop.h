// The host loop feeds the message queue (window/queue_feed.h): input from the
// display and the run's script, and the waits of the platform clock. It also
// ends a run that reached its timeout.
#pragma once

#include <vector>

#include "host/script.h"

namespace platform::host {

// Exit code of a run that was still going at its timeout.
inline constexpr int kTimeoutExitCode = 124;

// Writes the screen to the --snapshot-at-end file, if one was asked for; a
// failure is told on stderr.
void WriteEndOfRunSnapshot();

// Ends the run: writes the end-of-run snapshot when asked for, then leaves
// the process with `exitCode`. `reason` (may be null) goes to stderr.
[[noreturn]] void EndRun(int exitCode, const char* reason);

// The actions of the run's script, in any order; each is performed once the
// clock reaches its time.
void LoadScriptActions(std::vector<ScriptAction> actions);

}  // namespace platform::host
