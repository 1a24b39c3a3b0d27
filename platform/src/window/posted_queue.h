// Posted messages, first in first out, and the quit request.
#pragma once

#include "window/message_filter.h"

namespace platform::wm {

void AppendPosted(const MSG& msg);
// The oldest posted message the filter accepts; taken out when `remove`.
bool TakePosted(const MessageFilter& filter, bool remove, MSG* out);
bool AnyPosted();
// Drops the messages posted to a window that goes away.
void DropPostedFor(HWND hwnd);

void RequestQuit(INT16 exitCode);
// WM_QUIT once requested; the request ends when `remove`.
bool TakeQuit(bool remove, MSG* out);

void ClearPostedQueue();

}  // namespace platform::wm
