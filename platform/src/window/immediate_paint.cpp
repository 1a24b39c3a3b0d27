#include "window/immediate_paint.h"

#include "gdi/window_dc.h"
#include "window/update_region.h"
#include "window/window_internal.h"
#include "window/window_tree.h"

namespace platform::wm {
namespace {

// The part of the client area whose background was drawn; empty when none.
Region EraseBackgroundNow(HWND hwnd) {
    Window* w = FindWindowRecord(hwnd);
    if (!w || !w->eraseNeeded || w->update.empty()) return {};
    // Taken off first: a paint nested in the handler does not erase again.
    w->eraseNeeded = false;
    Region erased = w->update;
    HDC hdc = platform::gdi::CreateWindowDeviceContext(hwnd, ClientOrigin(hwnd), PaintClip(hwnd, erased));
    if (!hdc) return {};
    SendMessage(hwnd, WM_ERASEBKGND, hdc.value, 0);
    platform::gdi::DestroyWindowDeviceContext(hdc);
    return erased;
}

// Without WS_CLIPCHILDREN the background was drawn over the children too: one
// that had painted already (given the focus by its parent's activation, it
// painted at once) is painted again.
void RepaintChildrenDrawnOver(const Window& parent, const Region& erased) {
    if (parent.HasStyle(WS_CLIPCHILDREN)) return;
    std::vector<HWND> children = parent.children;
    for (HWND child : children) {
        Window* c = FindWindowRecord(child);
        if (!c || !IsShownOnScreen(*c) || NeedsPaint(*c)) continue;
        // A child's rectangle is in its parent's client coordinates.
        if (!IntersectRegion(erased, c->rect).empty()) InvalidateWholeWindow(child);
    }
}

}  // namespace

Region PaintClip(HWND hwnd, const Region& update) {
    POINT origin = ClientOrigin(hwnd);
    return IntersectRegions(VisibleRegion(hwnd, true), OffsetRegion(update, origin.x, origin.y));
}

void DrawFrameAndBackgroundNow(HWND hwnd) {
    Window* w = FindWindowRecord(hwnd);
    if (!w || !IsShownOnScreen(*w)) return;
    if (w->frameNeedsPaint) {
        w->frameNeedsPaint = false;
        SendMessage(hwnd, WM_NCPAINT, 1, 0);
    }
    Region erased = EraseBackgroundNow(hwnd);
    if (!(w = FindWindowRecord(hwnd))) return;
    RepaintChildrenDrawnOver(*w, erased);
    std::vector<HWND> children = w->children;
    for (HWND child : children) DrawFrameAndBackgroundNow(child);
}

}  // namespace platform::wm
