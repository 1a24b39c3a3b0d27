// Update regions from the program's side, painting and the device contexts
// of windows.
#include "gdi/window_dc.h"
#include "window/immediate_paint.h"
#include "window/update_region.h"
#include "window/window_internal.h"
#include "window/window_tree.h"

namespace {

using platform::wm::FindWindowRecord;
using platform::wm::Region;
using platform::wm::Window;

// Moves the client area to its own origin: 100,50 to 420,290 on the screen becomes 0,0 to 320,240.
RECT WholeClient(const Window& w) {
    RECT client = platform::wm::ClientRectOnScreen(w);
    return {0, 0, static_cast<INT16>(client.right - client.left), static_cast<INT16>(client.bottom - client.top)};
}

void PaintChildrenNow(HWND hwnd) {
    Window* w = FindWindowRecord(hwnd);
    if (!w) return;
    // The list is copied because a child's WM_PAINT handler may create or destroy windows and so
    // change the original.
    std::vector<HWND> children = w->children;
    for (HWND child : children) UpdateWindow(child);
}

// A DC kept across messages draws where its window is and shows at each use.
POINT OriginOf(HWND hwnd, platform::gdi::WindowArea area) {
    return area == platform::gdi::WindowArea::Whole ? platform::wm::WindowOrigin(hwnd)
                                                    : platform::wm::ClientOrigin(hwnd);
}

std::vector<RECT> VisibleOf(HWND hwnd, platform::gdi::WindowArea area) {
    return platform::wm::VisibleRegion(hwnd, area != platform::gdi::WindowArea::Whole);
}

// Runs during static initialisation: the comma expression hands the two functions to the GDI side
// and then yields true.
[[maybe_unused]] const bool kLayoutGiven =
    (platform::gdi::SetWindowLayout({platform::wm::LayoutVersion, OriginOf, VisibleOf}), true);

}  // namespace

void InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
    if (!hwnd) {
        // With no window the rectangle is in screen coordinates, and a null one means the whole
        // screen.
        platform::wm::InvalidateScreenArea(rect ? *rect : platform::wm::ScreenRect());
        return;
    }
    Window* w = FindWindowRecord(hwnd);
    if (!w) return;
    platform::wm::AddToUpdate(hwnd, rect ? *rect : WholeClient(*w), erase != FALSE);
}

void ValidateRect(HWND hwnd, const RECT* rect) {
    Window* w = FindWindowRecord(hwnd);
    if (!w) return;
    platform::wm::RemoveFromUpdate(hwnd, rect ? *rect : WholeClient(*w));
}

BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL erase) {
    Window* w = FindWindowRecord(hwnd);
    if (!w) return FALSE;
    RECT bounds = platform::wm::Bounds(w->update);
    // The rectangle is written even when nothing needs painting (all 0 then). Asking does not
    // validate: the region stays as it was.
    if (rect) *rect = bounds;
    bool any = !platform::wm::IsEmpty(bounds);
    if (any && erase && w->eraseNeeded) {
        HDC hdc = GetDC(hwnd);
        w->eraseNeeded = SendMessage(hwnd, WM_ERASEBKGND, hdc.value, 0) == 0;
        ReleaseDC(hwnd, hdc);
    }
    return any ? TRUE : FALSE;
}

void UpdateWindow(HWND hwnd) {
    Window* w = FindWindowRecord(hwnd);
    if (!w) return;
    // WM_PAINT goes straight to the procedure, past the queue. The children follow even if this
    // window needed no painting.
    if (platform::wm::NeedsPaint(*w) && platform::wm::IsShownOnScreen(*w)) SendMessage(hwnd, WM_PAINT, 0, 0);
    PaintChildrenNow(hwnd);
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps) {
    Window* w = FindWindowRecord(hwnd);
    if (!w || !ps) return HDC();
    if (w->frameNeedsPaint) {
        // The flag is cleared before the message is sent, so a handler that gets back here does
        // not send it again.
        w->frameNeedsPaint = false;
        SendMessage(hwnd, WM_NCPAINT, 1, 0);
        // The handler may have destroyed the window, so the record is looked up again.
        if (!(w = FindWindowRecord(hwnd))) return HDC();
    }
    // The region is validated before the erase, so that the erase handler
    // may invalidate again for a later WM_PAINT.
    Region update = std::move(w->update);
    // A moved-from vector has no guaranteed content; clearing it makes the window's region surely
    // empty.
    w->update.clear();
    bool erase = w->eraseNeeded;
    w->eraseNeeded = false;
    // Origin and clip are worked out here and passed in, unlike the DCs of GetDC, which follow
    // their window.
    HDC hdc = platform::gdi::CreateWindowDeviceContext(hwnd, platform::wm::ClientOrigin(hwnd),
                                                       platform::wm::PaintClip(hwnd, update));
    *ps = PAINTSTRUCT{};
    ps->hdc = hdc;
    // The bounds are cut to the client area: an update of 0,0 to 400,80 in a client 320 by 240
    // gives 0,0 to 320,80.
    ps->rcPaint = platform::wm::IntersectRects(platform::wm::Bounds(update), WholeClient(*w));
    ps->fErase = erase ? TRUE : FALSE;
    // A result of 0 means the handler did not erase, and fErase tells the program to do it. The
    // record is not used after this call, which may destroy the window.
    if (erase && hdc) ps->fErase = SendMessage(hwnd, WM_ERASEBKGND, hdc.value, 0) == 0 ? TRUE : FALSE;
    return hdc;
}

void EndPaint(HWND, const PAINTSTRUCT* ps) {
    // BeginPaint has already validated the region, so only the DC is left to give back.
    if (ps) platform::gdi::DestroyWindowDeviceContext(ps->hdc);
}

HDC GetDC(HWND hwnd) {
    // The screen DC has a fixed origin of 0,0 and the screen rectangle as its clip.
    if (!hwnd) return platform::gdi::CreateWindowDeviceContext(HWND(), POINT{}, {platform::wm::ScreenRect()});
    if (!FindWindowRecord(hwnd)) return HDC();
    return platform::gdi::CreateFollowingDeviceContext(hwnd, platform::gdi::WindowArea::Client);
}

HDC GetWindowDC(HWND hwnd) {
    if (!hwnd) return GetDC(hwnd);
    if (!FindWindowRecord(hwnd)) return HDC();
    return platform::gdi::CreateFollowingDeviceContext(hwnd, platform::gdi::WindowArea::Whole);
}

// Ends client, window and screen DCs alike; the window argument plays no part.
INT16 ReleaseDC(HWND, HDC hdc) {
    if (!hdc) return 0;
    platform::gdi::DestroyWindowDeviceContext(hdc);
    return 1;
}
