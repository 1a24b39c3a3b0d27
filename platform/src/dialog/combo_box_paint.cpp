// The classic drop-down list: the choice in a white field inside a black
// outline (white on dark blue while it has the focus), and a grey button
// with a down arrow over a bar at its right.
#include <string>

#include "dialog/combo_box_state.h"
#include "dialog/control_look.h"
#include "dialog/control_window.h"
#include "platform/controls.h"
#include "platform/system.h"

namespace platform::dlg {
namespace {

// Used above and below the text in ComboFieldHeight and as the text's y in PaintComboBox, so a new
// value keeps the text centred in height.
constexpr int kFieldMargin = 3;

std::string ChoiceText(const ComboBoxState& s) {
    // The list itself holds the choice; a negative answer means that nothing is selected, and the
    // field stays blank.
    int choice = int(SendMessage(s.list, LB_GETCURSEL, 0, 0));
    if (choice < 0) return {};
    // One character more than the length, for the terminator LB_GETTEXT writes; the resize to the
    // returned count then cuts it off.
    std::string text(std::size_t(SendMessage(s.list, LB_GETTEXTLEN, WPARAM(choice), 0)) + 1, '\0');
    text.resize(std::size_t(SendMessage(s.list, LB_GETTEXT, WPARAM(choice), reinterpret_cast<LPARAM>(text.data()))));
    return text;
}

void ArrowButton(HDC dc, const RECT& r, bool pushed, bool enabled) {
    FrameSolid(dc, r, kFrameColour);
    RECT face = Inset(r, 1, 1);
    FillSolid(dc, face, kFaceColour);
    DrawFaceEdges(dc, face, pushed);
    int shift = pushed ? 1 : 0;
    int centre = (face.left + face.right) / 2 + shift;
    // Arrow, gap and bar take 4 + 1 + 1 = 6 rows, so starting 3 above the middle centres them.
    int top = (face.top + face.bottom) / 2 - 3 + shift;
    COLORREF ink = enabled ? kTextColour : kShadowColour;
    for (int row = 0; row < 4; ++row) {
        // The rows are 7, 5, 3 and 1 pixels wide: with a centre of 9, row 0 covers 6 to 12 and row
        // 3 only 9.
        int half = 3 - row;
        FillSolid(dc, {INT16(centre - half), INT16(top + row), INT16(centre + half + 1), INT16(top + row + 1)}, ink);
    }
    FillSolid(dc, {INT16(centre - 3), INT16(top + 5), INT16(centre + 4), INT16(top + 6)}, ink);
}

}  // namespace

int ComboFieldHeight(HWND hwnd, HFONT font) { return TextSize(hwnd, font, "Ay", 2).y + 2 * kFieldMargin; }

void PaintComboBox(HWND hwnd, const ComboBoxState& s) {
    ControlPaint paint(hwnd, s.font);
    HDC dc = paint.dc();
    RECT client = paint.client();
    INT16 buttonLeft = INT16(client.right - GetSystemMetrics(SM_CXVSCROLL));
    // The field reaches one pixel into the button so that their outlines share a column instead of
    // making a double line.
    RECT field{0, 0, INT16(buttonLeft + 1), client.bottom};
    FrameSolid(dc, field, kFrameColour);
    RECT inside = Inset(field, 1, 1);
    bool enabled = IsWindowEnabled(hwnd);
    // While the list is down the field gives up its highlight, even though the focus is still
    // noted.
    bool highlighted = s.focused && !s.dropped;
    FillSolid(dc, inside, kWindowColour);
    std::string text = ChoiceText(s);
    RECT textArea = Inset(inside, 1, 1);
    if (highlighted && !text.empty()) FillSolid(dc, textArea, kSelectionColour);
    SetTextColor(dc, !enabled ? kGrayTextColour : highlighted ? kSelectedTextColour : kTextColour);
    TextOut(dc, INT16(textArea.left + 2), INT16(kFieldMargin), text.c_str(), INT16(text.size()));
    if (highlighted) DrawFocusDots(dc, textArea);
    ArrowButton(dc, {buttonLeft, 0, client.right, client.bottom}, s.dropped, enabled);
}

}  // namespace platform::dlg
