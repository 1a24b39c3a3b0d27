// The cursor: where it is, which shape is set and whether it shows.
#pragma once

#include "platform/types.h"

namespace platform::wm {

POINT CursorPosition();
// Moves the cursor (already clamped to the screen).
void PlaceCursor(POINT pt);
// A point clamped to the screen.
POINT ClampToScreen(int x, int y);

// Windows were shown, hidden, moved or destroyed: when another window now
// lies under the cursor, it is asked for its cursor shape (WM_SETCURSOR) in
// turn with the input. No mouse move comes of it: the first WM_MOUSEMOVE a
// window sees is the mouse's own.
void CheckWindowUnderCursor();

void ResetCursor();

}  // namespace platform::wm
