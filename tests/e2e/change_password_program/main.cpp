// A small program for the end-to-end tests of the change-password dialog: it
// starts the saver's program services (strings, help message, F1 hook), runs
// dialog 2000 without an owner and exits with the dialog's result (1 stored,
// 0 cancelled).
#include "change_password.h"
#include "entry.h"
#include "password_dialog_ids.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "platform/winmain.h"
#include "string_buffers.h"

const ProgramIdentity kProgramIdentity = {"change_password", "qjpeg"};

int WinMain(HINSTANCE instance, HINSTANCE, LPSTR, INT16) {
    StartProgramServices(instance);
    LoadStringResources();
    FARPROC dialogProc = MakeProcInstance(AsFarProc(DLGCHANGEPASSWORD), instance);
    INT16 result = DialogBox(instance, MAKEINTRESOURCE(IDD_CHANGE_PASSWORD), HWND(), FromFarProc<DLGPROC>(dialogProc));
    FreeProcInstance(dialogProc);
    EndProgramServices();
    return result;
}
