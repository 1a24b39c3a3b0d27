// The saver's string buffers, filled from its string table, and its caption.
#pragma once

#include <cstddef>

#include "platform/resource.h"
#include "platform/types.h"

inline constexpr UINT kPWProtectedKeySize = 22;
inline constexpr UINT kSettingsFileSize = 13;
inline constexpr UINT kPasswordSectionSize = 22;
inline constexpr UINT kPasswordKeySize = 16;
inline constexpr UINT kPasswordMismatchTextSize = 255;
inline constexpr UINT kChangePasswordCaptionSize = 30;
inline constexpr UINT kOldPasswordWrongTextSize = 255;
inline constexpr UINT kSettingsSectionSize = 40;
inline constexpr UINT kNoHelpMemoryTextSize = 255;
inline constexpr UINT kHelpFileNameSize = 13;

// String resource ids.
inline constexpr UINT IDS_PWPROTECTED_KEY = 1000;
inline constexpr UINT IDS_SETTINGS_FILE = 1001;
inline constexpr UINT IDS_PASSWORD_SECTION = 1002;
inline constexpr UINT IDS_PASSWORD_KEY = 1003;
inline constexpr UINT IDS_PASSWORD_MISMATCH = 1004;
inline constexpr UINT IDS_CHANGE_PASSWORD_CAPTION = 1005;
inline constexpr UINT IDS_OLD_PASSWORD_WRONG = 1006;
inline constexpr UINT IDS_SETTINGS_SECTION = 1007;
inline constexpr UINT IDS_NO_HELP_MEMORY = 1008;
inline constexpr UINT IDS_HELP_FILE_NAME = 1009;

extern char PWProtectedKey[kPWProtectedKeySize];
extern char SettingsFile[kSettingsFileSize];
extern char PasswordSection[kPasswordSectionSize];
extern char PasswordKey[kPasswordKeySize];
extern char PasswordMismatchText[kPasswordMismatchTextSize];
extern char ChangePasswordCaption[kChangePasswordCaptionSize];
extern char OldPasswordWrongText[kOldPasswordWrongTextSize];
// Loaded by the entry at start (string 1007), not by LoadStringResources.
extern char SettingsSection[kSettingsSectionSize];
extern char NoHelpMemoryText[kNoHelpMemoryTextSize];
// The string table has no string 1009, so this stays empty.
extern char HelpFileName[kHelpFileNameSize];

extern const char SaverCaption[];  // "Quillomere Saver   ", three trailing blanks

// The program's string table (saver/res/string_table.cpp), registered with
// the platform before the program starts.
extern const platform::StringResource SaverStringTable[];
extern const std::size_t SaverStringCount;

// Loads strings 1000 to 1006, 1009 and 1008, in that order, from the program's
// module. A missing string leaves its buffer empty.
void LoadStringResources();
