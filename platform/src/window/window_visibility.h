// Showing and hiding windows, and what comes back into view.
#pragma once

#include "platform/types.h"

namespace platform::wm {

// Takes a window off the screen: the windows below get update regions for
// what comes back into view, activation and focus move on.
void HideWindow(HWND hwnd);

// Puts a hidden window on the screen with an update region over all of it.
void ShowHiddenWindow(HWND hwnd);

}  // namespace platform::wm
