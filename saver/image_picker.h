// The image picker behind the setup dialog's "&Image": the platform's
// open-file dialog for JPEG files.
#pragma once

#include "platform/types.h"

// Shows the picker, starting in "Current Directory" (the Windows directory
// when none is stored, which then becomes "Current Directory" even when the
// user cancels). When a file is picked, its name, its directory and its path
// go into the settings record (nothing is written to control.ini) and the
// result is 1; 0 after Cancel or a failure, and for a name that control.ini
// could not hold as it is (said in a message box owned by `dialog`).
WORD ChooseImageFile(HWND dialog);
