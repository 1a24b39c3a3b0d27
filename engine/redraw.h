// The redraw that finishes every motion step: banner, palette, the picture
// copied to its new place from the off-screen copy, and the trail erased.
#pragma once

#include "platform/types.h"

namespace quillom {

// Draws the banner (unless "Banner" is 0), realizes `palette` (made from the DIB when 0), copies the
// shown picture from `memoryDC` to (`posX`, `posY`) and fills with
// `backgroundBrush` what the picture at (`prevX`, `prevY`) no longer covers.
// Returns 0. When no palette can be made it says so in a message box (one box
// at a time) and draws nothing more.
WORD RedrawMoved(HWND window);

}  // namespace quillom
