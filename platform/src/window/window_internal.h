// What the window manager tells the rest of the platform (GDI, dialogs) about
// windows on the screen. Every rectangle and point is in screen coordinates.
#pragma once

#include <vector>

#include "platform/types.h"

namespace platform::wm {

// The part of the window (or of its client area) that shows on the screen:
// clipped to the screen and to every parent, minus what windows above it
// cover. Empty for a hidden or unknown window.
std::vector<RECT> VisibleRegion(HWND hwnd, bool clientOnly);

// The top-left corner of the client area and of the whole window.
POINT ClientOrigin(HWND hwnd);
POINT WindowOrigin(HWND hwnd);

// Every top-level window, the top of the z-order first.
std::vector<HWND> TopLevelWindows();

// Gives every window showing in the area an update region there (with erase),
// for example after something drew over the screen outside any window.
void InvalidateScreenArea(const RECT& screenRect);

}  // namespace platform::wm
