// The classic look of buttons: bevelled grey push buttons with a black
// border (thicker for the default one), check boxes with a cross, round
// radio buttons with a dot, group boxes as a line with their text in it;
// the focus as a dotted rectangle around the text, disabled text grey.
#include <string>

#include "dialog/button_state.h"
#include "dialog/control_look.h"
#include "dialog/control_window.h"

namespace platform::dlg {
namespace {

// Also the number of rows and the row length that PaintRadioMark reads from kRadioArt, so the art
// has to change along with it.
constexpr int kBoxSize = 12;
constexpr int kTextGap = 4;
constexpr int kGroupTextIndent = 8;

// A radio button's circle and its dot: 'o' outline, 'w' inside, '.' the dot.
constexpr const char* kRadioArt[kBoxSize] = {
    "    oooo    ", "  oowwwwoo  ", " owwwwwwwwo ", " owww..wwwo ", "owww....wwwo", "oww......wwo",
    "oww......wwo", "owww....wwwo", " owww..wwwo ", " owwwwwwwwo ", "  oowwwwoo  ", "    oooo    ",
};

COLORREF TextColour(HWND hwnd) { return IsWindowEnabled(hwnd) ? kTextColour : kGrayTextColour; }

// Draws the text in `area` and returns the rectangle it took.
RECT DrawLabel(HDC hdc, HWND hwnd, const std::string& text, const RECT& area, UINT format) {
    SetTextColor(hdc, TextColour(hwnd));
    RECT measured = area;
    // This call only measures. The text is then placed by hand, since it is centred vertically
    // whatever the format says.
    DrawText(hdc, text.c_str(), INT16(text.size()), &measured, format | DT_CALCRECT);
    RECT placed = area;
    INT16 width = INT16(measured.right - measured.left);
    INT16 height = INT16(measured.bottom - measured.top);
    // With an area from 0 to 100 and a text 40 wide, the left edge is (0 + 100 - 40) / 2 = 30. A
    // text wider than the area sticks out equally on both sides.
    if (format & DT_CENTER) placed.left = INT16((area.left + area.right - width) / 2);
    if (format & DT_RIGHT) placed.left = INT16(area.right - width);
    placed.top = INT16((area.top + area.bottom - height) / 2);
    placed.right = INT16(placed.left + width);
    placed.bottom = INT16(placed.top + height);
    // The alignment flags are dropped because the rectangle already sits in its final place;
    // DT_NOCLIP lets a text larger than its area be drawn in full.
    DrawText(hdc, text.c_str(), INT16(text.size()), &placed, (format & ~(DT_CENTER | DT_RIGHT)) | DT_NOCLIP);
    return placed;
}

void DrawFocusAround(HDC hdc, const RECT& text, const RECT& limit) {
    // The negative inset widens the rectangle by two pixels at the sides and one above and below.
    // The limits then keep the dots off the edges of the control when the text fills it.
    RECT r = Inset(text, -2, -1);
    r.left = std::max(r.left, limit.left);
    r.top = std::max(r.top, limit.top);
    r.right = std::min(r.right, limit.right);
    r.bottom = std::min(r.bottom, limit.bottom);
    DrawFocusDots(hdc, r);
}

void PaintPush(HDC hdc, HWND hwnd, const ButtonState& s, const RECT& c, bool isDefault) {
    FillSolid(hdc, c, kWindowColour);
    // The client rectangle starts at 0, 0, so its right and bottom are the width and height.
    const int w = c.right, h = c.bottom;
    // The border leaves the corner pixels out, so the button looks rounded.
    FillSolid(hdc, {1, 0, INT16(w - 1), 1}, kFrameColour);
    FillSolid(hdc, {1, INT16(h - 1), INT16(w - 1), INT16(h)}, kFrameColour);
    FillSolid(hdc, {0, 1, 1, INT16(h - 1)}, kFrameColour);
    FillSolid(hdc, {INT16(w - 1), 1, INT16(w), INT16(h - 1)}, kFrameColour);
    RECT face = Inset(c, 1, 1);
    // The default button gets a second frame inside the first, which costs its face one pixel on
    // each side.
    if (isDefault) {
        FrameSolid(hdc, face, kFrameColour);
        face = Inset(face, 1, 1);
    }
    FillSolid(hdc, face, kFaceColour);
    DrawFaceEdges(hdc, face, s.pushed);
    // A pressed button's label moves one pixel right and down. The focus rectangle moves with the
    // text, but its limit is the face, which stays in place.
    int shift = s.pushed ? 1 : 0;
    RECT area{INT16(face.left + shift), INT16(face.top + shift), INT16(face.right + shift), INT16(face.bottom + shift)};
    RECT text = DrawLabel(hdc, hwnd, TextOf(hwnd), area, DT_CENTER | DT_SINGLELINE);
    if (s.focused) DrawFocusAround(hdc, text, Inset(face, 1, 1));
}

void PaintCheckMark(HDC hdc, const RECT& box, UINT check) {
    RECT inside = Inset(box, 1, 1);
    // The indeterminate state is a grey filling without a cross; an unchecked box stays as
    // PaintBox filled it.
    if (check == BST_INDETERMINATE) FillSolid(hdc, inside, kFaceColour);
    if (check != BST_CHECKED) return;
    // The width alone serves both directions because the box is square. A box of 12 leaves 10
    // pixels inside, and each pass sets one pixel on either diagonal, from the top corners down.
    const int n = inside.right - inside.left;
    for (int i = 0; i < n; ++i) {
        SetPixel(hdc, INT16(inside.left + i), INT16(inside.top + i), kFrameColour);
        SetPixel(hdc, INT16(inside.right - 1 - i), INT16(inside.top + i), kFrameColour);
    }
}

void PaintRadioMark(HDC hdc, int left, int top, const ButtonState& s) {
    for (int y = 0; y < kBoxSize; ++y) {
        for (int x = 0; x < kBoxSize; ++x) {
            char art = kRadioArt[y][x];
            // Skipped pixels keep the background that PaintBox filled. The dot appears for
            // BST_CHECKED alone, so an indeterminate radio button shows none.
            if (art == ' ' || (art == '.' && s.check != BST_CHECKED)) continue;
            COLORREF colour = art == 'o'   ? kFrameColour
                              : art == '.' ? kFrameColour
                              : s.pushed   ? kFaceColour
                                           : kWindowColour;
            SetPixel(hdc, INT16(left + x), INT16(top + y), colour);
        }
    }
}

void PaintBox(HDC hdc, HWND hwnd, const ButtonState& s, const RECT& c, DWORD style) {
    FillSolid(hdc, c, kWindowColour);
    const bool leftText = (style & BS_LEFTTEXT) != 0;
    // In a client area 100 wide and 20 high, the box starts at 88 with the text on its left, else
    // at 0, and its top is at (20 - 12) / 2 = 4.
    const int boxLeft = leftText ? c.right - kBoxSize : 0;
    const int boxTop = (c.bottom - kBoxSize) / 2;
    if (KindOf(style) == ButtonKind::Radio) {
        PaintRadioMark(hdc, boxLeft, boxTop, s);
    } else {
        RECT box{INT16(boxLeft), INT16(boxTop), INT16(boxLeft + kBoxSize), INT16(boxTop + kBoxSize)};
        FillSolid(hdc, box, s.pushed ? kFaceColour : kWindowColour);
        FrameSolid(hdc, box, kFrameColour, s.pushed ? 2 : 1);
        PaintCheckMark(hdc, box, s.check);
    }
    RECT area = c;
    // In the same area the text ends at 88 - 4 = 84 when it is on the left, and otherwise begins
    // at 12 + 4 = 16.
    if (leftText) {
        area.right = INT16(boxLeft - kTextGap);
    } else {
        area.left = INT16(kBoxSize + kTextGap);
    }
    RECT text = DrawLabel(hdc, hwnd, TextOf(hwnd), area, DT_LEFT | DT_SINGLELINE);
    if (s.focused) DrawFocusAround(hdc, text, c);
}

void PaintGroupBox(HDC hdc, HWND hwnd, const RECT& c) {
    std::string text = TextOf(hwnd);
    RECT measured{0, 0, c.right, c.bottom};
    DrawText(hdc, text.c_str(), INT16(text.size()), &measured, DT_SINGLELINE | DT_CALCRECT);
    // The frame's top runs through the middle of the text: a text 16 high puts it at 8.
    const INT16 lineY = INT16((measured.bottom - measured.top) / 2);
    FrameSolid(hdc, {0, lineY, c.right, c.bottom}, kFrameColour);
    // Without a text the line must stay unbroken, so no gap is cleared.
    if (text.empty()) return;
    // Clears a gap in the line, one pixel wider than the text at each end. The measured rectangle
    // starts at 0, so its right is the text's width: 50 gives a gap from 7 to 59.
    RECT label{INT16(kGroupTextIndent - 1), 0, INT16(kGroupTextIndent + measured.right + 1), measured.bottom};
    FillSolid(hdc, label, kWindowColour);
    SetTextColor(hdc, TextColour(hwnd));
    RECT at{INT16(kGroupTextIndent), 0, INT16(kGroupTextIndent + measured.right), measured.bottom};
    DrawText(hdc, text.c_str(), INT16(text.size()), &at, DT_SINGLELINE | DT_NOCLIP);
}

}  // namespace

void PaintButton(HWND hwnd, const ButtonState& state) {
    ButtonState s = state;  // painting sends no message that could change it, but stays on a copy
    // The style is read anew for each paint, so a type changed by BM_SETSTYLE shows at the next
    // one.
    DWORD style = DWORD(GetWindowLong(hwnd, GWL_STYLE));
    ControlPaint paint(hwnd, s.font);
    switch (KindOf(style)) {
        case ButtonKind::Push:
            PaintPush(paint.dc(), hwnd, s, paint.client(), ButtonType(style) == BS_DEFPUSHBUTTON);
            break;
        case ButtonKind::CheckBox:
        case ButtonKind::Radio:
            PaintBox(paint.dc(), hwnd, s, paint.client(), style);
            break;
        case ButtonKind::GroupBox:
            PaintGroupBox(paint.dc(), hwnd, paint.client());
            break;
    }
}

}  // namespace platform::dlg
