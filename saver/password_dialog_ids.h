// Resource and control ids of the password dialogs.
#pragma once

#include "platform/types.h"

// Registers templates 2000 to 2002 with the program's module
// (saver/res/password_dialogs.cpp).
void RegisterPasswordDialogs();

// Dialog templates.
inline constexpr UINT IDD_CHANGE_PASSWORD = 2000;
inline constexpr UINT IDD_GET_PASSWORD = 2001;
inline constexpr UINT IDD_INVALID_PASSWORD = 2002;

// The icon static of the prompt and of the incorrect-password box.
inline constexpr INT16 IDC_LOCK_ICON = 108;

// The prompt: its label and its edit.
inline constexpr INT16 IDC_PROMPT_LABEL = 103;
inline constexpr INT16 IDC_PROMPT_EDIT = 107;

// The change-password dialog: labels and edits of its three rows.
inline constexpr INT16 IDC_OLD_LABEL = 100;
inline constexpr INT16 IDC_NEW_LABEL = 101;
inline constexpr INT16 IDC_RETYPE_LABEL = 102;
inline constexpr INT16 IDC_OLD_EDIT = 104;
inline constexpr INT16 IDC_NEW_EDIT = 105;
inline constexpr INT16 IDC_RETYPE_EDIT = 106;
