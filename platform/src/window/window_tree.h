// The tree of windows: the z-order of top-level windows, children in their
// parents, and where each window lies on the screen.
#pragma once

#include <cstdint>
#include <vector>

#include "window/window_object.h"

namespace platform::wm {

// Top-level windows, the top of the z-order first.
std::vector<HWND>& TopLevelOrder();

// Grows whenever a window is linked, unlinked, moved, shown, hidden or
// reordered, or its style changes: device contexts kept across messages
// then take their window's place afresh.
std::uint64_t LayoutVersion();
void NoteLayoutChanged();

// Puts a new window into the z-order: a top-level window at the top of its
// band (topmost windows above the rest), a child below its siblings.
void LinkWindow(Window& window);
void UnlinkWindow(const Window& window);

// Moves a top-level window to the top of its band, keeping every window it
// owns above it.
void BringToTop(HWND hwnd);

// Moves a top-level window that no other window owns and that has no owner
// to the bottom of its band.
void SendToBottom(HWND hwnd);

// Topmost itself, or owned by a window that is.
bool IsTopmost(const Window& window);

// The top-level window that holds `hwnd` (itself when top-level).
HWND TopLevelOf(HWND hwnd);
// `hwnd` is `ancestor` or lies inside it.
bool IsWithin(HWND hwnd, HWND ancestor);
// `hwnd` is owned by `owner`, directly or through other owned windows.
bool IsOwnedBy(HWND hwnd, HWND owner);

// Visible, and every parent visible too.
bool IsShownOnScreen(const Window& window);
// Enabled, and every parent enabled too.
bool IsEnabledWithParents(const Window& window);

struct FrameInsets {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};
// The non-client area (frame, border and caption) a window of these styles has.
FrameInsets NonClientInsets(DWORD style, DWORD exStyle);

RECT WindowRectOnScreen(const Window& window);
RECT ClientRectOnScreen(const Window& window);
RECT ScreenRect();

// Pre-order over every window, the top-level windows in z-order: a parent
// comes before its children.
std::vector<HWND> WindowsInTreeOrder();

// The deepest shown window at a screen point, or 0 over the bare screen.
HWND DeepestWindowAt(POINT point);

}  // namespace platform::wm
