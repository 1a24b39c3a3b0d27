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
// lies under the cursor, a mouse move at the cursor's place follows, as if
// the mouse had moved (so the new window sets its cursor shape at once).
void CheckWindowUnderCursor();

void ResetCursor();

}  // namespace platform::wm
