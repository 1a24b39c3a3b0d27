// The backend without a display: no input of its own (scripts and tests
// inject it), nothing to show, and waiting is sleeping on the real clock
// until the deadline or an end signal.
#include <poll.h>

#include <algorithm>

#include "host/backend.h"
#include "host/end_signals.h"

namespace platform::host {
namespace {

// Longest single sleep of a wait without deadline.
constexpr std::uint64_t kLongestSleepMs = 1000;

class HeadlessBackend final : public Backend {
public:
    void PollInput() override {}

    void WaitForInput(std::uint64_t deadlineMs) override {
        std::uint64_t now = ClockMs();
        if (deadlineMs <= now) return;
        int sleepMs = int(std::min(deadlineMs - now, kLongestSleepMs));
        pollfd signals = {EndSignalFd(), POLLIN, 0};
        if (poll(&signals, 1, sleepMs) > 0) ConsumeEndSignalWakeups();
    }

    void Present() override {}
};

}  // namespace

std::unique_ptr<Backend> MakeHeadlessBackend() { return std::make_unique<HeadlessBackend>(); }

}  // namespace platform::host
