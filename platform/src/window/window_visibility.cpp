#include "window/window_visibility.h"

#include "window/activation.h"
#include "window/update_region.h"
#include "window/window_internal.h"
#include "window/window_tree.h"

namespace platform::wm {
namespace {

void ForgetUpdates(HWND hwnd) {
    Window* w = FindWindowRecord(hwnd);
    if (!w) return;
    w->update.clear();
    w->eraseNeeded = false;
    w->frameNeedsPaint = false;
    for (HWND child : w->children) ForgetUpdates(child);
}

}  // namespace

void HideWindow(HWND hwnd) {
    Window* w = FindWindowRecord(hwnd);
    if (!w || !w->HasStyle(WS_VISIBLE)) return;
    Region uncovered = VisibleRegion(hwnd, false);
    w->style &= ~WS_VISIBLE;
    ForgetUpdates(hwnd);
    for (const RECT& r : uncovered) InvalidateScreenArea(r);
    if (!w->IsChild()) ActivateAnotherWindow(hwnd);
    MoveFocusOutOf(hwnd);
}

void ShowHiddenWindow(HWND hwnd) {
    Window* w = FindWindowRecord(hwnd);
    if (!w || w->HasStyle(WS_VISIBLE)) return;
    w->style |= WS_VISIBLE;
    InvalidateWholeWindow(hwnd);
}

}  // namespace platform::wm
