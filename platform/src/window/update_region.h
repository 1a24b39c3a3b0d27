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

namespace platform::wm::detail {

// Pre-order walk of a shown window's tree without copying the lists, for the
// search every PeekMessage makes.
template <class Accept>
HWND FirstToPaintIn(HWND hwnd, Accept& accept) {
    Window* w = FindWindowRecord(hwnd);
    if (!w || !w->HasStyle(WS_VISIBLE)) return HWND();
    if (NeedsPaint(*w) && accept(hwnd)) return hwnd;
    for (HWND child : w->children) {
        if (HWND found = FirstToPaintIn(child, accept)) return found;
    }
    return HWND();
}

}  // namespace platform::wm::detail

template <class Accept>
HWND platform::wm::FindWindowToPaint(Accept accept) {
    for (HWND hwnd : TopLevelOrder()) {
        if (HWND found = detail::FirstToPaintIn(hwnd, accept)) return found;
    }
    return HWND();
}
