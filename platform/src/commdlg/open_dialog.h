// The open-file dialog's procedure: it shows the directories and files,
// follows the lists, the filters and the roots, and on OK hands the choice
// over or explains why it refuses it.
#pragma once

#include "commdlg/open_dialog_state.h"

namespace platform::commdlg {

// WM_INITDIALOG's lParam is the OpenDialog, which outlives the dialog.
BOOL OpenDialogProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

}  // namespace platform::commdlg
