/*
 * Holds the storage behind the saver's string buffers and fills nine of them in one pass over a
 * local table of id, buffer and size. LoadString reads from the module in AppInstance, so that
 * handle has to be set before the call. SettingsSection has its storage here too but no row in the
 * table, so the pass leaves it alone.
 */
#include "string_buffers.h"

#include "entry.h"
#include "res/resources.h"

char PWProtectedKey[kPWProtectedKeySize];
char SettingsFile[kSettingsFileSize];
char PasswordSection[kPasswordSectionSize];
char PasswordKey[kPasswordKeySize];
char PasswordMismatchText[kPasswordMismatchTextSize];
char ChangePasswordCaption[kChangePasswordCaptionSize];
char OldPasswordWrongText[kOldPasswordWrongTextSize];
char SettingsSection[kSettingsSectionSize];
char NoHelpMemoryText[kNoHelpMemoryTextSize];
char HelpFileName[kHelpFileNameSize];

const char SaverCaption[] = "Quillomere Saver   ";

namespace {

// The program's resources are registered here, beside the string buffers, so
// that every program using them also links them and registers them before its
// entry runs.
const bool kResourcesRegistered = (RegisterSaverResources(), true);

struct StringSlot {
    UINT id;
    LPSTR buffer;
    // Size of the whole buffer, terminating null included: 13 leaves room for 12 characters. It
    // must match the array, or LoadString could write past its end.
    INT16 capacity;
};

}  // namespace

void LoadStringResources() {
    (void)kResourcesRegistered;
    const StringSlot slots[] = {
        {IDS_PWPROTECTED_KEY, PWProtectedKey, kPWProtectedKeySize},
        {IDS_SETTINGS_FILE, SettingsFile, kSettingsFileSize},
        {IDS_PASSWORD_SECTION, PasswordSection, kPasswordSectionSize},
        {IDS_PASSWORD_KEY, PasswordKey, kPasswordKeySize},
        {IDS_PASSWORD_MISMATCH, PasswordMismatchText, kPasswordMismatchTextSize},
        {IDS_CHANGE_PASSWORD_CAPTION, ChangePasswordCaption, kChangePasswordCaptionSize},
        {IDS_OLD_PASSWORD_WRONG, OldPasswordWrongText, kOldPasswordWrongTextSize},
        {IDS_HELP_FILE_NAME, HelpFileName, kHelpFileNameSize},
        {IDS_NO_HELP_MEMORY, NoHelpMemoryText, kNoHelpMemoryTextSize},
    };
    for (const StringSlot& slot : slots) LoadString(AppInstance, slot.id, slot.buffer, slot.capacity);
}
