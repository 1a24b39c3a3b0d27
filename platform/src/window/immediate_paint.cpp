#include "window/immediate_paint.h"

#include "gdi/window_dc.h"
#include "window/window_internal.h"
#include "window/window_tree.h"

namespace platform::wm {
namespace {

void EraseBackgroundNow(HWND hwnd) {
    Window* w = FindWindowRecord(hwnd);
    if (!w || !w->eraseNeeded || w->update.empty()) return;
    // Taken off first: a paint nested in the handler does not erase again.
    w->eraseNeeded = false;
    HDC hdc = platform::gdi::CreateWindowDeviceContext(hwnd, ClientOrigin(hwnd), PaintClip(hwnd, w->update));
    if (!hdc) return;
    SendMessage(hwnd, WM_ERASEBKGND, hdc.value, 0);
    platform::gdi::DestroyWindowDeviceContext(hdc);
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
    EraseBackgroundNow(hwnd);
    if (!(w = FindWindowRecord(hwnd))) return;
    std::vector<HWND> children = w->children;
    for (HWND child : children) DrawFrameAndBackgroundNow(child);
}

}  // namespace platform::wm
