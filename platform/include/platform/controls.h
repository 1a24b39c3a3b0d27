// The scroll bar, list box and combo box controls: their classes, styles,
// messages and notifications.
#pragma once

#include "platform/window.h"

// Scroll messages to the owner of a scroll bar: wParam one of the SB_ codes
// below, the low word of lParam the thumb's position (SB_THUMBTRACK,
// SB_THUMBPOSITION), the high word the scroll bar control.
inline constexpr UINT WM_HSCROLL = 0x0114;
inline constexpr UINT WM_VSCROLL = 0x0115;

inline constexpr WPARAM SB_LINEUP = 0;
inline constexpr WPARAM SB_LINEDOWN = 1;
inline constexpr WPARAM SB_PAGEUP = 2;
inline constexpr WPARAM SB_PAGEDOWN = 3;
inline constexpr WPARAM SB_THUMBPOSITION = 4;
inline constexpr WPARAM SB_THUMBTRACK = 5;
inline constexpr WPARAM SB_TOP = 6;
inline constexpr WPARAM SB_BOTTOM = 7;
inline constexpr WPARAM SB_ENDSCROLL = 8;

// Which scroll bar the scroll calls mean: the window's own (SB_HORZ, SB_VERT)
// or the scroll bar control itself (SB_CTL). Only scroll bar controls are
// built: the calls do nothing for SB_HORZ and SB_VERT.
inline constexpr INT16 SB_HORZ = 0;
inline constexpr INT16 SB_VERT = 1;
inline constexpr INT16 SB_CTL = 2;

// The class "SCROLLBAR": a vertical bar (SBS_VERT) with an arrow at each
// end and a square thumb between. A click on an arrow scrolls a line, one
// beside the thumb a page (both repeat while the button is held), and the
// thumb can be dragged; the bar tells its parent by WM_VSCROLL and leaves
// the position to it. SBS_HORZ bars are not built: their creation fails.
inline constexpr DWORD SBS_HORZ = 0x0000;
inline constexpr DWORD SBS_VERT = 0x0001;

// The previous position. The position is kept within the range.
INT16 SetScrollPos(HWND hwnd, INT16 bar, INT16 position, BOOL redraw);
INT16 GetScrollPos(HWND hwnd, INT16 bar);
// A range of minimum == maximum hides the thumb and greys the arrows.
void SetScrollRange(HWND hwnd, INT16 bar, INT16 minimum, INT16 maximum, BOOL redraw);
void GetScrollRange(HWND hwnd, INT16 bar, INT16* minimum, INT16* maximum);

// The class "LISTBOX", single selection: a column of texts, sorted with
// LBS_SORT (letter case aside), with a scroll bar (WS_VSCROLL) shown while
// they do not all fit. The arrows, Page Up and Down, Home and End move the
// selection, a typed character selects the next item that starts with it,
// a click selects, a double click reports LBN_DBLCLK. With LBS_NOTIFY the
// parent hears of it through WM_COMMAND, the code in the high word of lParam.
// LBS_OWNERDRAWFIXED items are drawn by the parent (WM_MEASUREITEM once,
// WM_DRAWITEM for each); their texts are kept as LBS_HASSTRINGS says.
inline constexpr DWORD LBS_NOTIFY = 0x0001;
inline constexpr DWORD LBS_SORT = 0x0002;
inline constexpr DWORD LBS_OWNERDRAWFIXED = 0x0010;
inline constexpr DWORD LBS_HASSTRINGS = 0x0040;
inline constexpr DWORD LBS_NOINTEGRALHEIGHT = 0x0100;
inline constexpr DWORD LBS_STANDARD = LBS_NOTIFY | LBS_SORT | WS_VSCROLL | WS_BORDER;

inline constexpr LRESULT LB_OKAY = 0;
inline constexpr LRESULT LB_ERR = -1;
inline constexpr LRESULT LB_ERRSPACE = -2;

