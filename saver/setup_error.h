// The setup dialogs' reports to the user: message boxes owned by the dialog,
// under the caption "Setup Error" with the exclamation icon and OK.
#pragma once

#include "platform/types.h"

void ShowSetupError(HWND dialog, LPCSTR text);

// The dialog's OK could not store its keys in control.ini (the file or its
// folder cannot be written, or the file is too large to be used): said so
// with the folder's name, so that the user knows that nothing was kept.
void ShowSettingsNotSaved(HWND dialog);
