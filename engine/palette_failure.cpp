/*
 * Blocks the caller in a modal box until the user answers.
 */
#include "palette_failure.h"

#include "platform/dialog.h"

namespace quillom {

void ShowPaletteFailure(HWND window) {
    MessageBox(window, "Can't create palette", "Error", MB_ICONSTOP | MB_OK);  // style 0x10
}

}  // namespace quillom
