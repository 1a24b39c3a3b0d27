// What of each window shows on the screen: the window_internal.h services.
#include "window/update_region.h"
#include "window/window_internal.h"
#include "window/window_tree.h"

namespace platform::wm {
namespace {

Region CutWindows(Region region, const std::vector<HWND>& above) {
    for (HWND hwnd : above) {
        Window* w = FindWindowRecord(hwnd);
        // Cuts the whole window rectangle, frame included. Hidden windows cover nothing.
        if (w && w->HasStyle(WS_VISIBLE)) region = SubtractRect(region, WindowRectOnScreen(*w));
    }
    return region;
}

// The siblings above `window` in its own z-order list.
std::vector<HWND> SiblingsAbove(const Window& window, const std::vector<HWND>& list) {
    std::vector<HWND> above;
    for (HWND hwnd : list) {
        // The list runs from front to back, so the windows before this one are those above it.
        if (hwnd == window.handle) break;
        above.push_back(hwnd);
    }
    return above;
}

}  // namespace

// Gives the uncovered part as rectangles in screen coordinates, or an empty list for a hidden,
// unknown or fully covered window. The area is first clipped to the screen and the ancestors, then
// reduced by the windows lying over it.
std::vector<RECT> VisibleRegion(HWND hwnd, bool clientOnly) {
    Window* w = FindWindowRecord(hwnd);
    if (!w || !IsShownOnScreen(*w)) return {};
    RECT area = IntersectRects(clientOnly ? ClientRectOnScreen(*w) : WindowRectOnScreen(*w), ScreenRect());
    for (Window* a = w; a->IsChild();) {
        a = FindWindowRecord(a->parent);
        if (!a) break;
        // A child shows only inside the client area of each of its ancestors; the walk ends at the
        // top-level window.
        area = IntersectRects(area, ClientRectOnScreen(*a));
    }
    if (IsEmpty(area)) return {};
    Region region{area};
    if (clientOnly && w->HasStyle(WS_CLIPCHILDREN)) region = CutWindows(region, w->children);
    // Climbs level by level, because a window above an ancestor also covers this one. Top-level
    // windows above are cut out regardless of style, while siblings of a child are cut just when
    // that level has WS_CLIPSIBLINGS. A window from 0 to 100 across, with another over it from 50
    // to 150, keeps 0 to 50.
    for (Window* level = w; level;) {
        if (!level->IsChild()) {
            region = CutWindows(region, SiblingsAbove(*level, TopLevelOrder()));
            break;
        }
        Window* parent = FindWindowRecord(level->parent);
        if (!parent) break;
        if (level->HasStyle(WS_CLIPSIBLINGS)) region = CutWindows(region, SiblingsAbove(*level, parent->children));
        level = parent;
    }
    return region;
}

POINT ClientOrigin(HWND hwnd) {
    Window* w = FindWindowRecord(hwnd);
    if (!w) return {};
    RECT r = ClientRectOnScreen(*w);
    return {r.left, r.top};
}

POINT WindowOrigin(HWND hwnd) {
    Window* w = FindWindowRecord(hwnd);
    if (!w) return {};
    RECT r = WindowRectOnScreen(*w);
    return {r.left, r.top};
}

std::vector<HWND> TopLevelWindows() { return TopLevelOrder(); }

void InvalidateScreenArea(const RECT& screenRect) {
    for (HWND hwnd : WindowsInTreeOrder()) {
        Window* w = FindWindowRecord(hwnd);
        if (!w || !IsShownOnScreen(*w)) continue;
        // Starting from what is visible keeps areas hidden beneath other windows out of the update
        // regions.
        Region whole = IntersectRegion(VisibleRegion(hwnd, false), screenRect);
        if (whole.empty()) continue;
        RECT client = ClientRectOnScreen(*w);
        Region inClient = IntersectRegion(whole, client);
        for (const RECT& r : inClient) {
            // Update regions are in client coordinates: with the client area starting at x = 100,
            // screen x = 120 is stored as 20.
            RECT local = OffsetRectBy(r, -client.left, -client.top);
            AddRect(w->update, local);
            w->eraseNeeded = true;
        }
        // Whatever remains outside the client area belongs to the frame.
        if (!SubtractRect(whole, client).empty()) w->frameNeedsPaint = true;
    }
}

}  // namespace platform::wm
