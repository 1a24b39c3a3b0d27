/*
 * Keeps timers in one list and turns those that are due into WM_TIMER messages on request; nothing
 * here fires by itself. SetTimer adds an entry with a rounded period, NextTimerDue tells how long
 * a wait may last, and TakeDueTimer builds the message and moves the timer on to its next beat. A
 * timer is identified by its window and id together.
 */
#include "window/timers.h"

#include <algorithm>
#include <vector>

#include "core/clock.h"
#include "core/options.h"
#include "window/queue_feed.h"

namespace platform::wm {
namespace {

struct Timer {
    HWND hwnd;
    UINT id = 0;
    std::uint64_t periodMs = 0;
    std::uint64_t dueMs = 0;
    FARPROC callback = nullptr;
};

std::vector<Timer>& Timers() {
    static std::vector<Timer> timers;
    return timers;
}

bool Accepts(const MessageFilter& filter, const Timer& t) {
    // A timer without a window passes only when the filter is not limited to a window.
    return filter.AcceptsMessage(WM_TIMER) && (t.hwnd ? filter.AcceptsWindow(t.hwnd) : !filter.hwnd);
}

std::vector<Timer>::iterator FindTimer(HWND hwnd, UINT id) {
    std::vector<Timer>& timers = Timers();
    return std::find_if(timers.begin(), timers.end(), [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
}

// An identifier for a timer without window that no other such timer has.
UINT FreeThreadTimerId() {
    // The counter wraps to 0 after the largest UINT, which ends the search with 0 for no free id.
    for (UINT id = 1; id != 0; ++id) {
        if (FindTimer(HWND(), id) == Timers().end()) return id;
    }
    return 0;
}

}  // namespace

std::uint64_t EffectivePeriodMs(UINT requestedMs) {
    std::uint64_t tick = static_cast<std::uint64_t>(std::clamp(Options().timerTickMs, 1, 55));
    // With a tick of 55, a request for 100 gives (100 + 54) / 55 = 2 ticks, so 110 ms. A request
    // for 0 gives no ticks and is raised to one below, which also keeps the division in
    // TakeDueTimer from dividing by zero.
    std::uint64_t ticks = (std::uint64_t(requestedMs) + tick - 1) / tick;
    return std::max<std::uint64_t>(1, ticks) * tick;
}

bool TakeDueTimer(const MessageFilter& filter, bool remove, std::uint64_t nowMs, MSG* out) {
    Timer* oldest = nullptr;
    for (Timer& t : Timers()) {
        // The strict comparison lets the earlier list entry win when two timers are due at the
        // same time.
        if (t.dueMs <= nowMs && Accepts(filter, t) && (!oldest || t.dueMs < oldest->dueMs)) oldest = &t;
    }
    if (!oldest) return false;
    *out = MSG{};
    out->hwnd = oldest->hwnd;
    out->message = WM_TIMER;
    out->wParam = oldest->id;
    out->lParam = reinterpret_cast<LPARAM>(oldest->callback);
    out->time = static_cast<DWORD>(nowMs);
    if (remove) {
        // The rhythm stays on the timer's own beat; missed beats are dropped.
        std::uint64_t missed = (nowMs - oldest->dueMs) / oldest->periodMs;
        // Due at 1000 with a period of 55 and taken at 1170, three further beats have passed, so
        // the next is 1000 + 4 * 55 = 1220. The result is later than nowMs, so a late timer does
        // not fire in a burst.
        oldest->dueMs += (missed + 1) * oldest->periodMs;
    }
    return true;
}

// The result can lie in the past when a timer is already overdue.
std::uint64_t NextTimerDue(const MessageFilter& filter) {
    std::uint64_t next = kNoDeadline;
    for (const Timer& t : Timers()) {
        if (Accepts(filter, t)) next = std::min(next, t.dueMs);
    }
    return next;
}

void KillTimersOf(HWND hwnd) {
    std::vector<Timer>& timers = Timers();
    timers.erase(std::remove_if(timers.begin(), timers.end(), [&](const Timer& t) { return t.hwnd == hwnd; }),
                 timers.end());
}

void ClearTimers() { Timers().clear(); }

}  // namespace platform::wm

UINT SetTimer(HWND hwnd, UINT id, UINT periodMs, FARPROC callback) {
    using namespace platform::wm;
    if (hwnd && !FindWindowRecord(hwnd)) return 0;
    // Without a window the caller's id is ignored and a free one is chosen.
    if (!hwnd) id = FreeThreadTimerId();
    if (!hwnd && id == 0) return 0;
    auto existing = FindTimer(hwnd, id);
    // Setting an existing timer again replaces it, and its period starts anew from now.
    if (existing != Timers().end()) Timers().erase(existing);
    std::uint64_t period = EffectivePeriodMs(periodMs);
    Timers().push_back({hwnd, id, period, platform::ClockMs() + period, callback});
    // A window's timer may have id 0, but returning 0 would mean failure, so 1 is returned. The
    // timer itself keeps id 0 for WM_TIMER and KillTimer.
    return id != 0 ? id : UINT(1);
}

BOOL KillTimer(HWND hwnd, UINT id) {
    using namespace platform::wm;
    auto found = FindTimer(hwnd, id);
    if (found == Timers().end()) return FALSE;
    Timers().erase(found);
    return TRUE;
}
