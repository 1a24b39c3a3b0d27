// What the dialog manager keeps for each dialog beside its window.
#pragma once

#include "platform/dialog.h"

namespace platform::dlg {

// Pixels per 4 horizontal and per 8 vertical dialog units.
struct BaseUnits {
    int x = 0;
    int y = 0;
};

struct DialogRecord {
    DLGPROC proc = nullptr;
    HFONT font;  // 0: the system font
    bool ownsFont = false;
    BaseUnits units;
    WORD defaultId = 0;  // the button Enter presses when no push button has the focus; 0 none
    HWND savedFocus;     // the control that had the focus when the dialog was last active
    bool ended = false;
    INT16 result = 0;
};

// The record of a dialog window, or nullptr for any other window.
DialogRecord* FindDialogRecord(HWND dialog);
DialogRecord& MakeDialogRecord(HWND dialog);
// Forgets the record and deletes the font it owns.
void DropDialogRecord(HWND dialog);

}  // namespace platform::dlg
