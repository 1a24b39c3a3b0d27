// ShowWindow, MoveWindow and the geometry queries.
#include "window/activation.h"
#include "window/cursor_state.h"
#include "window/immediate_paint.h"
#include "window/saved_bits.h"
#include "window/update_region.h"
#include "window/window_internal.h"
#include "window/window_tree.h"
#include "window/window_visibility.h"

namespace platform::wm {
namespace {

bool Activates(INT16 command) {
    return command != SW_SHOWNA && command != SW_SHOWNOACTIVATE && command != SW_SHOWMINNOACTIVE &&
           command != SW_MINIMIZE;
}

// The corner is always 0, 0, so right and bottom are the client area's width and height.
RECT LocalClientRect(const Window& w) {
    RECT client = ClientRectOnScreen(w);
    return {0, 0, static_cast<INT16>(client.right - client.left), static_cast<INT16>(client.bottom - client.top)};
}

}  // namespace
}  // namespace platform::wm

BOOL ShowWindow(HWND hwnd, INT16 command) {
    using namespace platform::wm;
    Window* w = FindWindowRecord(hwnd);
    if (!w) return FALSE;
    // Read before anything changes it: the result reports whether the window was visible earlier,
    // not whether the call worked.
    bool wasVisible = w->HasStyle(WS_VISIBLE);
    if (command == SW_HIDE) {
        if (!wasVisible) return FALSE;
        CallProcedure(hwnd, WM_SHOWWINDOW, FALSE, 0);
        HideWindow(hwnd);
        CheckWindowUnderCursor();
        return TRUE;
    }
    if (!wasVisible) {
        CallProcedure(hwnd, WM_SHOWWINDOW, TRUE, 0);
        ShowHiddenWindow(hwnd);
    }
    // The WM_SHOWWINDOW handler may have destroyed the window, so the old pointer can't be used.
    // Visibility is tested again as well, so a window that isn't visible by now isn't activated.
    w = FindWindowRecord(hwnd);
    if (w && !w->IsChild() && Activates(command) && !w->HasStyle(WS_DISABLED) && w->HasStyle(WS_VISIBLE))
        ActivateWindow(hwnd, WA_ACTIVE, false);
    CheckWindowUnderCursor();
    // As on the classic system, a window being shown has its frame and
    // background drawn now, before any WM_PAINT.
    if (!wasVisible) DrawFrameAndBackgroundNow(hwnd);
    return wasVisible ? TRUE : FALSE;
}

void MoveWindow(HWND hwnd, INT16 x, INT16 y, INT16 width, INT16 height, BOOL repaint) {
    using namespace platform::wm;
    Window* w = FindWindowRecord(hwnd);
    if (!w) return;
    RECT old = w->rect;
    // Taken before the rectangle changes. Afterwards the region would describe the new place, and
    // the area the window leaves could no longer be found for repainting.
    Region uncovered = VisibleRegion(hwnd, false);
    ForgetBitsUnder(hwnd);
    NoteLayoutChanged();
    RECT oldClient = LocalClientRect(*w);
    // A negative size counts as 0: x 10 with width -5 gives left and right both 10.
    w->rect = {x, y, static_cast<INT16>(x + std::max<INT16>(width, 0)),
               static_cast<INT16>(y + std::max<INT16>(height, 0))};
    // Without repaint nothing is invalidated here, but WM_MOVE and WM_SIZE are still sent below.
    if (repaint) {
        for (const RECT& r : uncovered) InvalidateScreenArea(r);
        InvalidateWholeWindow(hwnd);
    }
    RECT newClient = LocalClientRect(*w);
    bool moved = old.left != w->rect.left || old.top != w->rect.top;
    // Compares client sizes, not window sizes. With a 4-pixel frame, narrowing a window from 6 to
    // 2 leaves the client width at 0, so that change alone sends no WM_SIZE.
    bool resized = oldClient.right != newClient.right || oldClient.bottom != newClient.bottom;
    if (moved) {
        POINT origin = ClientOrigin(hwnd);
        if (w->IsChild()) {
            POINT parentOrigin = ClientOrigin(w->parent);
            origin = {static_cast<INT16>(origin.x - parentOrigin.x), static_cast<INT16>(origin.y - parentOrigin.y)};
        }
        // The position is that of the client area: a child at 10, 20 with a 1-pixel border reports
        // 11, 21. The handler may destroy the window, so its record isn't used after this call;
        // the values for WM_SIZE are already worked out.
        CallProcedure(hwnd, WM_MOVE, 0, MAKELPARAM(WORD(origin.x), WORD(origin.y)));
    }
    if (resized) CallProcedure(hwnd, WM_SIZE, 0, MAKELPARAM(WORD(newClient.right), WORD(newClient.bottom)));
    CheckWindowUnderCursor();
}

void GetClientRect(HWND hwnd, RECT* rect) {
    if (!rect) return;
    platform::wm::Window* w = platform::wm::FindWindowRecord(hwnd);
    *rect = w ? platform::wm::LocalClientRect(*w) : RECT{};
}

void AdjustWindowRect(RECT* rect, DWORD style, BOOL menu) { AdjustWindowRectEx(rect, style, menu, 0); }

// Grows a client rectangle to the window rectangle around it, with the same insets
// ClientRectOnScreen subtracts. With a frame of 4 and a caption of 19, {0, 0, 100, 50} becomes
// {-4, -23, 104, 54}.
void AdjustWindowRectEx(RECT* rect, DWORD style, BOOL, DWORD exStyle) {
    if (!rect) return;
    platform::wm::FrameInsets in = platform::wm::NonClientInsets(style, exStyle);
    rect->left = static_cast<INT16>(rect->left - in.left);
    rect->top = static_cast<INT16>(rect->top - in.top);
    rect->right = static_cast<INT16>(rect->right + in.right);
    rect->bottom = static_cast<INT16>(rect->bottom + in.bottom);
}

void GetWindowRect(HWND hwnd, RECT* rect) {
    if (!rect) return;
    platform::wm::Window* w = platform::wm::FindWindowRecord(hwnd);
    *rect = w ? platform::wm::WindowRectOnScreen(*w) : RECT{};
}

void ClientToScreen(HWND hwnd, POINT* point) {
    // For an unknown window the point keeps its value, whereas the rectangle queries above return
    // an empty rectangle.
    if (!point || !platform::wm::FindWindowRecord(hwnd)) return;
    POINT origin = platform::wm::ClientOrigin(hwnd);
    point->x = static_cast<INT16>(point->x + origin.x);
    point->y = static_cast<INT16>(point->y + origin.y);
}

void ScreenToClient(HWND hwnd, POINT* point) {
    if (!point || !platform::wm::FindWindowRecord(hwnd)) return;
    POINT origin = platform::wm::ClientOrigin(hwnd);
    point->x = static_cast<INT16>(point->x - origin.x);
    point->y = static_cast<INT16>(point->y - origin.y);
}

HWND WindowFromPoint(POINT point) { return platform::wm::DeepestWindowAt(point); }

// The desktop has no record of its own; WindowFromPoint gives the same 0 over the bare screen.
HWND GetDesktopWindow() { return HWND(); }
