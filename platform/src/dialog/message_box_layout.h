// What a message box holds and where it goes: its buttons for the style,
// the icon at the left, the text wrapped to fit, the buttons centred below,
// the whole sized to its content and centred on the screen.
#pragma once

#include <string>
#include <vector>

#include "platform/dialog.h"

namespace platform::dlg {

struct MessageBoxButton {
    INT16 id;
    const char* label;
};

// The buttons of a style's set (MB_OK ... MB_RETRYCANCEL), left to right;
// an unknown set gives OK alone.
std::vector<MessageBoxButton> ButtonsOf(UINT style);
// The icon of a style (IDI_...), or nullptr for none.
LPCSTR IconOf(UINT style);
// The index of the default button (MB_DEFBUTTON1..3, within the set).
std::size_t DefaultButtonOf(UINT style, std::size_t buttonCount);

// Client coordinates of the parts and the box's client size.
struct MessageBoxLayout {
    RECT icon{};  // empty when there is none
    RECT text{};
    std::vector<RECT> buttons;
    INT16 width = 0;
    INT16 height = 0;
};

// Lays a box out for a text of the measured size; `charWidth` and
// `lineHeight` are the font's average width and height, `buttonTextWidth`
// the widest button label, `captionWidth` what the caption needs.
MessageBoxLayout LayOutMessageBox(POINT textSize, bool hasIcon, std::size_t buttonCount, int charWidth, int lineHeight,
                                  int buttonTextWidth, int captionWidth);

// The widest the text may be before it wraps.
int MessageTextWidthLimit();

}  // namespace platform::dlg
