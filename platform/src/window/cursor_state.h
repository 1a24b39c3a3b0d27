// The cursor: where it is, which shape is set and whether it shows.
#pragma once

#include "platform/types.h"

namespace platform::wm {

POINT CursorPosition();
// Moves the cursor (already clamped to the screen).
void PlaceCursor(POINT pt);
// A point clamped to the screen.
POINT ClampToScreen(int x, int y);

void ResetCursor();

}  // namespace platform::wm
