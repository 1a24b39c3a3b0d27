// The password lock: whether the running saver may end.
#pragma once

#include "platform/types.h"

// Nonzero when the saver may end: at once when the lock is off, else only
// after the password prompt accepted the typed password. 0 when the prompt
// cannot be made.
WORD CheckPasswordToEnd(HWND owner);

// The password prompt's dialog procedure (dialog 2001).
extern "C" BOOL DLGGETPASSWORD(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
