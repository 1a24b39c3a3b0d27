#include "host/host_loop.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <deque>

#include "core/identity.h"
#include "host/backend.h"
#include "host/descriptor_watch.h"
#include "host/end_signals.h"
#include "platform/host.h"
#include "platform/host_screen.h"
#include "window/queue_feed.h"

namespace platform::host {
namespace {

// PeekMessage reads the real clock once in this many calls, or sooner once
// the coarse clock (a cheaper reading, a few milliseconds fine) has moved: a
// program that peeks only now and then still sees its timers in time. It
// asks the display for input at most once in this many milliseconds.
constexpr unsigned kPeeksPerClockRead = 16;
constexpr std::uint64_t kPollIntervalMs = 4;
// On the real clock a wait is cut into slices this long while a descriptor
// is watched, so that its requests are served promptly.
constexpr std::uint64_t kWatchSliceMs = 20;

struct LoopState {
    std::deque<ScriptAction> script;  // by time
    unsigned peeks = 0;
    std::uint64_t nowMs = 0;
    std::uint64_t lastPollMs = 0;
    std::int64_t lastCoarseTick = 0;
    bool polled = false;  // the first peek of a run catches up at once
};

LoopState& State() {
    static LoopState state;
    return state;
}

std::uint64_t TimeoutMs() {
    double seconds = Options().timeoutSeconds;
    if (seconds <= 0) return kNoDeadline;
    return static_cast<std::uint64_t>(seconds * 1000.0 + 0.5);
}

std::uint64_t NextScriptMs() {
    const std::deque<ScriptAction>& script = State().script;
    return script.empty() ? kNoDeadline : script.front().timeMs;
}

void PerformDueActions(std::uint64_t nowMs) {
    std::deque<ScriptAction>& script = State().script;
    while (!script.empty() && script.front().timeMs <= nowMs) {
        ScriptAction action = std::move(script.front());
        script.pop_front();
        PerformAction(action);
    }
}

// Whether the coarse clock has moved since the last look.
bool CoarseClockMoved(LoopState& s) {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    std::int64_t tick = std::int64_t(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
    if (tick == s.lastCoarseTick) return false;
    s.lastCoarseTick = tick;
    return true;
}

// Brings everything up to `nowMs`: display input, an end signal, due
// actions, the timeout.
void CatchUp(std::uint64_t nowMs) {
    LoopState& s = State();
    s.nowMs = nowMs;
    s.lastPollMs = nowMs;
    s.polled = true;
    CurrentBackend().PollInput();
    ServeWatchedDescriptor();
    DeliverEndSignal();
    PerformDueActions(nowMs);
    if (nowMs >= TimeoutMs()) EndRun(kTimeoutExitCode, "the run reached its timeout");
}

// The queue's feed: the display's input, the script's actions and the clock.
class HostLoopFeed final : public wm::QueueFeed {
public:
    void PollInput() override {
        LoopState& s = State();
        if (ClockIsSimulated()) {
            // The simulated clock moves only while the program waits, so only
            // actions due at this very moment can be pending.
            s.nowMs = ClockMs();
            ServeWatchedDescriptor();
            DeliverEndSignal();
            if (NextScriptMs() <= s.nowMs) PerformDueActions(s.nowMs);
            return;
        }
        if (++s.peeks % kPeeksPerClockRead != 0 && s.polled && !CoarseClockMoved(s)) return;
        std::uint64_t now = ClockMs();
        s.nowMs = now;
        if (now - s.lastPollMs >= kPollIntervalMs || !s.polled) CatchUp(now);
    }

    void Present() override { CurrentBackend().Present(); }

    // Also wakes for the next scripted action and for the run's timeout. On
    // the simulated clock the wait is a jump of the clock.
    void WaitUntil(std::uint64_t nextTimerDueMs) override {
        std::uint64_t deadline = std::min({nextTimerDueMs, NextScriptMs(), TimeoutMs()});
        if (ClockIsSimulated()) {
            if (deadline != kNoDeadline) {
                AdvanceSimulatedClock(deadline);
            } else if (!AwaitWatchedDescriptor()) {
                EndRun(kTimeoutExitCode, "nothing left to wait for on the simulated clock");
            }
        } else {
            if (DescriptorWatched()) deadline = std::min(deadline, ClockMs() + kWatchSliceMs);
            CurrentBackend().WaitForInput(deadline);
        }
        CatchUp(ClockMs());
    }

    // Exact on the simulated clock; on the real clock the reading of the last
    // poll or wait.
    std::uint64_t NowMs() override { return ClockIsSimulated() ? ClockMs() : State().nowMs; }

    void Reset() override { State() = LoopState{}; }
};

HostLoopFeed feed;
const bool kFeedInstalled = (wm::InstallQueueFeed(&feed), true);

}  // namespace

void WriteEndOfRunSnapshot() {
    const std::string& snapshot = Options().snapshotAtEnd;
    if (!snapshot.empty() && !WriteScreenPng(snapshot.c_str()))
        std::fprintf(stderr, "%s: could not write the snapshot %s\n", ProgramName().c_str(), snapshot.c_str());
}

void EndRun(int exitCode, const char* reason) {
    if (reason) std::fprintf(stderr, "%s: %s\n", ProgramName().c_str(), reason);
    WriteEndOfRunSnapshot();
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(exitCode);
}

void LoadScriptActions(std::vector<ScriptAction> actions) {
    std::stable_sort(actions.begin(), actions.end(),
                     [](const ScriptAction& a, const ScriptAction& b) { return a.timeMs < b.timeMs; });
    State().script.assign(std::make_move_iterator(actions.begin()), std::make_move_iterator(actions.end()));
}

}  // namespace platform::host
