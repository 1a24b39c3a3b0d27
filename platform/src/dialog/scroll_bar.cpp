// The scroll bar control: mouse and keys become WM_VSCROLL to its parent,
// which moves the position; a held button repeats its line or page step.
#include <algorithm>

#include "dialog/controls.h"
#include "dialog/per_window.h"
#include "dialog/scroll_bar_state.h"
#include "platform/controls.h"
#include "platform/dialog.h"

namespace platform::dlg {
namespace {

constexpr UINT kRepeatTimer = 1;
// A press shorter than this makes a single step; a longer one then steps every `kRepeatMs`.
constexpr UINT kFirstRepeatMs = 400;
constexpr UINT kRepeatMs = 50;

PerWindow<ScrollBarState>& States() {
    static PerWindow<ScrollBarState> states;
    return states;
}

}  // namespace

ScrollBarState* FindScrollBar(HWND hwnd) { return States().Find(hwnd); }

namespace {

// Worked out from the client area at each use, so a resized bar needs no update of its state.
ScrollGeometry GeometryOf(HWND hwnd) {
    RECT client;
    GetClientRect(hwnd, &client);
    return ScrollGeometry::Of(client.right, client.bottom);
}

// The position travels in the low word of lParam and the bar's handle in the high word. Nothing
// here changes `position`: the parent does that with SetScrollPos.
void Notify(HWND hwnd, WPARAM code, INT16 position) {
    SendMessage(GetParent(hwnd), WM_VSCROLL, code, MAKELPARAM(WORD(position), hwnd.value));
}

WPARAM CodeOf(ScrollPart part) {
    switch (part) {
        case ScrollPart::LineUp:
            return SB_LINEUP;
        case ScrollPart::PageUp:
            return SB_PAGEUP;
        case ScrollPart::PageDown:
            return SB_PAGEDOWN;
        // Only LineDown gets here, as the callers turn None and Thumb away first.
        default:
            return SB_LINEDOWN;
    }
}

// The held part still works while the cursor is on it (a page step stops
// once the thumb has reached the cursor).
bool StillUnderCursor(HWND hwnd, const ScrollBarState& s) {
    ScrollPart under = GeometryOf(hwnd).PartAt(s.cursorY, s.minimum, s.maximum, s.position);
    return under == s.pressed;
}

void Press(HWND hwnd, ScrollBarState& s, int y) {
    ScrollGeometry g = GeometryOf(hwnd);
    ScrollPart part = g.PartAt(y, s.minimum, s.maximum, s.position);
    // The range is tested apart from the part, because PartAt reports the arrows even when the
    // range is empty.
    if (part == ScrollPart::None || !s.HasRange()) return;
    s.pressed = part;
    s.cursorY = y;
    SetCapture(hwnd);
    InvalidateRect(hwnd, nullptr, FALSE);
    if (part == ScrollPart::Thumb) {
        // Keeps the grabbed point under the cursor: a press at 45 on a thumb at 40 gives 5, and a
        // move to 60 then puts the thumb's top at 55.
        s.dragOffset = y - g.ThumbTop(s.minimum, s.maximum, s.position);
        s.trackPosition = s.position;
        return;
    }
    SetTimer(hwnd, kRepeatTimer, kFirstRepeatMs, nullptr);
    // Sent last: the parent may destroy the bar while handling it, and `s` would then be gone.
    Notify(hwnd, CodeOf(part), s.position);
}

void Drag(HWND hwnd, ScrollBarState& s, int y) {
    // Kept for every part, as Repeat compares it with the held part.
    s.cursorY = y;
    if (s.pressed != ScrollPart::Thumb) return;
    INT16 track = INT16(GeometryOf(hwnd).PositionAt(s.minimum, s.maximum, y - s.dragOffset));
    // Small moves often round to the same position; the parent hears only of changes.
    if (track == s.trackPosition) return;
    s.trackPosition = track;
    InvalidateRect(hwnd, nullptr, FALSE);
    Notify(hwnd, SB_THUMBTRACK, track);
}

void Release(HWND hwnd, ScrollBarState& s) {
    if (s.pressed == ScrollPart::None) return;
    ScrollPart was = s.pressed;
    // Cleared before the notifications, so that messages arriving during them find the bar idle.
    s.pressed = ScrollPart::None;
    KillTimer(hwnd, kRepeatTimer);
    ReleaseCapture();
    InvalidateRect(hwnd, nullptr, FALSE);
    if (was == ScrollPart::Thumb) Notify(hwnd, SB_THUMBPOSITION, s.trackPosition);
    Notify(hwnd, SB_ENDSCROLL, s.position);
}

void Repeat(HWND hwnd, ScrollBarState& s) {
    if (s.pressed == ScrollPart::None || s.pressed == ScrollPart::Thumb) return;
    // Setting the same timer again replaces its interval, so the first wait of 400 ms turns into
    // 50 ms. It runs on while the cursor is off the part, and stepping resumes when the cursor
    // comes back.
    SetTimer(hwnd, kRepeatTimer, kRepeatMs, nullptr);
    if (StillUnderCursor(hwnd, s)) Notify(hwnd, CodeOf(s.pressed), s.position);
}

// Each handled key is a complete scroll, a step and its end. False leaves the key to
// DefWindowProc.
bool Key(HWND hwnd, const ScrollBarState& s, WPARAM key) {
    WPARAM code;
    switch (key) {
        case VK_UP:
            code = SB_LINEUP;
            break;
        case VK_DOWN:
            code = SB_LINEDOWN;
            break;
        case VK_PRIOR:
            code = SB_PAGEUP;
            break;
        case VK_NEXT:
            code = SB_PAGEDOWN;
            break;
        case VK_HOME:
            code = SB_TOP;
            break;
        case VK_END:
            code = SB_BOTTOM;
            break;
        default:
            return false;
    }
    Notify(hwnd, code, s.position);
    Notify(hwnd, SB_ENDSCROLL, s.position);
    return true;
}

int ClientY(LPARAM lParam) { return INT16(HIWORD(DWORD(lParam))); }

}  // namespace

LRESULT ScrollBarProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_CREATE) {
        // Only vertical bars are built.
        if ((GetWindowLong(hwnd, GWL_STYLE) & LONG(SBS_VERT)) == 0) return -1;
        States().Make(hwnd);
        return 0;
    }
    // Messages that come before WM_CREATE or after WM_NCDESTROY find no state and get the default
    // handling.
    ScrollBarState* s = FindScrollBar(hwnd);
    if (!s) return DefWindowProc(hwnd, msg, wParam, lParam);
    switch (msg) {
        case WM_PAINT:
            PaintScrollBar(hwnd, *s, IsWindowEnabled(hwnd));
            return 0;
        case WM_ERASEBKGND:
            return 1;  // the paint covers everything
        case WM_LBUTTONDOWN:
        // In a window class that takes double clicks, the second of two quick presses arrives as
        // this message; without it that step would be lost.
        case WM_LBUTTONDBLCLK:
            Press(hwnd, *s, ClientY(lParam));
            return 0;
        case WM_MOUSEMOVE:
            Drag(hwnd, *s, ClientY(lParam));
            return 0;
        case WM_LBUTTONUP:
            Release(hwnd, *s);
            return 0;
        case WM_TIMER:
            if (wParam == kRepeatTimer) Repeat(hwnd, *s);
            return 0;
        case WM_KEYDOWN:
            if (Key(hwnd, *s, wParam)) return 0;
            break;
        case WM_GETDLGCODE:
            return DLGC_WANTARROWS;
        case WM_ENABLE:
            InvalidateRect(hwnd, nullptr, FALSE);
            return 0;
        case WM_NCDESTROY:
            // `s` dangles from here on; the way out through DefWindowProc doesn't use it.
            States().Drop(hwnd);
            break;
        default:
            break;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

}  // namespace platform::dlg

