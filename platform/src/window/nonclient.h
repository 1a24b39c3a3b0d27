// The non-client area: the frame, border and caption the platform draws.
#pragma once

#include "platform/types.h"

namespace platform::wm {

// Draws the frame and caption of a window that has them, in the active or
// inactive colours (by default as the window's activation is).
void PaintFrame(HWND hwnd);
void PaintFrame(HWND hwnd, bool active);

}  // namespace platform::wm
