// The seam between the platform and the display it runs on. A backend moves
// input from the display into the input queue (host_input.h), waits for it,
// and shows the screen. The headless backend has no display at all; each
// other backend is one file that registers its factory.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/host.h"
#include "window/queue_feed.h"

namespace platform::host {

using wm::kNoDeadline;

class Backend {
public:
    virtual ~Backend() = default;

    // Moves whatever input the display has into the input queue. Called from
    // PeekMessage at most every few milliseconds; must not block.
    virtual void PollInput() = 0;

    // Blocks until the display has input or the real clock (ClockMs) reaches
    // `deadlineMs`; kNoDeadline waits for input alone. The simulated clock
    // never calls it.
    virtual void WaitForInput(std::uint64_t deadlineMs) = 0;

    // The program is about to wait for a message: bring the display up to
    // date (screen contents, cursor visibility).
    virtual void Present() = 0;
};

// Makes a backend for the options in force; nullptr and `error` set when it
// cannot start (no display reachable, for instance).
using BackendFactory = std::unique_ptr<Backend> (*)(std::string* error);

// Backends other than the headless one register themselves at load time:
//   static const bool registered = RegisterBackend(DisplayKind::Sdl, &MakeSdl);
bool RegisterBackend(DisplayKind kind, BackendFactory factory);
BackendFactory FindBackend(DisplayKind kind);

std::unique_ptr<Backend> MakeHeadlessBackend();

// The backend in use; the headless one until a host installs another.
Backend& CurrentBackend();
void InstallBackend(std::unique_ptr<Backend> backend);

}  // namespace platform::host
