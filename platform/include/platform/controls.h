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
