// What a button keeps between messages.
#pragma once

#include "platform/dialog.h"

namespace platform::dlg {

enum class ButtonKind : BYTE { Push, CheckBox, Radio, GroupBox };

struct ButtonState {
    HFONT font;
    UINT check = BST_UNCHECKED;
    bool pushed = false;    // shown pressed (mouse held inside, Space held, BM_SETSTATE)
    bool tracking = false;  // the mouse was pressed on it and is captured
    bool spaceDown = false;
    bool focused = false;
};

inline DWORD ButtonType(DWORD style) { return style & 0x0F; }

ButtonKind KindOf(DWORD style);

// Draws the button as its style and state say.
void PaintButton(HWND hwnd, const ButtonState& state);

}  // namespace platform::dlg
