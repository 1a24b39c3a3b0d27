/*
 * Keeps the z-order of top-level windows and works out where windows lie and which one is at a
 * point. New and raised windows are placed by band, topmost windows ahead of ordinary ones.
 * Children are listed in their parent's record with rectangles relative to its client area, so
 * screen positions are computed on demand by climbing the parents. Changes to the order raise a
 * counter that LayoutVersion reports.
 */
#include "window/window_tree.h"

#include <algorithm>

#include "core/options.h"
#include "platform/system.h"

namespace platform::wm {
namespace {

// A child whose parent has no record falls back to the top-level list.
std::vector<HWND>& SiblingList(const Window& window) {
    if (window.IsChild()) {
        if (Window* parent = FindWindowRecord(window.parent)) return parent->children;
    }
    return TopLevelOrder();
}

// Index of the first window of the non-topmost band in the top-level order.
std::size_t FirstOrdinaryIndex(const std::vector<HWND>& order, HWND except) {
    std::size_t i = 0;
    for (; i < order.size(); ++i) {
        Window* w = FindWindowRecord(order[i]);
        // Passes over topmost windows, stale handles and `except`. For two topmost windows
        // followed by two ordinary ones the result is 2; with no ordinary window it is the list's
        // size, so an insertion there appends.
        if (order[i] != except && w && !IsTopmost(*w)) break;
    }
    return i;
}

void AppendTree(HWND hwnd, std::vector<HWND>& out) {
    Window* w = FindWindowRecord(hwnd);
    if (!w) return;
    out.push_back(hwnd);
    std::vector<HWND> children = w->children;
    for (HWND child : children) AppendTree(child, out);
}

// A point on the parent's frame belongs to the parent, even where a child's rectangle reaches
// under it. Otherwise the first visible child in z-order that contains the point wins, and the
// search goes on inside it alone.
HWND DeepestChildAt(const Window& parent, POINT point) {
    if (!ContainsPoint(ClientRectOnScreen(parent), point)) return parent.handle;
    for (HWND hwnd : parent.children) {
        Window* child = FindWindowRecord(hwnd);
        if (child && child->HasStyle(WS_VISIBLE) && ContainsPoint(WindowRectOnScreen(*child), point))
            return DeepestChildAt(*child, point);
    }
    return parent.handle;
}

}  // namespace

std::vector<HWND>& TopLevelOrder() {
    static std::vector<HWND> order;
    return order;
}

bool IsTopmost(const Window& window) {
    const Window* w = &window;
    // The limit makes the walk end even if owners form a loop.
    for (int depth = 0; w && depth < 64; ++depth) {
        if (w->exStyle & WS_EX_TOPMOST) return true;
        w = FindWindowRecord(w->owner);
    }
    return false;
}

std::uint64_t& LayoutCounter() {
    static std::uint64_t counter = 1;
    return counter;
}

std::uint64_t LayoutVersion() { return LayoutCounter(); }

void NoteLayoutChanged() { ++LayoutCounter(); }

void LinkWindow(Window& window) {
    NoteLayoutChanged();
    std::vector<HWND>& list = SiblingList(window);
    if (window.IsChild()) {
        list.push_back(window.handle);
        return;
    }
    // With T topmost and A, B ordinary in the order T, A, B, a new topmost window goes in at 0 and
    // a new ordinary one at 1, just above A.
    std::size_t at = IsTopmost(window) ? 0 : FirstOrdinaryIndex(list, window.handle);
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), window.handle);
}

void UnlinkWindow(const Window& window) {
    NoteLayoutChanged();
    std::vector<HWND>& list = SiblingList(window);
    list.erase(std::remove(list.begin(), list.end(), window.handle), list.end());
}

void BringToTop(HWND hwnd) {
    Window* w = FindWindowRecord(hwnd);
    if (!w || w->IsChild()) return;
    NoteLayoutChanged();
    std::vector<HWND>& order = TopLevelOrder();
    // The group that moves: the window and, above it, everything it owns,
    // each keeping its place relative to the others.
    std::vector<HWND> group;
    for (HWND other : order) {
        if (other != hwnd && IsOwnedBy(other, hwnd)) group.push_back(other);
    }
    group.push_back(hwnd);
    for (HWND member : group) order.erase(std::remove(order.begin(), order.end(), member), order.end());
    // Computed after the group is taken out, because the removal shifts the indexes. In the order
    // T, A, O, B, where T is topmost and B owns O, raising B removes O and B, finds index 1 and
    // gives T, O, B, A.
    std::size_t at = IsTopmost(*w) ? 0 : FirstOrdinaryIndex(order, HWND());
    order.insert(order.begin() + static_cast<std::ptrdiff_t>(at), group.begin(), group.end());
}

void SendToBottom(HWND hwnd) {
    Window* w = FindWindowRecord(hwnd);
    if (!w || w->IsChild() || w->owner) return;
    std::vector<HWND>& order = TopLevelOrder();
    for (HWND other : order) {
        if (IsOwnedBy(other, hwnd)) return;
    }
    NoteLayoutChanged();
    order.erase(std::remove(order.begin(), order.end(), hwnd), order.end());
    // The bottom of the topmost band is just before the first ordinary window: sending T1 down in
    // T1, T2, A gives T2, T1, A.
    std::size_t at = IsTopmost(*w) ? FirstOrdinaryIndex(order, HWND()) : order.size();
    order.insert(order.begin() + static_cast<std::ptrdiff_t>(at), hwnd);
}

