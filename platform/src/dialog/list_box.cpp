// The LISTBOX class, single selection: the list messages, the keys and the
// mouse that move the selection, the scroll bar that follows the first item
// shown, and the notifications (with LBS_NOTIFY) to the parent.
#include <algorithm>

#include "dialog/control_look.h"
#include "dialog/control_window.h"
#include "dialog/controls.h"
#include "dialog/dialog_focus.h"
#include "dialog/list_box_state.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/system.h"

namespace platform::dlg {
namespace {

constexpr INT16 kScrollBarId = 1;

// The map lives as long as the program, and an entry appears when Create makes it on WM_CREATE.
// Find gives null for a window without one, which is how ListBoxProc and Press tell whether the
// state still exists.
PerWindow<ListBoxState>& States() {
    static PerWindow<ListBoxState> states;
    return states;
}

RECT ClientOf(HWND hwnd) {
    RECT r;
    GetClientRect(hwnd, &r);
    return r;
}

// The message is sent, not posted, so the receiver's code runs before this returns and may even
// destroy the list. After a call, look the state up again before touching `s`, as Press does.
void Notify(HWND hwnd, const ListBoxState& s, WORD code) {
    if (!(StyleOf(hwnd) & LBS_NOTIFY) || !s.notify) return;
    SendMessage(s.notify, WM_COMMAND, GetWindowWord(hwnd, GWW_ID), MAKELPARAM(hwnd.value, code));
}

// The largest `top` that leaves no blank rows at the end: 10 items with 4 visible give 6, and 3
// items with 4 visible give 0.
int LastTop(HWND hwnd, const ListBoxState& s) { return std::max(0, s.items.Count() - VisibleItems(hwnd, s)); }

// Shows the scroll bar while the items do not all fit, and puts its thumb
// where the first item shown is.
void UpdateScrollBar(HWND hwnd, ListBoxState& s) {
    if (!s.scrollBar) return;
    bool needed = s.items.Count() > VisibleItems(hwnd, s);
    // ShowWindow is called just when the visibility has to change. SW_SHOWNA shows the bar without
    // activating it.
    if (needed != bool(IsWindowVisible(s.scrollBar))) ShowWindow(s.scrollBar, needed ? SW_SHOWNA : SW_HIDE);
    // The range is set without a redraw because SetScrollPos redraws the bar next, with range and
    // thumb both up to date.
    SetScrollRange(s.scrollBar, SB_CTL, 0, INT16(LastTop(hwnd, s)), FALSE);
    SetScrollPos(s.scrollBar, SB_CTL, INT16(s.top), TRUE);
}

// Scrolls by the least that shows the item. With top 3 and 4 visible, item 1 makes the top 1, and
// item 8 makes it 8 - 4 + 1 = 5; items 3 to 6 scroll nothing.
void ShowItem(HWND hwnd, ListBoxState& s, int index) {
    if (index < s.top) ScrollListTo(hwnd, s, index);
    int visible = VisibleItems(hwnd, s);
    if (index >= s.top + visible) ScrollListTo(hwnd, s, index - visible + 1);
}

// A selection the user made: the parent hears of it.
void Choose(HWND hwnd, ListBoxState& s, int index) {
    // SelectItem itself is silent, so a selection set by a list message sends no LBN_SELCHANGE.
    // Choosing the item already selected sends none either.
    if (SelectItem(hwnd, s, index)) Notify(hwnd, s, LBN_SELCHANGE);
}

// The item a key moves the selection to.
int TargetOfKey(HWND hwnd, const ListBoxState& s, WPARAM key) {
    int last = s.items.Count() - 1;
    // A page is one item less than fits, so one item of the old page stays in view; the minimum of
    // 1 keeps the page keys moving in a very low list.
    int page = std::max(1, VisibleItems(hwnd, s) - 1);
    int from = s.selection;
    switch (key) {
        case VK_UP:
        case VK_LEFT:
            return from < 0 ? 0 : std::max(0, from - 1);
        case VK_DOWN:
        case VK_RIGHT:
            // With no selection `from` is -1, so this gives item 0.
            return std::min(last, from + 1);
        case VK_PRIOR:
            return std::max(0, from - page);
        case VK_NEXT:
            // Without a selection the page counts from item 0, not from -1: a page of 4 leads to
            // item 4.
            return std::min(last, std::max(0, from) + page);
        case VK_HOME:
            return 0;
        case VK_END:
            return last;
        default:
            // Not -1, because `last` is -1 for an empty list and can be returned as a target.
            return -2;
    }
}

bool Key(HWND hwnd, ListBoxState& s, WPARAM key) {
    int target = TargetOfKey(hwnd, s, key);
    if (target == -2) return false;
    // In an empty list the key still counts as handled, but there is nothing to choose.
    if (s.items.Count() > 0) Choose(hwnd, s, target);
    return true;
}

// A typed character selects the next item that starts with it.
void Character(HWND hwnd, ListBoxState& s, WPARAM character) {
    // Control characters, such as those of Enter, Tab and Backspace, select nothing.
    if (character < ' ') return;
    char prefix = char(character);
    // The search starts after the selection and wraps round, so typing the same letter again steps
    // through the items that begin with it.
    int found = s.items.Find(s.selection, std::string_view(&prefix, 1), false);
    if (found >= 0) Choose(hwnd, s, found);
}

void Press(HWND hwnd, ListBoxState& s, LPARAM lParam, bool twice) {
    // Taking the focus brings WM_SETFOCUS, and with it LBN_SETFOCUS to the parent, before SetFocus
    // returns.
    if (GetFocus() != hwnd) SetFocus(hwnd);
    if (!States().Find(hwnd)) return;  // the focus change destroyed it
    s.tracking = true;
    // With the capture, moves and the button's release reach the list even when the mouse has left
    // it; without it `tracking` could stay set after a release elsewhere.
    SetCapture(hwnd);
    // The y is signed: above the client area it arrives as, say, 0xFFFB, which must become -5 for
    // ItemAt to pick the item above the first one shown.
    Choose(hwnd, s, ItemAt(hwnd, s, INT16(HIWORD(DWORD(lParam)))));
    // The parent may have destroyed the list while handling LBN_SELCHANGE, so the state is looked
    // up again before the second notification.
    if (twice && States().Find(hwnd)) Notify(hwnd, s, LBN_DBLCLK);
}

void Track(HWND hwnd, ListBoxState& s, LPARAM lParam) {
    if (!s.tracking) return;
    // Beyond the top or bottom edge ItemAt gives the item just out of view, and selecting it
    // scrolls the list, so a drag outside moves on by an item per mouse message.
    Choose(hwnd, s, ItemAt(hwnd, s, INT16(HIWORD(DWORD(lParam)))));
}

void Release(ListBoxState& s) {
    // A release without a press here must not take the capture from another window.
    if (!s.tracking) return;
    s.tracking = false;
    ReleaseCapture();
}

void Mouse(HWND hwnd, ListBoxState& s, UINT msg, LPARAM lParam) {
    if (msg == WM_MOUSEMOVE) return Track(hwnd, s, lParam);
    if (msg == WM_LBUTTONUP) return Release(s);
    Press(hwnd, s, lParam, msg == WM_LBUTTONDBLCLK);
}

void MeasureItems(HWND hwnd, ListBoxState& s) {
    POINT size = TextSize(hwnd, s.font, "Ay", 2);
    // The height is at least 1 because VisibleItems and ItemAt divide by it.
    s.itemHeight = std::max<int>(1, size.y);
    if (!(StyleOf(hwnd) & LBS_OWNERDRAWFIXED)) return;
    MEASUREITEMSTRUCT measure;
    measure.CtlType = ODT_LISTBOX;
    measure.CtlID = GetWindowWord(hwnd, GWW_ID);
    // Filled in beforehand with the font's height, which stays in force when the parent leaves the
    // field alone.
    measure.itemHeight = UINT(s.itemHeight);
    SendMessage(GetParent(hwnd), WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measure));
    s.itemHeight = std::max(1, int(measure.itemHeight));
}

void Create(HWND hwnd) {
    ListBoxState& s = States().Make(hwnd);
    s.notify = GetParent(hwnd);
    s.items.SetSorted((StyleOf(hwnd) & LBS_SORT) != 0);
    // The bar is created without WS_VISIBLE and stays hidden until UpdateScrollBar finds more
    // items than fit.
    if (StyleOf(hwnd) & WS_VSCROLL) {
        RECT client = ClientOf(hwnd);
        INT16 width = GetSystemMetrics(SM_CXVSCROLL);
        s.scrollBar = CreateWindow(kScrollBarClass, "", WS_CHILD | SBS_VERT, INT16(client.right - width), 0, width,
                                   client.bottom, hwnd, HMENU(kScrollBarId), HINSTANCE(), nullptr);
    }
    MeasureItems(hwnd, s);
}

// WM_VSCROLL from its scroll bar.
void Scrolled(HWND hwnd, ListBoxState& s, WPARAM code, LPARAM lParam) {
    // The same step as the page keys take, but here it moves the view and leaves the selection
    // alone.
    int page = std::max(1, VisibleItems(hwnd, s) - 1);
    switch (code) {
        case SB_LINEUP:
            ScrollListTo(hwnd, s, s.top - 1);
            break;
        case SB_LINEDOWN:
            ScrollListTo(hwnd, s, s.top + 1);
            break;
        case SB_PAGEUP:
            ScrollListTo(hwnd, s, s.top - page);
            break;
        case SB_PAGEDOWN:
            ScrollListTo(hwnd, s, s.top + page);
            break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
            // The thumb's position comes in the low word of lParam; wParam holds the scroll code.
            ScrollListTo(hwnd, s, INT16(LOWORD(DWORD(lParam))));
            break;
        case SB_TOP:
            ScrollListTo(hwnd, s, 0);
            break;
        case SB_BOTTOM:
            ScrollListTo(hwnd, s, LastTop(hwnd, s));
            break;
        default:
            break;
    }
}

// The notification goes last because the parent's handler may destroy the list, and nothing here
// uses the state after it. The repaint is needed as the focus rectangle depends on `focused`.
void Focus(HWND hwnd, ListBoxState& s, bool gained) {
    s.focused = gained;
    InvalidateRect(hwnd, nullptr, FALSE);
    if (gained) NoteControlFocus(hwnd);
    Notify(hwnd, s, gained ? LBN_SETFOCUS : LBN_KILLFOCUS);
}

}  // namespace

