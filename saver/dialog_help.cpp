/*
 * Recognises the registered help message and opens help; testing for 0 keeps WM_NULL from matching
 * after a failed registration.
 */
#include "dialog_help.h"

#include "entry.h"
#include "platform/dialog.h"
#include "platform/help.h"
#include "string_buffers.h"

bool IsHelpMessage(UINT msg) { return HelpMessage != 0 && msg == HelpMessage; }

void ShowDialogHelp(HWND dialog, DWORD context) {
    if (!WinHelp(dialog, HelpFileName, HELP_CONTEXT, context))
        MessageBox(HWND(), NoHelpMemoryText, SaverCaption, MB_OK);
}
