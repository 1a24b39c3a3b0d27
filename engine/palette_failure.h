// The message box that tells a palette could not be made for a DIB.
#pragma once

#include "platform/types.h"

namespace quillom {

// "Can't create palette" under "Error", stop icon and OK, owned by `window`.
void ShowPaletteFailure(HWND window);

}  // namespace quillom
