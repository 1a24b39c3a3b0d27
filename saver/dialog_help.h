// The answer of the program's dialogs to HelpMessage, which the F1 hook posts.
#pragma once

#include "platform/types.h"

// Help contexts of the dialogs.
inline constexpr DWORD kHelpContextSetup = 100;
inline constexpr DWORD kHelpContextParameters = 101;

// Whether `msg` is the registered help message (never when registering it failed).
bool IsHelpMessage(UINT msg);

// Asks the help viewer for `context` of HelpFileName; when it cannot start,
// says so in a message box without owner (NoHelpMemoryText, SaverCaption).
void ShowDialogHelp(HWND dialog, DWORD context);