namespace {

using platform::dlg::ScrollBarState;

// Only control bars are served. For any other `bar` value the functions below change nothing and
// report zeros.
ScrollBarState* ControlBar(HWND hwnd, INT16 bar) {
    return bar == SB_CTL ? platform::dlg::FindScrollBar(hwnd) : nullptr;
}

}  // namespace

INT16 SetScrollPos(HWND hwnd, INT16 bar, INT16 position, BOOL redraw) {
    ScrollBarState* s = ControlBar(hwnd, bar);
    if (!s) return 0;
    INT16 previous = s->position;
    // With a range of 0 to 100, a position of 120 becomes 100. An empty range has just one
    // position, its minimum.
    s->position = s->HasRange() ? std::clamp(position, s->minimum, s->maximum) : s->minimum;
    if (redraw && s->position != previous) InvalidateRect(hwnd, nullptr, FALSE);
    return previous;
}

INT16 GetScrollPos(HWND hwnd, INT16 bar) {
    ScrollBarState* s = ControlBar(hwnd, bar);
    return s ? s->position : 0;
}

void SetScrollRange(HWND hwnd, INT16 bar, INT16 minimum, INT16 maximum, BOOL redraw) {
    ScrollBarState* s = ControlBar(hwnd, bar);
    if (!s) return;
    // Ends given in reverse are swapped, 10 and 0 becoming 0 to 10, because std::clamp needs them
    // in order here and in SetScrollPos.
    s->minimum = std::min(minimum, maximum);
    s->maximum = std::max(minimum, maximum);
    s->position = std::clamp(s->position, s->minimum, s->maximum);
    // Needed even when the position stays the same, since a new range moves the thumb.
    if (redraw) InvalidateRect(hwnd, nullptr, FALSE);
}

void GetScrollRange(HWND hwnd, INT16 bar, INT16* minimum, INT16* maximum) {
    ScrollBarState* s = ControlBar(hwnd, bar);
    // Either pointer may be null when the caller wants only the other end.
    if (minimum) *minimum = s ? s->minimum : 0;
    if (maximum) *maximum = s ? s->maximum : 0;
}
