// The password prompt (DLGGETPASSWORD) and the incorrect-password box
// (DLGINVALIDPASSWORD). Both hold on to the active state, so that the saver
// cannot be left past them, and swallow the system commands that would
// switch to another window.
#include "password_dialog_ids.h"
#include "password_encoding.h"
#include "password_lock.h"
#include "password_store.h"
#include "platform/dialog.h"
#include "platform/system.h"
#include "platform/window.h"
#include "string_buffers.h"

WORD InvalidBoxOpen;
WORD InvalidBoxDismissed;

namespace {

void ShowSystemIcon(HWND dialog, LPCSTR icon) {
    SendDlgItemMessage(dialog, IDC_LOCK_ICON, STM_SETICON, LoadIcon(HINSTANCE(), icon).value, 0);
}

// Centres the dialog on the screen, keeping its size, without repainting.
void CentreOnScreen(HWND dialog) {
    RECT r;
    GetWindowRect(dialog, &r);
    INT16 left = INT16(GetSystemMetrics(SM_CXSCREEN) / 2 + (r.left - r.right) / 2);
    INT16 top = INT16(GetSystemMetrics(SM_CYSCREEN) / 2 + (r.top - r.bottom) / 2);
    MoveWindow(dialog, left, top, INT16(r.right - r.left), INT16(r.bottom - r.top), FALSE);
}

BOOL InitPrompt(HWND dialog) {
    ShowSystemIcon(dialog, IDI_EXCLAMATION);
    SetWindowText(dialog, SaverCaption);
    CentreOnScreen(dialog);
    PostMessage(GetDlgItem(dialog, IDC_PROMPT_EDIT), EM_LIMITTEXT, kPasswordMaxLength, 0);
    ShowWindow(dialog, SW_SHOWNORMAL);
    EnableMenuItem(GetSystemMenu(dialog, FALSE), UINT(SC_CLOSE), MF_BYCOMMAND | MF_GRAYED);
    return TRUE;  // the focus goes to the first tab stop, the edit
}

bool TypedPasswordMatches(HWND dialog) {
    char typed[kPasswordBufferSize];
    GetDlgItemText(dialog, IDC_PROMPT_EDIT, typed, kPasswordBufferSize);
    char stored[kStoredPasswordSize];
    ReadStoredPassword(stored);
    EncodePassword(typed);
    return EncodedPasswordMatches(typed, stored);
}

void ShowInvalidBox(HWND prompt) {
    HINSTANCE instance(GetWindowWord(prompt, GWW_HINSTANCE));
    InvalidBoxOpen = 1;
    FARPROC boxProc = MakeProcInstance(AsFarProc(DLGINVALIDPASSWORD), instance);
    if (boxProc) {
        DialogBox(instance, MAKEINTRESOURCE(IDD_INVALID_PASSWORD), prompt, FromFarProc<DLGPROC>(boxProc));
        FreeProcInstance(boxProc);
    }
    InvalidBoxOpen = 0;
}

// Ends the prompt with 0, its system menu back to the default.
void RefusePrompt(HWND dialog) {
    GetSystemMenu(dialog, TRUE);
    EndDialog(dialog, 0);
}

BOOL PromptCommand(HWND dialog, WPARAM id) {
    if (id == WPARAM(IDOK)) {
        if (TypedPasswordMatches(dialog)) {
            EndDialog(dialog, 1);
            return TRUE;
        }
        ShowInvalidBox(dialog);
        RefusePrompt(dialog);
    } else if (id == WPARAM(IDCANCEL)) {
        RefusePrompt(dialog);
    }
    return FALSE;
}

BOOL PromptSystemCommand(WPARAM command) {
    if (command == SC_NEXTWINDOW || command == SC_PREVWINDOW) return InvalidBoxOpen ? FALSE : TRUE;
    return command == SC_CLOSE || command == SC_TASKLIST || command == SC_HOTKEY;
}

BOOL InitInvalidBox(HWND dialog) {
    InvalidBoxDismissed = 0;
    ShowSystemIcon(dialog, IDI_HAND);
    ShowWindow(dialog, SW_SHOWNORMAL);
    SetWindowText(dialog, SaverCaption);
    return TRUE;
}

BOOL InvalidBoxSystemCommand(WPARAM command) {
    return command == SC_NEXTWINDOW || command == SC_PREVWINDOW || command == SC_TASKLIST || command == SC_HOTKEY;
}

}  // namespace

extern "C" BOOL DLGGETPASSWORD(HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
    switch (msg) {
        case WM_INITDIALOG:
            return InitPrompt(dialog);
        case WM_ACTIVATE:
        case WM_ACTIVATEAPP:
        case WM_NCACTIVATE:
            // Losing activation is reported as handled, so the prompt stays
            // active, unless the incorrect-password box takes it.
            return wParam == 0 && !InvalidBoxOpen;
        case WM_COMMAND:
            return PromptCommand(dialog, wParam);
        case WM_SYSCOMMAND:
            return PromptSystemCommand(wParam);
        default:
            return FALSE;
    }
}

extern "C" BOOL DLGINVALIDPASSWORD(HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
    switch (msg) {
        case WM_INITDIALOG:
            return InitInvalidBox(dialog);
        case WM_COMMAND:
            InvalidBoxDismissed = 1;
            EndDialog(dialog, 1);
            return TRUE;
        case WM_NCACTIVATE:
            return wParam == 0 && !InvalidBoxDismissed;
        case WM_SYSCOMMAND:
            return InvalidBoxSystemCommand(wParam);
        default:
            return FALSE;
    }
}
