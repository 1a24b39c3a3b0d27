// The calls on a dialog's controls by id: handles, texts, numbers and checks,
// and the dialog's units.
#include <string>

#include "dialog/dialog_int.h"
#include "dialog/dialog_record.h"
#include "dialog/dialog_units.h"
#include "platform/dialog.h"
#include "platform/system.h"
#include "window/window_object.h"

// Searches direct children only, in the order of the window's list, so the first of several with
// the same id is found. Ids compare as unsigned words: -1 matches 0xFFFF.
HWND GetDlgItem(HWND dialog, INT16 id) {
    platform::wm::Window* w = platform::wm::FindWindowRecord(dialog);
    if (!w) return HWND();
    for (HWND child : w->children) {
        platform::wm::Window* c = platform::wm::FindWindowRecord(child);
        if (c && c->id == static_cast<WORD>(id)) return child;
    }
    return HWND();
}

INT16 GetDlgCtrlID(HWND control) { return static_cast<INT16>(GetWindowWord(control, GWW_ID)); }

LRESULT SendDlgItemMessage(HWND dialog, INT16 id, UINT msg, WPARAM wParam, LPARAM lParam) {
    HWND item = GetDlgItem(dialog, id);
    // A missing control gives 0, which a caller cannot tell from a control that answered 0.
    return item ? SendMessage(item, msg, wParam, lParam) : 0;
}

INT16 GetDlgItemText(HWND dialog, INT16 id, LPSTR buffer, INT16 capacity) {
    // Emptied first, so that a missing control leaves an empty string and not the buffer's old
    // contents.
    if (buffer && capacity > 0) buffer[0] = '\0';
    HWND item = GetDlgItem(dialog, id);
    return item ? GetWindowText(item, buffer, capacity) : 0;
}

void SetDlgItemText(HWND dialog, INT16 id, LPCSTR text) {
    HWND item = GetDlgItem(dialog, id);
    if (item) SetWindowText(item, text);
}

void SetDlgItemInt(HWND dialog, INT16 id, UINT value, BOOL isSigned) {
    char text[8];
    wsprintf(text, isSigned ? "%d" : "%u", value);
    SetDlgItemText(dialog, id, text);
}

UINT GetDlgItemInt(HWND dialog, INT16 id, BOOL* translated, BOOL isSigned) {
    // Cleared before the lookup so that a missing control also counts as not translated; the
    // returned 0 alone does not tell a failure from a real zero.
    if (translated) *translated = FALSE;
    HWND item = GetDlgItem(dialog, id);
    if (!item) return 0;
    std::string text(std::size_t(GetWindowTextLength(item)) + 1, '\0');
    text.resize(std::size_t(GetWindowText(item, text.data(), INT16(text.size()))));
    platform::dlg::ReadNumber number = platform::dlg::ParseDialogInt(text, isSigned != FALSE);
    if (translated) *translated = number.translated ? TRUE : FALSE;
    return number.value;
}

void CheckDlgButton(HWND dialog, INT16 id, UINT check) { SendDlgItemMessage(dialog, id, BM_SETCHECK, check, 0); }

UINT IsDlgButtonChecked(HWND dialog, INT16 id) {
    return static_cast<UINT>(SendDlgItemMessage(dialog, id, BM_GETCHECK, 0, 0));
}

void CheckRadioButton(HWND dialog, INT16 firstId, INT16 lastId, INT16 checkId) {
    for (INT16 id = firstId; id <= lastId && id >= firstId; ++id) {
        // Ids without a control are skipped, and a `checkId` outside the range clears every button
        // in it.
        if (HWND item = GetDlgItem(dialog, id)) SendMessage(item, BM_SETCHECK, id == checkId ? 1 : 0, 0);
        // Leaves before the increment, since a `lastId` of 32767 has no next INT16 value and the
        // loop's test could not end it.
        if (id == lastId) break;
    }
}

void MapDialogRect(HWND dialog, RECT* rect) {
    platform::dlg::DialogRecord* record = platform::dlg::FindDialogRecord(dialog);
    if (!rect || !record) return;
    const platform::dlg::BaseUnits& units = record->units;
    // A horizontal unit is a quarter of the base width and a vertical one an eighth of the base
    // height: with units of 8 by 16, 10 becomes 20 either way.
    rect->left = MulDiv(rect->left, INT16(units.x), 4);
    rect->right = MulDiv(rect->right, INT16(units.x), 4);
    rect->top = MulDiv(rect->top, INT16(units.y), 8);
    rect->bottom = MulDiv(rect->bottom, INT16(units.y), 8);
}

LONG GetDialogBaseUnits() {
    // The null font stands for the system font, so the result does not depend on any dialog;
    // MapDialogRect uses the dialog's own units instead.
    platform::dlg::BaseUnits units = platform::dlg::BaseUnitsOf(HFONT());
    return static_cast<LONG>(MAKELONG(WORD(units.x), WORD(units.y)));
}
