/*
 * Records which parts of windows need painting, without painting anything. Each window has an
 * update region in its own client coordinates, an erase flag that goes with it, and a separate
 * flag for its frame. Areas are passed down the window tree by converting them through screen
 * coordinates for each child, stopping at windows with WS_CLIPCHILDREN.
 */
#include "window/update_region.h"

#include "window/window_tree.h"

namespace platform::wm {
namespace {

RECT ClientBounds(const Window& w) {
    RECT client = ClientRectOnScreen(w);
    return {0, 0, static_cast<INT16>(client.right - client.left), static_cast<INT16>(client.bottom - client.top)};
}

// The part of `clientArea` of `parent` that falls on `child`, in the
// child's client coordinates.
RECT AreaOnChild(const Window& parent, const Window& child, const RECT& clientArea) {
    RECT parentClient = ClientRectOnScreen(parent);
    RECT onScreen = OffsetRectBy(clientArea, parentClient.left, parentClient.top);
    RECT childClient = ClientRectOnScreen(child);
    RECT part = IntersectRects(onScreen, childClient);
    // With the parent's client area at (100, 100) and the child's from (120, 130) to (220, 200),
    // the parent area (0, 0, 50, 50) becomes (0, 0, 30, 20) in the child.
    return OffsetRectBy(part, -childClient.left, -childClient.top);
}

bool TouchesFrame(const Window& child, const Window& parent, const RECT& clientArea) {
    RECT parentClient = ClientRectOnScreen(parent);
    RECT onScreen = OffsetRectBy(clientArea, parentClient.left, parentClient.top);
    RECT whole = IntersectRects(onScreen, WindowRectOnScreen(child));
    // True when the area reaches a part of the child outside its client area. The update region
    // cannot express that part, so the caller sets the frame flag instead.
    return !IsEmpty(whole) && !SubtractRect({whole}, ClientRectOnScreen(child)).empty();
}

}  // namespace

void AddToUpdate(HWND hwnd, const RECT& clientArea, bool erase) {
    Window* w = FindWindowRecord(hwnd);
    if (!w || !IsShownOnScreen(*w)) return;
    RECT part = IntersectRects(clientArea, ClientBounds(*w));
    if (IsEmpty(part)) return;
    AddRect(w->update, part);
    // The flag is only raised here: a later call without erase does not cancel an earlier request.
    if (erase) w->eraseNeeded = true;
    if (w->HasStyle(WS_CLIPCHILDREN)) return;
    std::vector<HWND> children = w->children;
    for (HWND hwndChild : children) {
        Window* child = FindWindowRecord(hwndChild);
        if (!child || !child->HasStyle(WS_VISIBLE)) continue;
        if (TouchesFrame(*child, *w, part)) child->frameNeedsPaint = true;
        AddToUpdate(hwndChild, AreaOnChild(*w, *child, part), erase);
    }
}

void RemoveFromUpdate(HWND hwnd, const RECT& clientArea) {
    Window* w = FindWindowRecord(hwnd);
    if (!w) return;
    w->update = SubtractRect(w->update, clientArea);
    // With nothing left to paint there is nothing left to erase. The frame flag is not touched, so
    // NeedsPaint can still be true.
    if (w->update.empty()) w->eraseNeeded = false;
    if (w->HasStyle(WS_CLIPCHILDREN)) return;
    for (HWND hwndChild : w->children) {
        Window* child = FindWindowRecord(hwndChild);
        if (child) RemoveFromUpdate(hwndChild, AreaOnChild(*w, *child, clientArea));
    }
}

void InvalidateWholeWindow(HWND hwnd) {
    Window* w = FindWindowRecord(hwnd);
    if (!w || !IsShownOnScreen(*w)) return;
    w->frameNeedsPaint = true;
    AddToUpdate(hwnd, ClientBounds(*w), true);
    std::vector<HWND> children = w->children;
    // Visits the children even under WS_CLIPCHILDREN, where AddToUpdate stops, and marks their
    // frames too.
    for (HWND child : children) InvalidateWholeWindow(child);
}

bool NeedsPaint(const Window& window) { return !window.update.empty() || window.frameNeedsPaint; }

}  // namespace platform::wm
