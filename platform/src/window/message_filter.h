// The window and message-range filter of GetMessage and PeekMessage.
#pragma once

#include "platform/window.h"
#include "window/window_tree.h"

namespace platform::wm {

struct MessageFilter {
    HWND hwnd;  // 0: every window; else the window and its children
    UINT first = 0;
    UINT last = 0;  // first and last 0: every message

    bool AcceptsMessage(UINT message) const {
        return (first == 0 && last == 0) || (message >= first && message <= last);
    }
    bool AcceptsWindow(HWND target) const { return !hwnd || IsWithin(target, hwnd); }
    bool Accepts(const MSG& msg) const { return AcceptsWindow(msg.hwnd) && AcceptsMessage(msg.message); }
};

}  // namespace platform::wm
