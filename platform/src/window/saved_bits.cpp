/*
 * Keeps the screen pixels beneath CS_SAVEBITS windows in one shared list, with at most one entry
 * per window. SaveBitsUnder adds an entry, a screen-drawing hook drops entries whose area is drawn
 * on from below, and RestoreBitsUnder pastes what survived and removes it. A false result from the
 * restore therefore tells the caller that no kept pixels are left to use.
 */
#include "window/saved_bits.h"

#include <algorithm>
#include <vector>

#include "gdi/screen_area.h"
#include "gdi/window_dc.h"
#include "window/window_tree.h"

namespace platform::wm {
namespace {

struct Kept {
    HWND window;
    gdi::ScreenArea area;
};

std::vector<Kept>& AllKept() {
    static std::vector<Kept> kept;
    return kept;
}

// The order list runs from front to back, so a smaller index means higher up. If either window is
// not in the list the answer is false, and NoteScreenDrawn then treats the drawing as coming from
// below.
bool Above(HWND top, HWND other) {
    const std::vector<HWND>& order = TopLevelOrder();
    auto a = std::find(order.begin(), order.end(), top);
    auto b = std::find(order.begin(), order.end(), other);
    return a != order.end() && b != order.end() && a < b;
}

// Drawing from a window below a kept area, where that area is, makes the
// kept pixels stale; drawing by the window itself or one above it does not.
void NoteScreenDrawn(HWND window, const RECT& touched) {
    std::vector<Kept>& kept = AllKept();
    HWND top = TopLevelOf(window);
    std::erase_if(kept, [&](const Kept& k) {
        if (window && (IsWithin(window, k.window) || Above(top, k.window))) return false;
        return !IsEmpty(IntersectRects(touched, k.area.rect));
    });
}

// The initializer exists for its side effect: it installs the hook during static initialization.
[[maybe_unused]] const bool kWatching = (gdi::SetScreenDrawnHook(&NoteScreenDrawn), true);

}  // namespace

void SaveBitsUnder(HWND hwnd) {
    Window* w = FindWindowRecord(hwnd);
    if (!w || w->IsChild() || !w->windowClass || !(w->windowClass->style & CS_SAVEBITS)) return;
    // An older copy has to go first, because RestoreBitsUnder takes the first entry it finds for
    // the window.
    ForgetBitsUnder(hwnd);
    gdi::ScreenArea area = gdi::CopyScreenArea(WindowRectOnScreen(*w));
    if (area.pixels || area.desktop) AllKept().push_back({hwnd, std::move(area)});
}

bool RestoreBitsUnder(HWND hwnd, const Region& uncovered) {
    std::vector<Kept>& kept = AllKept();
    auto found = std::find_if(kept.begin(), kept.end(), [&](const Kept& k) { return k.window == hwnd; });
    if (found == kept.end()) return false;
    gdi::PasteScreenArea(found->area, uncovered);
    kept.erase(found);
    return true;
}

void ForgetBitsUnder(HWND hwnd) {
    std::erase_if(AllKept(), [&](const Kept& k) { return k.window == hwnd; });
}

void ClearSavedBits() { AllKept().clear(); }

}  // namespace platform::wm
