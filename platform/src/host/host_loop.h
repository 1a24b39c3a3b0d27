// What the message queue asks of the host: new input, now and then, and a
// wait until something can happen. Also the end of a run that reached its
// timeout.
#pragma once

#include <cstdint>
#include <vector>

#include "host/script.h"

namespace platform::host {

// Exit code of a run that was still going at its timeout.
inline constexpr int kTimeoutExitCode = 124;

// Called by every PeekMessage. Cheap: the clock is read only every few
// calls, and the display is asked for input at most every few milliseconds.
void PollInput();

// The program waits for a message. Shows the screen, then waits until the
// next timer (`nextTimerDueMs`, kNoDeadline for none), the next scripted
// action or input arrives. On the simulated clock the wait is a jump of
// the clock. A run that reaches its timeout ends here.
void WaitForEvent(std::uint64_t nextTimerDueMs);

// The platform clock as the queue sees it: exact on the simulated clock; on
// the real clock the reading of the last poll or wait.
std::uint64_t QueueNowMs();

// Writes the screen to the --snapshot-at-end file, if one was asked for; a
// failure is told on stderr.
void WriteEndOfRunSnapshot();

// Ends the run: writes the end-of-run snapshot when asked for, then leaves
// the process with `exitCode`. `reason` (may be null) goes to stderr.
[[noreturn]] void EndRun(int exitCode, const char* reason);

// The actions of the run's script, in any order; each is performed once the
// clock reaches its time.
void LoadScriptActions(std::vector<ScriptAction> actions);

// Forgets the scripted actions and the poll state (tests).
void ResetHostLoop();

}  // namespace platform::host
