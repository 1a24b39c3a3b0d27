// Interim setup dialog procedure: it closes the dialog as soon as it opens.
// The real setup dialog replaces this file.
#include "setup_dialog.h"

#include "platform/dialog.h"
#include "platform/window.h"

extern "C" BOOL SCREENSAVERCONFIGUREDIALOG(HWND dialog, UINT msg, WPARAM, LPARAM) {
    if (msg != WM_INITDIALOG) return FALSE;
    EndDialog(dialog, 0);
    return TRUE;
}