ListBoxState* FindListBox(HWND hwnd) { return States().Find(hwnd); }

void ItemsChanged(HWND hwnd, ListBoxState& s) {
    // The top is corrected first because the thumb is placed from it. With 4 visible and top 6,
    // going from 10 items to 8 makes the top 4.
    s.top = std::clamp(s.top, 0, LastTop(hwnd, s));
    UpdateScrollBar(hwnd, s);
    InvalidateRect(hwnd, nullptr, FALSE);
}

void ScrollListTo(HWND hwnd, ListBoxState& s, int top) {
    // Callers may pass a top out of range, such as -1 for a line up from the first item; clamping
    // makes that no move, and no repaint follows.
    top = std::clamp(top, 0, LastTop(hwnd, s));
    if (top == s.top) return;
    s.top = top;
    ItemsChanged(hwnd, s);
}

bool SelectItem(HWND hwnd, ListBoxState& s, int index) {
    if (!s.items.Has(index)) index = -1;
    // Done before the comparison, so selecting the current item again still brings it back into
    // view after scrolling.
    if (index >= 0) ShowItem(hwnd, s, index);
    if (index == s.selection) return false;
    s.selection = index;
    InvalidateRect(hwnd, nullptr, FALSE);
    return true;
}

int ItemAt(HWND hwnd, const ListBoxState& s, int y) {
    if (s.items.Count() == 0) return -1;
    int visible = VisibleItems(hwnd, s);
    // With height 16, top 5 and 4 visible, y 40 gives row 2, item 7; y 500 is cut to row 4, item
    // 9, just below the view. A negative y is tested apart because -3 / 16 would be 0, not -1.
    int row = y < 0 ? -1 : std::min(y / s.itemHeight, visible);
    return std::clamp(s.top + row, 0, s.items.Count() - 1);
}

