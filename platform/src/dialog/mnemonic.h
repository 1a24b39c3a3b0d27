// Mnemonics: the character after a single '&' of a control's text.
#pragma once

#include <string_view>

#include "platform/types.h"

namespace platform::dlg {

// The upper-case mnemonic of a text ("&&" is a plain ampersand), 0 for none.
BYTE MnemonicOf(std::string_view text);

// The control's mnemonic: buttons and text statics (without SS_NOPREFIX)
// have one; 0 for every other control.
BYTE MnemonicOfControl(HWND control);

// Whether the control is a label: its mnemonic moves the focus on to the
// next tab stop instead of pressing it.
bool IsLabel(HWND control);

}  // namespace platform::dlg
