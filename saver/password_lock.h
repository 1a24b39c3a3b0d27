// The password lock: whether the running saver may end, through the password
// prompt (dialog 2001) and the incorrect-password box (dialog 2002).
#pragma once

#include "platform/types.h"

// Set while the incorrect-password box is open over the prompt.
extern WORD InvalidBoxOpen;
// Set when the incorrect-password box has been answered; cleared when it opens.
extern WORD InvalidBoxDismissed;

// Nonzero when the saver may end: at once when the lock is off, else only
// after the password prompt accepted the typed password. 0 when the prompt
// cannot be made.
WORD CheckPasswordToEnd(HWND owner);

// The prompt's and the incorrect-password box's dialog procedures.
extern "C" BOOL DLGGETPASSWORD(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
extern "C" BOOL DLGINVALIDPASSWORD(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
