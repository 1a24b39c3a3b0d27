// What a scroll bar control keeps between messages.
#pragma once

#include "dialog/scroll_bar_geometry.h"

namespace platform::dlg {

struct ScrollBarState {
    INT16 minimum = 0;
    INT16 maximum = 0;
    INT16 position = 0;
    ScrollPart pressed = ScrollPart::None;  // what the held button works on
    int cursorY = 0;                        // while held, in client coordinates
    int dragOffset = 0;                     // a thumb drag: from the thumb's top to the cursor
    INT16 trackPosition = 0;                // a thumb drag: where the thumb is drawn

    bool HasRange() const { return maximum > minimum; }
};

// The state of a scroll bar control; nullptr for any other window.
ScrollBarState* FindScrollBar(HWND hwnd);

// Draws the bar as `state` says, greyed when `enabled` is false.
void PaintScrollBar(HWND hwnd, const ScrollBarState& state, bool enabled);

}  // namespace platform::dlg
