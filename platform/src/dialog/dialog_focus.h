// The focus inside a dialog: moving it the dialog manager's way, keeping it
// across deactivation, and the default push button's look that follows it.
#pragma once

#include "platform/types.h"

namespace platform::dlg {

// Visible and enabled by its own style, whether or not the dialog shows yet.
bool IsUsable(HWND control);

// What a control answers to WM_GETDLGCODE.
LRESULT DialogCodeOf(HWND control);

// Gives a control the focus; an edit's text is selected.
void MoveFocusTo(HWND control);

// The dialog is losing activation: remembers the control with the focus.
void SaveDialogFocus(HWND dialog);
// The dialog is active again (or got the focus itself): the remembered
// control gets the focus back, else the first tab stop.
void RestoreDialogFocus(HWND dialog);

// A control of ours got the focus. When its parent is a dialog, the default
// push button's look goes to it if it is a push button, else back to the
// dialog's default button.
void NoteControlFocus(HWND control);

// DM_SETDEFID: the dialog's default button becomes `id`.
void SetDefaultId(HWND dialog, WORD id);

// WM_NEXTDLGCTL: the next or previous tab stop (`handle` 0), or the control
// `target` (`handle` nonzero).
void NextDialogControl(HWND dialog, WPARAM target, bool handle);

}  // namespace platform::dlg
