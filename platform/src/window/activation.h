// Activation and keyboard focus: which top-level window is active, which
// window has the focus, and the task's own activation by the host.
#pragma once

#include "platform/types.h"

namespace platform::wm {

struct FocusState {
    HWND active;
    HWND focus;
    HWND capture;
    HWND activeBeforeTaskLeft;  // reactivated when the task comes back
    bool taskActive = false;
};
FocusState& Focus();

// Makes `target` (a top-level window, or 0 for none) the active window:
// WM_NCACTIVATE and WM_ACTIVATE to the window losing activation; then, to
// the new one, WM_QUERYNEWPALETTE on the 8-bit screen, WM_ACTIVATEAPP when
// the task becomes active, WM_NCACTIVATE and WM_ACTIVATE; it then gets the
// focus unless it took it itself. Unless `force`, a window answering
// WM_NCACTIVATE(FALSE) with 0 stays active and the call returns false.
// `how` is WA_ACTIVE or WA_CLICKACTIVE.
bool ActivateWindow(HWND target, WPARAM how, bool force);

// `leaving` is being hidden or destroyed: if it is active, its owner or the
// highest other window that can be active takes over.
void ActivateAnotherWindow(HWND leaving);

// `leaving` is being hidden, destroyed or disabled: a focus inside it moves
// to its parent (none for a top-level window); a capture inside it ends.
void MoveFocusOutOf(HWND leaving);

// Sets the focus window without activating anything: WM_KILLFOCUS to the
// old focus, WM_SETFOCUS to the new one.
HWND ChangeFocus(HWND hwnd);

// The host window gained or lost the desktop's focus.
void ChangeTaskFocus(bool focused);

// Alt+Esc and Alt+Shift+Esc: the next (or the lowest) window that can be
// active after the active one.
void SwitchActiveWindow(bool backwards);

}  // namespace platform::wm