HWND TopLevelOf(HWND hwnd) {
    Window* w = FindWindowRecord(hwnd);
    while (w && w->IsChild()) {
        Window* parent = FindWindowRecord(w->parent);
        // With the parent's record gone, the last window reached counts as the top. An unknown
        // starting handle gives 0.
        if (!parent) break;
        w = parent;
    }
    return w ? w->handle : HWND();
}

bool IsWithin(HWND hwnd, HWND ancestor) {
    if (!ancestor) return false;
    for (Window* w = FindWindowRecord(hwnd); w; w = w->IsChild() ? FindWindowRecord(w->parent) : nullptr) {
        if (w->handle == ancestor) return true;
    }
    return false;
}

bool IsOwnedBy(HWND hwnd, HWND owner) {
    Window* w = FindWindowRecord(hwnd);
    for (int depth = 0; w && depth < 64; ++depth) {
        // The test of `owner` itself is needed, as 0 would otherwise match any window without an
        // owner.
        if (w->owner == owner && owner) return true;
        w = FindWindowRecord(w->owner);
    }
    return false;
}

// Looks only at the style bits up the parent chain; a window that is covered or lies off the
// screen still counts as shown.
bool IsShownOnScreen(const Window& window) {
    for (const Window* w = &window; w; w = w->IsChild() ? FindWindowRecord(w->parent) : nullptr) {
        if (!w->HasStyle(WS_VISIBLE)) return false;
    }
    return true;
}

bool IsEnabledWithParents(const Window& window) {
    for (const Window* w = &window; w; w = w->IsChild() ? FindWindowRecord(w->parent) : nullptr) {
        if (w->HasStyle(WS_DISABLED)) return false;
    }
    return true;
}

// The first matching frame wins: thick, then dialog, then thin border. WS_CAPTION is the border
// and dialog-frame bits together, so the whole mask is compared; a single bit doesn't mean a
// caption.
FrameInsets NonClientInsets(DWORD style, DWORD exStyle) {
    int frame = 0;
    if (style & WS_THICKFRAME) {
        frame = GetSystemMetrics(SM_CXFRAME);
    } else if ((exStyle & WS_EX_DLGMODALFRAME) || (style & WS_CAPTION) == WS_DLGFRAME) {
        frame = GetSystemMetrics(SM_CXDLGFRAME);
    } else if (style & WS_BORDER) {
        frame = GetSystemMetrics(SM_CXBORDER);
    }
    // The caption bar's height includes the line below it.
    int caption =
        (style & WS_CAPTION) == WS_CAPTION ? GetSystemMetrics(SM_CYCAPTION) - GetSystemMetrics(SM_CYBORDER) : 0;
    // One frame width serves all four sides. With a frame of 4, a caption metric of 20 and a
    // border of 1, the insets are 4, 23, 4, 4.
    return {frame, frame + caption, frame, frame};
}

RECT WindowRectOnScreen(const Window& window) {
    if (!window.IsChild()) return window.rect;
    Window* parent = FindWindowRecord(window.parent);
    if (!parent) return window.rect;
    // This function and ClientRectOnScreen call each other up to the top-level window. With a
    // parent at 100, 50 and insets of 4 and 23, its client corner is 104, 73, and a child's {10,
    // 10, 30, 30} becomes {114, 83, 134, 103}.
    RECT client = ClientRectOnScreen(*parent);
    return OffsetRectBy(window.rect, client.left, client.top);
}

RECT ClientRectOnScreen(const Window& window) {
    RECT r = WindowRectOnScreen(window);
    FrameInsets in = NonClientInsets(window.style, window.exStyle);
    RECT client{static_cast<INT16>(r.left + in.left), static_cast<INT16>(r.top + in.top),
                static_cast<INT16>(r.right - in.right), static_cast<INT16>(r.bottom - in.bottom)};
    // A window smaller than its frame gets an empty client area instead of an inverted one.
    if (client.right < client.left) client.right = client.left;
    if (client.bottom < client.top) client.bottom = client.top;
    return client;
}

RECT ScreenRect() { return {0, 0, Options().screenWidth, Options().screenHeight}; }

std::vector<HWND> WindowsInTreeOrder() {
    std::vector<HWND> out;
    std::vector<HWND> order = TopLevelOrder();
    for (HWND hwnd : order) AppendTree(hwnd, out);
    return out;
}

HWND DeepestWindowAt(POINT point) {
    for (HWND hwnd : TopLevelOrder()) {
        Window* w = FindWindowRecord(hwnd);
        // Hidden windows are passed over, but disabled ones are still found.
        if (w && w->HasStyle(WS_VISIBLE) && ContainsPoint(WindowRectOnScreen(*w), point))
            return DeepestChildAt(*w, point);
    }
    return HWND();
}

}  // namespace platform::wm
