/*
 * Defines the string buffers and the caption with a loader that does nothing: the buffers start
 * zeroed and stay empty strings until other code fills them.
 */
#include "strings.h"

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

void LoadStringResources() {}
