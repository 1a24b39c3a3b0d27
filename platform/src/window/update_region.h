// Update regions: the parts of windows that must be painted again.
#pragma once

#include "window/window_object.h"

namespace platform::wm {

// Adds `clientArea` (client coordinates of `window`) to its update region,
// and to the children it covers unless the window clips its children.
// Hidden windows collect nothing.
void AddToUpdate(HWND hwnd, const RECT& clientArea, bool erase);
// Takes `clientArea` out of the update regions it went into.
void RemoveFromUpdate(HWND hwnd, const RECT& clientArea);

// The whole window, frame included, is to be painted again.
void InvalidateWholeWindow(HWND hwnd);

// The window needs WM_PAINT: something in its update region or its frame.
bool NeedsPaint(const Window& window);

// The first window that needs WM_PAINT, parents before their children, and
// one that `accept` lets through; 0 when none.
template <class Accept>
HWND FindWindowToPaint(Accept accept);

}  // namespace platform::wm

#include "window/window_tree.h"

template <class Accept>
HWND platform::wm::FindWindowToPaint(Accept accept) {
    for (HWND hwnd : WindowsInTreeOrder()) {
        Window* w = FindWindowRecord(hwnd);
        if (w && NeedsPaint(*w) && IsShownOnScreen(*w) && accept(hwnd)) return hwnd;
    }
    return HWND();
}
