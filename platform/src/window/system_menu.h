// System menus: each window with WS_SYSMENU has the classic dialog items
// (Move, Close, Switch To...), a copy of its own once a program asks for it
// with GetSystemMenu, whose items EnableMenuItem greys.
#pragma once

#include <string>
#include <vector>

#include "platform/types.h"

namespace platform::wm {

struct MenuItem {
    WPARAM command = 0;  // 0 for a separator
    std::string text;    // '&' marks the mnemonic; '\t' starts the key's name
    UINT state = 0;      // MF_GRAYED, MF_DISABLED
};

// The items of a window's system menu as they are now.
std::vector<MenuItem> SystemMenuItems(HWND hwnd);

// Whether a system command can be chosen: it is an item of the window's
// system menu and neither greyed nor disabled. Commands the menu does not
// list count as enabled.
bool SystemCommandEnabled(HWND hwnd, WPARAM command);

// The window is destroyed: its menu goes.
void DropSystemMenu(HWND hwnd);

// Opens the window's system menu below its system-menu box and runs it
// until an item is chosen (posting WM_SYSCOMMAND) or it is left.
void TrackSystemMenu(HWND hwnd, bool byKeyboard);

// The system-menu box of a window, in screen coordinates; empty without one.
RECT SystemMenuBox(HWND hwnd);

}  // namespace platform::wm
