/*
 * Small helpers the controls share for reading their style and text, repainting, and telling the
 * parent what happened.
 */
#include "dialog/control_window.h"

namespace platform::dlg {

DWORD StyleOf(HWND control) { return DWORD(GetWindowLong(control, GWL_STYLE)); }

std::string TextOf(HWND control) {
    std::string text(std::size_t(GetWindowTextLength(control)) + 1, '\0');
    text.resize(std::size_t(GetWindowText(control, text.data(), INT16(text.size()))));
    return text;
}

void Redraw(HWND control) {
    // The background is not erased, so the control's painting must cover the old picture itself.
    InvalidateRect(control, nullptr, FALSE);
    UpdateWindow(control);
}

void NotifyParent(HWND control, WORD code) {
    HWND parent = GetParent(control);
    // The parent handles this before the call returns.
    if (parent) SendMessage(parent, WM_COMMAND, GetWindowWord(control, GWW_ID), MAKELPARAM(control.value, code));
}

}  // namespace platform::dlg
