// The setup dialog's procedure (dialog 2003).
#pragma once

#include "platform/types.h"

extern "C" BOOL SCREENSAVERCONFIGUREDIALOG(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
