/*
 * Wraps a dialog procedure in an instance for one DialogBox call, which returns only once the
 * dialog has ended.
 */
#include "modal_dialog.h"

#include "entry.h"
#include "platform/dialog.h"
#include "platform/window.h"

INT16 RunModalDialog(HWND owner, UINT id, DLGPROC proc) {
    FARPROC instance = MakeProcInstance(AsFarProc(proc), AppInstance);
    if (!instance) return -1;
    INT16 result = DialogBox(AppInstance, MAKEINTRESOURCE(id), owner, FromFarProc<DLGPROC>(instance));
    FreeProcInstance(instance);
    return result;
}
