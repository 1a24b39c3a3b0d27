// Running one of the program's dialogs modally from a dialog procedure.
#pragma once

#include "platform/types.h"

// Runs dialog `id` of AppInstance, owned by `owner`, through a callable
// instance of `proc` made for the call and freed at once. The dialog's
// result; -1 when the instance or the dialog cannot be made.
INT16 RunModalDialog(HWND owner, UINT id, DLGPROC proc);
