/*
 * Draws a window's border, frame band and caption from the outside in, on a DC whose origin is the
 * window's top left corner. PaintFrame takes the widths from NonClientInsets and hands the band
 * and the caption bar on to their own helpers. Drawing goes through Fill, apart from the title
 * text. The client area is left out, as the rings stop at their inner edge and the bar ends at the
 * client's top.
 */
#include "window/nonclient.h"

#include "platform/gdi.h"
#include "window/activation.h"
#include "window/window_tree.h"

namespace platform::wm {
namespace {

constexpr COLORREF kFrameColour = RGB(0, 0, 0);
constexpr COLORREF kActiveCaption = RGB(0, 0, 128);
// This white is also the light core of the bar in the system-menu box, so a change here shows
// there too.
constexpr COLORREF kInactiveCaption = RGB(255, 255, 255);
constexpr COLORREF kActiveCaptionText = RGB(255, 255, 255);
constexpr COLORREF kInactiveCaptionText = RGB(0, 0, 0);
// Used for the band of a WS_THICKFRAME window; other bands take the caption colours.
constexpr COLORREF kDialogFrame = RGB(192, 192, 192);
constexpr COLORREF kMenuBoxColour = RGB(192, 192, 192);
constexpr COLORREF kMenuBoxShadow = RGB(128, 128, 128);

void Fill(HDC hdc, const RECT& r, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(hdc, &r, brush);
    DeleteObject(brush);
}

// Fills the ring between `outer` and `inner`.
void FillRing(HDC hdc, const RECT& outer, const RECT& inner, COLORREF colour) {
    // At most four bands come back. If `inner` is empty, as in a window smaller than its frame,
    // nothing is cut out and all of `outer` is filled.
    for (const RECT& part : SubtractRect({outer}, inner)) Fill(hdc, part, colour);
}

RECT Inset(const RECT& r, int by) {
    return {static_cast<INT16>(r.left + by), static_cast<INT16>(r.top + by), static_cast<INT16>(r.right - by),
            static_cast<INT16>(r.bottom - by)};
}

// The system-menu box: a grey square with a bar across its middle, the
// shape of the space bar that opens it, and a line to its right.
void DrawSystemMenuBox(HDC hdc, const RECT& box) {
    Fill(hdc, box, kMenuBoxColour);
    Fill(hdc, {INT16(box.right - 1), box.top, box.right, box.bottom}, kFrameColour);
    const int size = box.bottom - box.top;
    const INT16 left = INT16(box.left + size / 4);
    const INT16 right = INT16(box.right - 1 - size / 4);
    // For a box 20 wide and 19 high at 0,0 the bar spans x 4 to 15 and y 7 to 11. The shadow is
    // drawn first, one pixel right and down, so that the bar covers all but its edge.
    const INT16 top = INT16(box.top + size / 2 - 2);
    Fill(hdc, {INT16(left + 1), INT16(top + 1), INT16(right + 1), INT16(top + 5)}, kMenuBoxShadow);
    Fill(hdc, {left, top, right, INT16(top + 4)}, kFrameColour);
    Fill(hdc, {INT16(left + 1), INT16(top + 1), INT16(right - 1), INT16(top + 3)}, kInactiveCaption);
}

void DrawCaption(HDC hdc, const Window& w, RECT bar, bool active) {
    Fill(hdc, bar, active ? kActiveCaption : kInactiveCaption);
    Fill(hdc, {bar.left, static_cast<INT16>(bar.bottom - 1), bar.right, bar.bottom}, kFrameColour);
    // The black line at the bottom is taken off the bar, so the box and the title are laid out
    // above it.
    bar.bottom = INT16(bar.bottom - 1);
    if (w.HasStyle(WS_SYSMENU)) {
        // The box is as wide as the bar is high, plus one pixel for the line at its right. The
        // title is then centred in what remains.
        RECT box{bar.left, bar.top, INT16(bar.left + (bar.bottom - bar.top) + 1), bar.bottom};
        DrawSystemMenuBox(hdc, box);
        bar.left = box.right;
    }
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, active ? kActiveCaptionText : kInactiveCaptionText);
    SetTextAlign(hdc, TA_CENTER | TA_TOP);
    DWORD extent = GetTextExtent(hdc, w.text.c_str(), static_cast<INT16>(w.text.size()));
    int textHeight = HIWORD(extent);
    int y = bar.top + (bar.bottom - bar.top - textHeight) / 2;
    TextOut(hdc, static_cast<INT16>((bar.left + bar.right) / 2), static_cast<INT16>(y), w.text.c_str(),
            static_cast<INT16>(w.text.size()));
}

// A dialog's frame shows whether it is active in the caption's colours,
// between black lines; a sizing frame is grey.
void DrawFrameBand(HDC hdc, const Window& w, const RECT& outer, int width, bool active) {
    RECT inner = Inset(outer, width);
    if (w.HasStyle(WS_THICKFRAME)) {
        FillRing(hdc, outer, inner, kDialogFrame);
        return;
    }
    // The last pixel of the band is the black line. A width of 3 gives two coloured pixels and one
    // black; a width of 1 gives the black line alone.
    RECT lastLine = Inset(outer, width - 1);
    FillRing(hdc, outer, lastLine, active ? kActiveCaption : kInactiveCaption);
    FillRing(hdc, lastLine, inner, kFrameColour);
}

}  // namespace

// A child window takes the colours of its top-level window, since only that one can match the
// active window.
void PaintFrame(HWND hwnd) { PaintFrame(hwnd, TopLevelOf(hwnd) == Focus().active); }

void PaintFrame(HWND hwnd, bool active) {
    Window* w = FindWindowRecord(hwnd);
    if (!w || !IsShownOnScreen(*w)) return;
    FrameInsets in = NonClientInsets(w->style, w->exStyle);
    if (in.left == 0 && in.top == 0) return;
    RECT screen = WindowRectOnScreen(*w);
    RECT whole{0, 0, static_cast<INT16>(screen.right - screen.left), static_cast<INT16>(screen.bottom - screen.top)};
    HDC hdc = GetWindowDC(hwnd);
    if (!hdc) return;
    RECT client{static_cast<INT16>(in.left), static_cast<INT16>(in.top), static_cast<INT16>(whole.right - in.right),
                static_cast<INT16>(whole.bottom - in.bottom)};
    RECT insideBorder = Inset(whole, 1);
    FillRing(hdc, whole, insideBorder, kFrameColour);
    RECT insideFrame = Inset(whole, in.left);
    // The outer line has used one pixel of the frame width, so a plain border of 1 has no band.
    if (in.left > 1) DrawFrameBand(hdc, *w, insideBorder, in.left - 1, active);
    // A top inset larger than the left one means a caption. With insets of 4 and 24 the bar runs
    // from y 4 to 24.
    if (in.top > in.left) {
        RECT bar{insideFrame.left, insideFrame.top, insideFrame.right, client.top};
        DrawCaption(hdc, *w, bar, active);
    }
    ReleaseDC(hwnd, hdc);
}

}  // namespace platform::wm
