// What every control of the platform asks of its window, and the messages
// they all answer alike.
#pragma once

#include <optional>
#include <string>

#include "dialog/per_window.h"
#include "platform/window.h"

namespace platform::dlg {

DWORD StyleOf(HWND control);
std::string TextOf(HWND control);
// Paints the control again now.
void Redraw(HWND control);
// WM_COMMAND to the control's parent with its id and `code`.
void NotifyParent(HWND control, WORD code);

// The font (WM_SETFONT, WM_GETFONT) and a repaint when the text or the
// enabled state changes; nothing for any other message. `State` has a
// `font` member.
template <class State>
std::optional<LRESULT> CommonControlMessage(PerWindow<State>& states, HWND hwnd, UINT msg, WPARAM wParam,
                                            LPARAM lParam) {
    switch (msg) {
        case WM_SETFONT:
            if (State* s = states.Find(hwnd)) s->font = HFONT(wParam);
            if (LOWORD(DWORD(lParam))) Redraw(hwnd);
            return 0;
        case WM_GETFONT: {
            State* s = states.Find(hwnd);
            return s ? LRESULT(s->font.value) : 0;
        }
        case WM_ENABLE:
            Redraw(hwnd);
            return 0;
        case WM_SETTEXT: {
            LRESULT done = DefWindowProc(hwnd, msg, wParam, lParam);
            Redraw(hwnd);
            return done;
        }
        case WM_NCDESTROY:
            states.Drop(hwnd);
            return 0;
        default:
            return std::nullopt;
    }
}

}  // namespace platform::dlg
