#include "dialog/list_box_state.h"
#include "platform/controls.h"

namespace platform::dlg {
namespace {

POINT PointOf(LPARAM lParam) { return {INT16(LOWORD(DWORD(lParam))), INT16(HIWORD(DWORD(lParam)))}; }

bool Inside(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

// The scroll bar's place in the list's client coordinates, when it shows.
bool OnScrollBar(HWND hwnd, const ListBoxState& s, POINT p, POINT* inBar) {
    if (!s.scrollBar || !IsWindowVisible(s.scrollBar)) return false;
    RECT bar;
    GetWindowRect(s.scrollBar, &bar);
    POINT screen = p;
    ClientToScreen(hwnd, &screen);
    if (!Inside(bar, screen)) return false;
    *inBar = {INT16(screen.x - bar.left), INT16(screen.y - bar.top)};
    return true;
}

}  // namespace

void DropDownMouse(HWND hwnd, ListBoxState& s, UINT msg, LPARAM lParam) {
    POINT p = PointOf(lParam);
    // Where the items are: the client area without the scroll bar.
    RECT client;
    GetClientRect(hwnd, &client);
    RECT items{0, 0, ItemRect(hwnd, s, s.top).right, client.bottom};
    POINT inBar;
    switch (msg) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            if (OnScrollBar(hwnd, s, p, &inBar)) {
                // The bar takes the capture until its button goes up (then SB_ENDSCROLL gives it back).
                SendMessage(s.scrollBar, WM_LBUTTONDOWN, 0, MAKELPARAM(WORD(inBar.x), WORD(inBar.y)));
            } else if (Inside(items, p)) {
                s.tracking = true;
                SelectItem(hwnd, s, ItemAt(hwnd, s, p.y));
            } else {
                SendMessage(s.combo, kDropDownCancelled, 0, 0);
            }
            break;
        case WM_MOUSEMOVE:
            if (Inside(items, p) && s.items.Count() > 0) SelectItem(hwnd, s, ItemAt(hwnd, s, p.y));
            break;
        case WM_LBUTTONUP:
            if (s.tracking && Inside(items, p) && s.selection >= 0) {
                s.tracking = false;
                SendMessage(s.combo, kDropDownChosen, 0, 0);
            }
            s.tracking = false;
            break;
        default:
            break;
    }
}

}  // namespace platform::dlg