// lParam: the text (LPCSTR) or the buffer (LPSTR, large enough for
// LB_GETTEXTLEN + 1); wParam: an index, -1 meaning the end (LB_INSERTSTRING)
// or a search from the start (LB_FINDSTRING...).
inline constexpr UINT LB_ADDSTRING = WM_USER + 1;
inline constexpr UINT LB_INSERTSTRING = WM_USER + 2;
inline constexpr UINT LB_DELETESTRING = WM_USER + 3;
inline constexpr UINT LB_RESETCONTENT = WM_USER + 5;
inline constexpr UINT LB_SETCURSEL = WM_USER + 7;
inline constexpr UINT LB_GETCURSEL = WM_USER + 9;
inline constexpr UINT LB_GETTEXT = WM_USER + 10;
inline constexpr UINT LB_GETTEXTLEN = WM_USER + 11;
inline constexpr UINT LB_GETCOUNT = WM_USER + 12;
inline constexpr UINT LB_SELECTSTRING = WM_USER + 13;
inline constexpr UINT LB_GETTOPINDEX = WM_USER + 15;
inline constexpr UINT LB_FINDSTRING = WM_USER + 16;
inline constexpr UINT LB_SETTOPINDEX = WM_USER + 24;
inline constexpr UINT LB_GETITEMRECT = WM_USER + 25;  // lParam: RECT*
inline constexpr UINT LB_GETITEMDATA = WM_USER + 26;
inline constexpr UINT LB_SETITEMDATA = WM_USER + 27;
inline constexpr UINT LB_GETITEMHEIGHT = WM_USER + 34;
inline constexpr UINT LB_FINDSTRINGEXACT = WM_USER + 35;

inline constexpr WORD LBN_ERRSPACE = WORD(-2);
inline constexpr WORD LBN_SELCHANGE = 1;
inline constexpr WORD LBN_DBLCLK = 2;
inline constexpr WORD LBN_SETFOCUS = 4;
inline constexpr WORD LBN_KILLFOCUS = 5;

// Owner-drawn items.
inline constexpr UINT WM_DRAWITEM = 0x002B;
inline constexpr UINT WM_MEASUREITEM = 0x002C;
inline constexpr UINT ODT_LISTBOX = 2;
inline constexpr UINT ODA_DRAWENTIRE = 0x0001;
inline constexpr UINT ODS_SELECTED = 0x0001;
inline constexpr UINT ODS_DISABLED = 0x0004;
inline constexpr UINT ODS_FOCUS = 0x0010;

struct MEASUREITEMSTRUCT {
    UINT CtlType = 0;
    UINT CtlID = 0;
    UINT itemID = 0;
    UINT itemWidth = 0;
    UINT itemHeight = 0;
    DWORD itemData = 0;
};

struct DRAWITEMSTRUCT {
    UINT CtlType = 0;
    UINT CtlID = 0;
    UINT itemID = 0;
    UINT itemAction = 0;
    UINT itemState = 0;
    HWND hwndItem;
    HDC hDC;
    RECT rcItem;
    DWORD itemData = 0;
};

// The class "COMBOBOX", as a drop-down list (CBS_DROPDOWNLIST): the chosen
// text with an arrow button beside it; a click on it, Alt+Down or F4 drops
// the list below, where a click or Enter chooses and Esc or a click elsewhere
// closes it unchanged. The arrows, Home, End and a typed character change the
// choice without the list. The height a template gives includes the list's.
inline constexpr DWORD CBS_DROPDOWNLIST = 0x0003;
inline constexpr DWORD CBS_SORT = 0x0100;

inline constexpr LRESULT CB_OKAY = 0;
inline constexpr LRESULT CB_ERR = -1;
inline constexpr LRESULT CB_ERRSPACE = -2;

inline constexpr UINT CB_ADDSTRING = WM_USER + 3;
inline constexpr UINT CB_DELETESTRING = WM_USER + 4;
inline constexpr UINT CB_GETCOUNT = WM_USER + 6;
inline constexpr UINT CB_GETCURSEL = WM_USER + 7;
inline constexpr UINT CB_GETLBTEXT = WM_USER + 8;
inline constexpr UINT CB_GETLBTEXTLEN = WM_USER + 9;
inline constexpr UINT CB_INSERTSTRING = WM_USER + 10;
inline constexpr UINT CB_RESETCONTENT = WM_USER + 11;
inline constexpr UINT CB_FINDSTRING = WM_USER + 12;
inline constexpr UINT CB_SELECTSTRING = WM_USER + 13;
inline constexpr UINT CB_SETCURSEL = WM_USER + 14;
inline constexpr UINT CB_SHOWDROPDOWN = WM_USER + 15;
inline constexpr UINT CB_GETITEMDATA = WM_USER + 16;
inline constexpr UINT CB_SETITEMDATA = WM_USER + 17;
inline constexpr UINT CB_GETDROPPEDSTATE = WM_USER + 23;
inline constexpr UINT CB_FINDSTRINGEXACT = WM_USER + 24;

inline constexpr WORD CBN_SELCHANGE = 1;
inline constexpr WORD CBN_SETFOCUS = 3;
inline constexpr WORD CBN_KILLFOCUS = 4;
inline constexpr WORD CBN_DROPDOWN = 7;
inline constexpr WORD CBN_CLOSEUP = 8;
