// What a list box keeps between messages.
#pragma once

#include <optional>

#include "dialog/list_items.h"
#include "platform/types.h"
#include "platform/window.h"

namespace platform::dlg {

struct ListBoxState {
    ListItems items;
    int selection = -1;  // -1: none
    int top = 0;         // the first item shown
    int itemHeight = 1;
    HFONT font;
    HWND scrollBar;  // with WS_VSCROLL
    HWND notify;     // who hears of changes: the parent, or the combo box a drop-down list belongs to
    HWND combo;      // a combo box's drop-down list: its combo box
    bool focused = false;
    bool tracking = false;  // the left button is held on it
};

// What a drop-down list tells its combo box: an item was chosen (the
// selection), or the list is to close unchanged.
inline constexpr UINT kDropDownChosen = WM_USER + 0x300;
inline constexpr UINT kDropDownCancelled = WM_USER + 0x301;

ListBoxState* FindListBox(HWND hwnd);

// Selects `index` (-1: nothing) and brings it into view, without telling
// anyone; true when the selection changed.
bool SelectItem(HWND hwnd, ListBoxState& s, int index);
// The item under a y of the client area (the nearest one above or below it
// when outside); -1 for an empty list.
int ItemAt(HWND hwnd, const ListBoxState& s, int y);

// The list messages (LB_...); nothing for any other message.
std::optional<LRESULT> ListMessage(HWND hwnd, ListBoxState& s, UINT msg, WPARAM wParam, LPARAM lParam);
// After any change of the items: the view kept within them, the scroll bar
// shown as needed, a repaint.
void ItemsChanged(HWND hwnd, ListBoxState& s);
void ScrollListTo(HWND hwnd, ListBoxState& s, int top);

// The mouse of a dropped list, which holds the capture while it shows:
// hovering and dragging move the selection, a release on an item chooses
// it, a press outside closes the list; presses on its scroll bar go there.
void DropDownMouse(HWND hwnd, ListBoxState& s, UINT msg, LPARAM lParam);

// How many items fit, at least one.
int VisibleItems(HWND hwnd, const ListBoxState& s);
// Where item `index` is drawn, in client coordinates (any index, shown or not).
RECT ItemRect(HWND hwnd, const ListBoxState& s, int index);

void PaintListBox(HWND hwnd, const ListBoxState& s);

}  // namespace platform::dlg
