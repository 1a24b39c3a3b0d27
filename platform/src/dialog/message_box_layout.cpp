/*
 * Turns a message box style and measured sizes into the box's parts. The three style functions
 * each mask out their own bits of the style, so one part of the style never affects another. The
 * layout is plain arithmetic on sizes the caller has already measured; it touches no window, and
 * its rectangles start from the client area's corner.
 */
#include "dialog/message_box_layout.h"

#include <algorithm>

#include "platform/system.h"

namespace platform::dlg {
namespace {

constexpr int kIconSize = 32;

RECT At(int left, int top, int width, int height) {
    return {INT16(left), INT16(top), INT16(left + width), INT16(top + height)};
}

}  // namespace

std::vector<MessageBoxButton> ButtonsOf(UINT style) {
    switch (style & MB_TYPEMASK) {
        case MB_OKCANCEL:
            return {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
        case MB_ABORTRETRYIGNORE:
            return {{IDABORT, "&Abort"}, {IDRETRY, "&Retry"}, {IDIGNORE, "&Ignore"}};
        case MB_YESNOCANCEL:
            return {{IDYES, "&Yes"}, {IDNO, "&No"}, {IDCANCEL, "Cancel"}};
        case MB_YESNO:
            return {{IDYES, "&Yes"}, {IDNO, "&No"}};
        case MB_RETRYCANCEL:
            return {{IDRETRY, "&Retry"}, {IDCANCEL, "Cancel"}};
        default:
            return {{IDOK, "OK"}};
    }
}

LPCSTR IconOf(UINT style) {
    switch (style & MB_ICONMASK) {
        case MB_ICONHAND:
            return IDI_HAND;
        case MB_ICONQUESTION:
            return IDI_QUESTION;
        case MB_ICONEXCLAMATION:
            return IDI_EXCLAMATION;
        case MB_ICONASTERISK:
            return IDI_ASTERISK;
        default:
            return nullptr;
    }
}

std::size_t DefaultButtonOf(UINT style, std::size_t buttonCount) {
    std::size_t index = (style & MB_DEFMASK) >> 8;
    // A default beyond the set falls back to the last button: the third default (index 2) with two
    // buttons gives 1. `buttonCount` must be at least 1, since 0 - 1 wraps round in an unsigned
    // type.
    return std::min(index, buttonCount - 1);
}

// Multiplied before dividing, as 5 / 8 alone is 0 in integers; a screen 640 wide gives 400.
int MessageTextWidthLimit() { return GetSystemMetrics(SM_CXSCREEN) * 5 / 8; }

MessageBoxLayout LayOutMessageBox(POINT textSize, bool hasIcon, std::size_t buttonCount, int charWidth, int lineHeight,
                                  int buttonTextWidth, int captionWidth) {
    MessageBoxLayout layout;
    const int margin = charWidth * 2;
    // One width serves every button: with `charWidth` 8 and a widest label of 50 it is 74, and
    // short labels get the minimum of 64.
    const int buttonWidth = std::max(charWidth * 8, buttonTextWidth + charWidth * 3);
    const int buttonHeight = lineHeight + lineHeight / 2;
    const int buttonGap = charWidth * 2;
    const int count = int(buttonCount);

    int textLeft = margin;
    int contentHeight = textSize.y;
    if (hasIcon) {
        layout.icon = At(margin, margin, kIconSize, kIconSize);
        textLeft = margin + kIconSize + margin;
        contentHeight = std::max(contentHeight, kIconSize);
    }
    // A text shorter than the icon lines up with its middle.
    const int textTop = margin + (contentHeight - textSize.y) / 2;
    layout.text = At(textLeft, textTop, textSize.x, textSize.y);

    // There is one gap fewer than buttons: two of 64 with a gap of 16 take 144.
    const int buttonsWidth = count * buttonWidth + (count - 1) * buttonGap;
    const int width = std::max({textLeft + int(textSize.x) + margin, buttonsWidth + 2 * margin, captionWidth});
    const int buttonsTop = margin + contentHeight + margin;
    int left = (width - buttonsWidth) / 2;
    for (int i = 0; i < count; ++i, left += buttonWidth + buttonGap)
        layout.buttons.push_back(At(left, buttonsTop, buttonWidth, buttonHeight));
    layout.width = INT16(width);
    layout.height = INT16(buttonsTop + buttonHeight + margin);
    return layout;
}

}  // namespace platform::dlg
