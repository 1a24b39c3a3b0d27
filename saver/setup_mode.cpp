#include "entry.h"
#include "platform/window.h"

BOOL RegisterSetupControls(HINSTANCE) { return 1; }

// Until dialogs can be shown, setup mode ends at once, as after a dialog that
// cannot be made.
WORD RunSetupDialog(HINSTANCE, WORD) {
    if (RegisterSetupControls(AppInstance)) SaverWindow = HWND();
    return 1;
}
