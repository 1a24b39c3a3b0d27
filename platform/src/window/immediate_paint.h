// Painting that does not wait for WM_PAINT: the frame and background of a
// window while it is being shown.
#pragma once

#include "platform/types.h"
#include "window/region.h"

namespace platform::wm {

// The clip of a paint or erase DC: the visible part of the client area that
// is in `update` (client coordinates).
Region PaintClip(HWND hwnd, const Region& update);

// WM_NCPAINT and WM_ERASEBKGND to the window and its shown children, parents
// first, wherever their frames and update regions ask for them. The erase
// DC is clipped to the update region. As in BeginPaint, the erase uses up
// the region's request for one whatever the handler answers, and the region
// stays for WM_PAINT.
void DrawFrameAndBackgroundNow(HWND hwnd);

}  // namespace platform::wm
