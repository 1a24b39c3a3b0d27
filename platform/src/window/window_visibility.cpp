/*
 * Flips WS_VISIBLE and settles what the screen owes afterwards. Hiding measures the visible
 * region, then either restores the saved bits or invalidates that region and redraws frames and
 * backgrounds. Showing saves the bits below before the window counts as visible.
 */
#include "window/window_visibility.h"

#include "window/activation.h"
#include "window/immediate_paint.h"
#include "window/saved_bits.h"
#include "window/update_region.h"
#include "window/window_internal.h"
#include "window/window_tree.h"

namespace platform::wm {
namespace {

// Recurses so that no child of a hidden window keeps a pending paint.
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
    // Measured while WS_VISIBLE is still set; afterwards the window would no longer count as
    // covering anything.
    Region uncovered = VisibleRegion(hwnd, false);
    w->style &= ~WS_VISIBLE;
    NoteLayoutChanged();
    ForgetUpdates(hwnd);
    if (!RestoreBitsUnder(hwnd, uncovered)) {
        for (const RECT& r : uncovered) InvalidateScreenArea(r);
        // As when a window is shown, what comes back into view has its
        // frame and background drawn now, before any WM_PAINT.
        std::vector<HWND> order = TopLevelOrder();
        for (HWND top : order) DrawFrameAndBackgroundNow(top);
    }
    if (!w->IsChild()) ActivateAnotherWindow(hwnd);
    MoveFocusOutOf(hwnd);
}

void ShowHiddenWindow(HWND hwnd) {
    Window* w = FindWindowRecord(hwnd);
    if (!w || w->HasStyle(WS_VISIBLE)) return;
    SaveBitsUnder(hwnd);
    w->style |= WS_VISIBLE;
    NoteLayoutChanged();
    InvalidateWholeWindow(hwnd);
}

}  // namespace platform::wm