// A row cut off by the bottom edge does not count: a height of 70 with rows of 16 gives 4.
int VisibleItems(HWND hwnd, const ListBoxState& s) { return std::max(1, ClientOf(hwnd).bottom / s.itemHeight); }

RECT ItemRect(HWND hwnd, const ListBoxState& s, int index) {
    RECT client = ClientOf(hwnd);
    if (s.scrollBar && IsWindowVisible(s.scrollBar))
        client.right = INT16(client.right - GetSystemMetrics(SM_CXVSCROLL));
    // Negative for items above the view: item 3 with top 5 and height 16 starts at -32.
    INT16 top = INT16((index - s.top) * s.itemHeight);
    return {0, top, client.right, INT16(top + s.itemHeight)};
}

LRESULT ListBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Handled before the lookup, since the state does not exist until Create has made it.
    if (msg == WM_CREATE) {
        Create(hwnd);
        return 0;
    }
    ListBoxState* s = States().Find(hwnd);
    if (!s) return DefWindowProc(hwnd, msg, wParam, lParam);
    // The row height follows the font, and the last possible top and the scroll bar follow the row
    // height, so measuring comes before ItemsChanged.
    if (msg == WM_SETFONT) {
        s->font = HFONT(wParam);
        MeasureItems(hwnd, *s);
        ItemsChanged(hwnd, *s);
        return 0;
    }
    if (std::optional<LRESULT> handled = CommonControlMessage(States(), hwnd, msg, wParam, lParam)) return *handled;
    if (std::optional<LRESULT> handled = ListMessage(hwnd, *s, msg, wParam, lParam)) return *handled;
    switch (msg) {
        case WM_PAINT:
            PaintListBox(hwnd, *s);
            return 0;
        case WM_ERASEBKGND:
            return 1;  // the paint covers everything
        case WM_SIZE:
            if (s->scrollBar) {
                INT16 width = GetSystemMetrics(SM_CXVSCROLL);
                MoveWindow(s->scrollBar, INT16(LOWORD(DWORD(lParam)) - width), 0, width, INT16(HIWORD(DWORD(lParam))),
                           TRUE);
            }
            ItemsChanged(hwnd, *s);
            return 0;
        case WM_GETDLGCODE:
            // Asks the dialog to leave the arrow keys and characters to the list instead of using
            // them to move between controls.
            return DLGC_WANTARROWS | DLGC_WANTCHARS;
        case WM_KEYDOWN:
            if (Key(hwnd, *s, wParam)) return 0;
            break;
        case WM_CHAR:
            Character(hwnd, *s, wParam);
            return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_MOUSEMOVE:
        case WM_LBUTTONUP:
            s->combo ? DropDownMouse(hwnd, *s, msg, lParam) : Mouse(hwnd, *s, msg, lParam);
            return 0;
        case WM_MOUSEACTIVATE:
            if (s->combo) return MA_NOACTIVATE;  // the dialog stays active under its drop-down list
            break;
        case WM_VSCROLL:
            Scrolled(hwnd, *s, wParam, lParam);
            // A dropped list takes the mouse back from its scroll bar.
            if (wParam == SB_ENDSCROLL && s->combo && IsWindowVisible(hwnd)) SetCapture(hwnd);
            return 0;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            Focus(hwnd, *s, msg == WM_SETFOCUS);
            return 0;
        default:
            break;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

}  // namespace platform::dlg
