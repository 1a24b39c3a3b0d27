/*
 * Runs the setup dialog modally and returns 0 only when no procedure instance could be made for
 * it.
 */
#include "entry.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "res/resource_ids.h"
#include "setup_dialog.h"

BOOL RegisterSetupControls(HINSTANCE) { return 1; }

WORD RunSetupDialog(HINSTANCE instance, WORD ownedByActiveWindow) {
    FARPROC dialogProc = MakeProcInstance(AsFarProc(SCREENSAVERCONFIGUREDIALOG), instance);
    if (!dialogProc) return 0;
    HWND owner = ownedByActiveWindow ? GetActiveWindow() : HWND();
    if (RegisterSetupControls(instance)) {
        SaverWindow = HWND();
        // The dialog's result is not used: setup ends with 1 however it closed.
        DialogBox(instance, MAKEINTRESOURCE(IDD_SETUP), owner, FromFarProc<DLGPROC>(dialogProc));
    }
    // DialogBox returns once the dialog is gone, so nothing calls the instance any more.
    FreeProcInstance(dialogProc);
    return 1;
}
