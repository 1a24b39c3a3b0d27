// Timers on the simulated clock: the classic tick, one message however
// late, and timers that end with their window.
#include "window_fixture.h"

namespace window_tests {
namespace {

class TimerTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        a = Create("a", WS_POPUP | WS_VISIBLE);
        DrainQueue();
    }
    // Starts from the options in force, so the simulated clock and the directory chosen by the
    // fixture are kept.
    void UseTick(int ms) {
        platform::HostOptions options = platform::Options();
        options.timerTickMs = ms;
        platform::SetOptions(options);
    }
    // Waits with GetMessage (the clock jumps) and returns when the timer's
    // message arrives, as the clock then reads.
    std::uint64_t NextTimerTime() {
        MSG msg;
        // Other messages are dispatched on the way, but the timer message itself is not, so no
        // handler or callback runs for it. The result 0 means that WM_QUIT ended the wait.
        while (GetMessage(&msg, HWND(), 0, 0)) {
            if (msg.message == WM_TIMER) return platform::ClockMs();
            DispatchMessage(&msg);
        }
        return 0;
    }
    HWND a;
};

struct PeriodCase {
    int tickMs;
    UINT requestedMs;
    std::uint64_t periodMs;
};

// With a 55 ms tick a request of 100 needs two ticks and gives 110, while 0 still gets one tick.
// The largest request, 65535, needs 1192 ticks, which is 65560 and no longer fits in 16 bits.
TEST_F(TimerTest, PeriodIsWholeTicksRoundedUpAtLeastOne) {
    const PeriodCase cases[] = {
        {55, 0, 55},    {55, 1, 55},    {55, 54, 55},    {55, 55, 55},     {55, 56, 110},
        {55, 100, 110}, {55, 110, 110}, {55, 111, 165},  {55, 1000, 1045}, {1, 0, 1},
        {1, 1, 1},      {1, 54, 54},    {1, 55, 55},     {1, 56, 56},      {1, 100, 100},
        {1, 110, 110},  {1, 111, 111},  {1, 1000, 1000}, {10, 25, 30},     {55, 65535, 65560},
    };
    for (const PeriodCase& c : cases) {
        UseTick(c.tickMs);
        // With the clock back at zero, the reading at the first message is the period itself and
        // at the second twice the period.
        platform::ResetClock();
        SetTimer(a, 200, c.requestedMs, nullptr);
        EXPECT_EQ(c.periodMs, NextTimerTime()) << "tick " << c.tickMs << ", period " << c.requestedMs;
        EXPECT_EQ(2 * c.periodMs, NextTimerTime()) << "tick " << c.tickMs << ", period " << c.requestedMs;
        KillTimer(a, 200);
    }
}

// GetMessage moves the clock whenever the queue is empty, so ten minutes pass without real
// waiting. Equal counts of ticks and milliseconds show that none was lost or given twice.
TEST_F(TimerTest, TenSimulatedMinutesOfAOneTickTimer) {
    UseTick(1);
    SetTimer(a, 200, 1, nullptr);
    int ticks = 0;
    On(a, WM_TIMER, [&](HWND hwnd, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (++ticks == 600000) PostQuitMessage(0);
        (void)hwnd;
        return 0;
    });
    MSG msg;
    while (GetMessage(&msg, HWND(), 0, 0)) DispatchMessage(&msg);
    EXPECT_EQ(600000, ticks);
    EXPECT_EQ(600000u, platform::ClockMs());
}

TEST_F(TimerTest, SettingAgainRestartsAndKillStops) {
    SetTimer(a, 5, 110, nullptr);
    platform::AdvanceSimulatedClock(100);
    SetTimer(a, 5, 110, nullptr);
    // The period counts from the second SetTimer: 100 + 110 = 210. The first setting would have
    // fired at 110.
    EXPECT_EQ(210u, NextTimerTime());
    EXPECT_TRUE(KillTimer(a, 5));
    EXPECT_FALSE(KillTimer(a, 5));
    // Long enough for many periods, had the timer survived.
    platform::AdvanceSimulatedClock(10000);
    EXPECT_EQ("", DrainQueue());
}

TEST_F(TimerTest, DestroyingTheWindowKillsItsTimers) {
    SetTimer(a, 1, 55, nullptr);
    DestroyWindow(a);
    platform::AdvanceSimulatedClock(1000);
    EXPECT_EQ("", DrainQueue());
    EXPECT_FALSE(KillTimer(a, 1));
    EXPECT_EQ(0, SetTimer(a, 1, 55, nullptr)) << "no timer for a window that is gone";
}

TEST_F(TimerTest, CallbackTimersCallTheirRoutine) {
    // The routine must be a plain function, so the lambda captures nothing and reports through
    // statics. The count is set to zero below because statics outlive a single run of the test.
    static int calls = 0;
    static UINT seenId = 0;
    calls = 0;
    auto routine = [](HWND, UINT, UINT id, DWORD) {
        ++calls;
        seenId = id;
    };
    // Without a window the requested id 0 is not used: the call returns an id of its own, and the
    // routine receives that one.
    UINT id = SetTimer(HWND(), 0, 55, AsFarProc<TIMERPROC>(routine));
    ASSERT_NE(0, id);
    platform::AdvanceSimulatedClock(55);
    // The routine runs when the drain dispatches the timer message, not when the clock moves.
    DrainQueue();
    EXPECT_EQ(1, calls);
    EXPECT_EQ(id, seenId);
}

}  // namespace
}  // namespace window_tests
