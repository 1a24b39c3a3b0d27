// Making a dialog from its template: the window, its font, its controls and
// WM_INITDIALOG.
#pragma once

#include "platform/dialog.h"
#include "platform/resource.h"

namespace platform::dlg {

// The dialog, hidden, with its controls made and WM_INITDIALOG answered
// (which may have shown it or ended it); 0 when it or a control could not be
// made.
HWND CreateDialogWindow(HINSTANCE instance, const DialogTemplate& dialog, HWND owner, DLGPROC proc, LPARAM param);

}  // namespace platform::dlg
