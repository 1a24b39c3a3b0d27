#include "password_lock.h"

#include "password_dialog_ids.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/window.h"
#include "string_buffers.h"

namespace {

bool LockIsOn() { return GetPrivateProfileInt(SettingsSection, PWProtectedKey, 0, SettingsFile) != 0; }

}  // namespace

WORD CheckPasswordToEnd(HWND owner) {
    HINSTANCE instance(GetWindowWord(owner, GWW_HINSTANCE));
    // Read afresh at every attempt, so a change made in setup applies at once.
    if (!LockIsOn()) return 1;
    FARPROC promptProc = MakeProcInstance(AsFarProc(DLGGETPASSWORD), instance);
    if (!promptProc) return 0;
    INT16 result = DialogBox(instance, MAKEINTRESOURCE(IDD_GET_PASSWORD), owner, FromFarProc<DLGPROC>(promptProc));
    FreeProcInstance(promptProc);
    // Only an accepted password ends the saver; a prompt that could not be
    // made (-1) refuses like a wrong one.
    return result == 1 ? 1 : 0;
}
