// SIGTERM, SIGINT and SIGHUP: the first asks the program to end through its
// own close path (WM_CLOSE to its main window); a second one, while that
// close runs, ends the process at once with 128 + the signal's number.
#pragma once

namespace platform::host {

// Installs the handlers (once per process).
void InstallEndSignals();

// A descriptor that becomes readable when an end signal came: a backend
// waits on it beside its own input and, woken by it, consumes the wake-ups.
// -1 before InstallEndSignals.
int EndSignalFd();
void ConsumeEndSignalWakeups();

// When an end signal came that the program has not been told of, posts the
// end request, once the program has a window to take it. Cheap.
void DeliverEndSignal();

// An end signal came and is still to be delivered.
bool EndSignalPending();

}  // namespace platform::host
