// Taking the next message from the queue, in the classic order of kinds.
#pragma once

#include "window/message_filter.h"

namespace platform::wm {

// Posted messages first (FIFO); WM_QUIT once no posted message is left;
// then input in order of arrival; then WM_PAINT for a window with an update
// region; then WM_TIMER for a due timer.
bool FindMessage(const MessageFilter& filter, bool remove, MSG* out);

}  // namespace platform::wm
