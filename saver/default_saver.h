// The default message handling of the saver window: which input ends the
// saver (always through the password lock), keeping the window active and
// open against system commands, the hidden cursor, and the end of the
// message loop when the window is destroyed.
#pragma once

#include "platform/types.h"

// Where the cursor was at the first mouse-move or deactivation notice.
extern POINT MouseBaseline;
extern WORD MouseBaselineSet;
// Set while an end attempt runs (the prompt may be up) and once the saver
// has been allowed to end and is closing.
extern WORD PasswordCheckActive;

LRESULT SaverDefaultProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Asks the password lock and, when it allows the end, posts WM_CLOSE. The
// triggering message then goes on to DefWindowProc, unless an attempt was
// already running (then 0).
LRESULT AttemptEnd(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
