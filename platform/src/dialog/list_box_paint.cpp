// Items as the classic list box draws them: text on white, the selected item
// in white on dark blue, the dotted focus rectangle on it while the list has
// the focus; or each item drawn by the parent (LBS_OWNERDRAWFIXED).
#include "dialog/control_look.h"
#include "dialog/control_window.h"
#include "dialog/list_box_state.h"
#include "platform/controls.h"
#include "platform/system.h"

namespace platform::dlg {
namespace {

constexpr int kTextInset = 2;

// Used for both ways of drawing. The focus flag goes with the selected item, so a focused list
// without a selection shows no focus rectangle.
UINT ItemState(HWND hwnd, const ListBoxState& s, int index) {
    UINT state = index == s.selection ? ODS_SELECTED : 0;
    if (index == s.selection && s.focused) state |= ODS_FOCUS;
    if (!IsWindowEnabled(hwnd)) state |= ODS_DISABLED;
    return state;
}

void DrawByOwner(HWND hwnd, const ListBoxState& s, HDC dc, int index, const RECT& rect) {
    DRAWITEMSTRUCT item;
    item.CtlType = ODT_LISTBOX;
    item.CtlID = GetWindowWord(hwnd, GWW_ID);
    item.itemID = UINT(index);
    // Items are redrawn whole, so the parent has to draw selection and focus from `itemState` in
    // the same call.
    item.itemAction = ODA_DRAWENTIRE;
    item.itemState = ItemState(hwnd, s, index);
    item.hwndItem = hwnd;
    item.hDC = dc;
    item.rcItem = rect;
    item.itemData = s.items.Data(index);
    // Sent, not posted: `item` is on the stack and the parent must finish drawing before this
    // returns.
    SendMessage(GetParent(hwnd), WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&item));
}

void DrawItemText(HWND hwnd, const ListBoxState& s, HDC dc, int index, const RECT& rect) {
    UINT state = ItemState(hwnd, s, index);
    bool selected = (state & ODS_SELECTED) != 0;
    FillSolid(dc, rect, selected ? kSelectionColour : kWindowColour);
    // Disabled goes before selected: a selected item in a disabled list has grey text on the
    // selection's background.
    COLORREF ink = !IsWindowEnabled(hwnd) ? kGrayTextColour : selected ? kSelectedTextColour : kTextColour;
    SetTextColor(dc, ink);
    const std::string& text = s.items.Text(index);
    TextOut(dc, INT16(rect.left + kTextInset), rect.top, text.c_str(), INT16(text.size()));
    if (state & ODS_FOCUS) DrawFocusDots(dc, rect);
}

}  // namespace

void PaintListBox(HWND hwnd, const ListBoxState& s) {
    ControlPaint paint(hwnd, s.font);
    HDC dc = paint.dc();
    RECT client = paint.client();
    if (s.scrollBar && IsWindowVisible(s.scrollBar))
        client.right = INT16(client.right - GetSystemMetrics(SM_CXVSCROLL));
    // WM_ERASEBKGND is answered without erasing, so this fill clears the space below the last item
    // and the ground under items the parent draws.
    FillSolid(dc, client, kWindowColour);
    bool ownerDraws = (StyleOf(hwnd) & LBS_OWNERDRAWFIXED) != 0;
    for (int i = s.top; i < s.items.Count(); ++i) {
        RECT rect = ItemRect(hwnd, s, i);
        // Stops at the first row wholly below the client area, so a row cut off by the edge is
        // still drawn: with height 70 and rows of 16, the row at 64 is drawn and the one at 80
        // ends the loop.
        if (rect.top >= client.bottom) break;
        rect.right = client.right;
        ownerDraws ? DrawByOwner(hwnd, s, dc, i, rect) : DrawItemText(hwnd, s, dc, i, rect);
    }
}

}  // namespace platform::dlg
