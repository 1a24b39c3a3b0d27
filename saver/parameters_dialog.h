// The additional parameters dialog (102): the pause, the image changes, the
// step and the picture box of SaverSettings. Its OK checks the five numbers
// and writes its seven keys at once, whatever the setup dialog does later.
#pragma once

#include "platform/types.h"

BOOL ParametersDialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
