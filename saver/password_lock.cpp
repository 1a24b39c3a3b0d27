#include "password_lock.h"

#include "entry.h"
#include "platform/profile.h"
#include "platform/window.h"
#include "strings.h"

namespace {

bool LockIsOn() { return GetPrivateProfileInt(SettingsSection, PWProtectedKey, 0, SettingsFile) != 0; }

}  // namespace

// Until dialogs can be shown, a protected saver refuses every end, as after
// a prompt that cannot be made.
WORD CheckPasswordToEnd(HWND) { return LockIsOn() ? 0 : 1; }
