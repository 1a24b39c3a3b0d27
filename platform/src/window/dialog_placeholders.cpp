// The dialog calls until the dialog manager exists: no dialog box or
// message box can be shown, the system menu has no items. The control
// look-ups work on any window.
#include "platform/dialog.h"
#include "window/window_object.h"

INT16 DialogBox(HINSTANCE, LPCSTR, HWND, DLGPROC) { return -1; }

BOOL EndDialog(HWND, INT16) { return FALSE; }

INT16 MessageBox(HWND, LPCSTR, LPCSTR, UINT) { return 0; }

HMENU GetSystemMenu(HWND, BOOL) { return HMENU(); }

INT16 EnableMenuItem(HMENU, UINT, UINT) { return -1; }

HWND GetDlgItem(HWND dialog, INT16 id) {
    platform::wm::Window* w = platform::wm::FindWindowRecord(dialog);
    if (!w) return HWND();
    for (HWND child : w->children) {
        platform::wm::Window* c = platform::wm::FindWindowRecord(child);
        if (c && c->id == static_cast<WORD>(id)) return child;
    }
    return HWND();
}

LRESULT SendDlgItemMessage(HWND dialog, INT16 id, UINT msg, WPARAM wParam, LPARAM lParam) {
    HWND item = GetDlgItem(dialog, id);
    return item ? SendMessage(item, msg, wParam, lParam) : 0;
}

INT16 GetDlgItemText(HWND dialog, INT16 id, LPSTR buffer, INT16 capacity) {
    if (buffer && capacity > 0) buffer[0] = '\0';
    HWND item = GetDlgItem(dialog, id);
    return item ? GetWindowText(item, buffer, capacity) : 0;
}

void SetDlgItemText(HWND dialog, INT16 id, LPCSTR text) {
    HWND item = GetDlgItem(dialog, id);
    if (item) SetWindowText(item, text);
}
