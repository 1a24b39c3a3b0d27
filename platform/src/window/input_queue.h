// Input from the host, queued in order of arrival and turned into messages
// when taken: keys go to the focus window (or, with none, to the active
// window as system keys), mouse messages to the window under the cursor
// (or the capture).
#pragma once

#include "window/message_filter.h"

namespace platform::wm {

// CursorCheck: the window under the still cursor changed; it is asked to set
// its cursor shape (WM_SETCURSOR) and no message comes of it.
enum class InputKind : BYTE { Key, Mouse, TaskFocus, CursorCheck };

struct InputEvent {
    InputKind kind = InputKind::Key;
    DWORD time = 0;
    POINT pt;  // the cursor, in screen coordinates
    // Keys.
    WORD vk = 0;
    bool down = false;
    BYTE character = 0;
    bool systemKey = false;  // pressed with Alt (and without Ctrl), or F10
    bool altDown = false;
    bool repeat = false;
    // Mouse.
    UINT mouseMessage = 0;  // WM_MOUSEMOVE or a button's WM_xBUTTONDOWN/UP
    WPARAM keyFlags = 0;    // MK_*
    // The host's focus.
    bool focused = false;
};

// Queues an event; a mouse move right after another replaces it, a cursor
// check right after another is dropped.
void QueueInput(const InputEvent& event);

// The first queued input whose message the filter accepts. Taking it
// (`remove`) does what the system does on the way: activation on a click
// (WM_MOUSEACTIVATE), WM_SETCURSOR, double-clicks, the key state. Input that
// no window can take is dropped.
bool TakeInputMessage(const MessageFilter& filter, bool remove, MSG* out);

void ClearInputQueue();

}  // namespace platform::wm
