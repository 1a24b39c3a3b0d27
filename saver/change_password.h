// The change-password dialog (dialog 2000): sets, changes or clears the
// stored password, writing it at once at OK.
#pragma once

#include "password_store.h"
#include "platform/types.h"

// The stored value read when the dialog opened; empty when no password was
// stored (the set layout), else the change layout.
extern char StoredPassword[kStoredPasswordSize];
// The result of the last help request from the dialog; while set, closing
// the dialog asks the help system to quit.
extern WORD HelpOpened;

extern "C" BOOL DLGCHANGEPASSWORD(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
