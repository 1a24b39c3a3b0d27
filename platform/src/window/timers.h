// Window timers on the classic tick.
#pragma once

#include <cstdint>

#include "window/message_filter.h"

namespace platform::wm {

// The period a timer really has: whole ticks of Options().timerTickMs
// (1 to 55), rounded up, at least one tick. A timer so fires at the first
// tick at which its period has passed, never early.
std::uint64_t EffectivePeriodMs(UINT requestedMs);

// The due timer the filter accepts that has waited longest, as WM_TIMER.
// When `remove`, its next period starts: one message however late it is.
bool TakeDueTimer(const MessageFilter& filter, bool remove, std::uint64_t nowMs, MSG* out);

// When the next timer the filter accepts falls due; kNoDeadline when
// there is none.
std::uint64_t NextTimerDue(const MessageFilter& filter);

void KillTimersOf(HWND hwnd);
void ClearTimers();

}  // namespace platform::wm
