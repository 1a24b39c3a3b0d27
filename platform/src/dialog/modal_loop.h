// Running a dialog modally: its owner disabled, its own message loop with the
// message filter, and activation back on the owner at the end.
#pragma once

#include "platform/dialog.h"
#include "platform/resource.h"

namespace platform::dlg {

// Makes the dialog of `dialog` and runs it until EndDialog; the value given
// to EndDialog, -1 when it cannot be made. Every message the loop takes goes
// to the WH_MSGFILTER hooks with `filterCode` first.
INT16 RunModalDialog(HINSTANCE instance, const DialogTemplate& dialog, HWND owner, DLGPROC proc, LPARAM param,
                     INT16 filterCode);

}  // namespace platform::dlg
