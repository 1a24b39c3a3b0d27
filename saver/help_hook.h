// The message-filter hook that turns F1 in any dialog of the program into
// HelpMessage, posted to the dialog that holds the focus.
#pragma once

#include "platform/types.h"

// Installed with SetWindowsHook(WH_MSGFILTER). `message` points to the MSG
// that the modal loop is about to handle. Returns nonzero when it consumed
// the message.
extern "C" LRESULT HELPMESSAGEFILTERHOOKFUNCTION(INT16 code, WPARAM wParam, LPARAM message);
