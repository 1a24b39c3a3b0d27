/*
 * Finds the key that reaches a control by scanning its text for a marked character. Which controls
 * are scanned depends on the dialog code they answer and, for labels, on window class and style.
 */
#include "dialog/mnemonic.h"

#include <string>

#include "dialog/control_window.h"
#include "dialog/controls.h"
#include "dialog/dialog_focus.h"
#include "platform/dialog.h"
#include "platform/system.h"

namespace platform::dlg {
namespace {

bool IsClass(HWND control, const char* className) {
    char name[16];
    GetClassName(control, name, sizeof name);
    return lstrcmpi(name, className) == 0;
}

bool IsTextStatic(HWND control) {
    if (!IsClass(control, kStaticClass)) return false;
    DWORD style = DWORD(GetWindowLong(control, GWL_STYLE));
    if (style & SS_NOPREFIX) return false;
    DWORD kind = style & 0x0F;
    return kind == SS_LEFT || kind == SS_CENTER || kind == SS_RIGHT || kind == SS_SIMPLE || kind == SS_LEFTNOWORDWRAP;
}

}  // namespace

BYTE MnemonicOf(std::string_view text) {
    // Stops one short of the end, so a trailing '&' marks nothing and an empty text is never
    // indexed.
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] != '&') return AnsiUpperChar(BYTE(text[i + 1]));
        // Skips the second '&' too, so "A && &B" gives 'B'.
        ++i;  // "&&"
    }
    return 0;
}

BYTE MnemonicOfControl(HWND control) {
    LRESULT code = DialogCodeOf(control);
    // Group boxes are labels of the button class.
    bool label = (code & DLGC_STATIC) && (IsTextStatic(control) || IsClass(control, kButtonClass));
    // The condition is the whole `||`, which binds tighter than `?:`.
    return (code & DLGC_BUTTON) || label ? MnemonicOf(TextOf(control)) : 0;
}

bool IsLabel(HWND control) { return (DialogCodeOf(control) & DLGC_STATIC) != 0; }

}  // namespace platform::dlg
