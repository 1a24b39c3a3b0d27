// What a drop-down list combo box keeps between messages.
#pragma once

#include "platform/types.h"

namespace platform::dlg {

struct ComboBoxState {
    HWND list;  // the drop-down list, a popup LISTBOX that tells this combo box
    HFONT font;
    int listHeight = 0;  // the height it was made with, less the field's
    bool dropped = false;
    bool focused = false;
    int choiceBeforeDrop = -1;  // what closing the list unchanged goes back to
};

// The field's height for a font: the text's and a margin around it.
int ComboFieldHeight(HWND hwnd, HFONT font);

// The chosen item's text in the field, and the arrow button beside it.
void PaintComboBox(HWND hwnd, const ComboBoxState& s);

}  // namespace platform::dlg
