// The backend without a display: no input of its own (scripts and tests
// inject it), nothing to show, and waiting is sleeping on the real clock.
#include <algorithm>
#include <chrono>
#include <thread>

#include "host/backend.h"

namespace platform::host {
namespace {

// Longest single sleep, so that a wait without deadline stays interruptible
// by signals in reasonable time.
constexpr std::uint64_t kLongestSleepMs = 1000;

class HeadlessBackend final : public Backend {
public:
    void PollInput() override {}

    void WaitForInput(std::uint64_t deadlineMs) override {
        std::uint64_t now = ClockMs();
        if (deadlineMs <= now) return;
        std::uint64_t sleepMs = std::min(deadlineMs - now, kLongestSleepMs);
        std::this_thread::sleep_for(std::chrono::milliseconds(sleepMs));
    }

    void Present() override {}
};

}  // namespace

std::unique_ptr<Backend> MakeHeadlessBackend() { return std::make_unique<HeadlessBackend>(); }

}  // namespace platform::host
