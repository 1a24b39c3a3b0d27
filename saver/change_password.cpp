/*
 * Runs the change-password dialog in one of two layouts, chosen by whether StoredPassword is empty
 * once WM_INITDIALOG has read it. Edit notices then switch rows and buttons on and off, and OK
 * encodes the typed texts, compares them and stores the new one before the dialog ends. The
 * control handles and the stored value are globals, so the code serves one such dialog at a time,
 * and InitChangeDialog must fill them before a command uses them.
 */
#include "change_password.h"

#include <initializer_list>

#include "entry.h"
#include "password_dialog_ids.h"
#include "password_encoding.h"
#include "platform/dialog.h"
#include "platform/help.h"
#include "platform/system.h"
#include "platform/window.h"
#include "string_buffers.h"

char StoredPassword[kStoredPasswordSize];
WORD HelpOpened;

namespace {

constexpr DWORD kHelpContext = 9000;

// Told when the new password could not be stored (no hash could be made, or
// control.ini could not be written); the dialog then stays open.
constexpr char kStoreFailedText[] =
    "The password could not be stored.\n\nCheck that the settings file can be written, and then try again.";

struct ChangeControls {
    HWND oldEdit, newEdit, retypeEdit, ok;
    HWND oldLabel, newLabel, retypeLabel;
};
ChangeControls Controls;

bool StoredPasswordSet() { return StoredPassword[0] != '\0'; }

// Reads an edit of the dialog (at most 20 characters).
void ReadEdit(HWND dialog, INT16 id, char (&text)[kPasswordBufferSize]) {
    GetDlgItemText(dialog, id, text, kPasswordBufferSize);
}

bool EditHoldsText(HWND dialog, INT16 id) {
    char text[kPasswordBufferSize];
    ReadEdit(dialog, id, text);
    return text[0] != '\0';
}

void EnableNewRows(BOOL enable) {
    EnableWindow(Controls.newEdit, enable);
    EnableWindow(Controls.newLabel, enable);
    EnableWindow(Controls.retypeEdit, enable);
    EnableWindow(Controls.retypeLabel, enable);
}

// In the set layout Enter means Cancel, and OK is disabled, until the New
// edit holds text.
void FollowNewEdit(HWND dialog, bool holdsText) {
    SendMessage(dialog, DM_SETDEFID, holdsText ? IDOK : IDCANCEL, 0);
    EnableWindow(Controls.ok, holdsText);
}

BOOL InitChangeDialog(HWND dialog) {
    Controls.oldEdit = GetDlgItem(dialog, IDC_OLD_EDIT);
    Controls.newEdit = GetDlgItem(dialog, IDC_NEW_EDIT);
    Controls.retypeEdit = GetDlgItem(dialog, IDC_RETYPE_EDIT);
    Controls.ok = GetDlgItem(dialog, IDOK);
    Controls.oldLabel = GetDlgItem(dialog, IDC_OLD_LABEL);
    Controls.newLabel = GetDlgItem(dialog, IDC_NEW_LABEL);
    Controls.retypeLabel = GetDlgItem(dialog, IDC_RETYPE_LABEL);
    for (HWND edit : {Controls.oldEdit, Controls.newEdit, Controls.retypeEdit}) {
        PostMessage(edit, EM_LIMITTEXT, kPasswordMaxLength, 0);
    }
    // Must come before the layout is chosen, because StoredPasswordSet looks only at the first
    // byte of this buffer.
    ReadStoredPassword(StoredPassword);
    if (StoredPasswordSet()) {
        EnableNewRows(FALSE);
        SetFocus(Controls.oldEdit);
    } else {
        EnableWindow(Controls.oldEdit, FALSE);
        EnableWindow(Controls.oldLabel, FALSE);
        // Puts Enter and OK in step with the still empty New edit, without waiting for a first
        // edit notice.
        FollowNewEdit(dialog, false);
        SetFocus(Controls.newEdit);
    }
    return FALSE;  // the focus has been placed
}

void QuitHelpIfOpened(HWND dialog) {
    if (HelpOpened) WinHelp(dialog, HelpFileName, HELP_QUIT, 0);
}

// Emptying an edit raises its change notice, which comes back through ChangeCommand: once the Old
// edit is emptied, the New and Retype rows are disabled again. The focus is set last, when those
// states have settled.
void RefuseChange(HWND dialog, LPCSTR text, std::initializer_list<INT16> emptied, INT16 focus) {
    MessageBox(dialog, text, ChangePasswordCaption, MB_OK | MB_ICONSTOP);
    for (INT16 id : emptied) SetDlgItemText(dialog, id, "");
    SetFocus(GetDlgItem(dialog, focus));
}

BOOL ConfirmChange(HWND dialog) {
    char oldText[kPasswordBufferSize];
    ReadEdit(dialog, IDC_OLD_EDIT, oldText);
    // Encodes in place, so from here on oldText is comparable with StoredPassword, which holds the
    // encoded form.
    EncodePassword(oldText);
    char newText[kPasswordBufferSize];
    char retypeText[kPasswordBufferSize];
    ReadEdit(dialog, IDC_NEW_EDIT, newText);
    ReadEdit(dialog, IDC_RETYPE_EDIT, retypeText);
    // With no stored password there is nothing to compare, and the disabled Old edit is ignored.
    if (StoredPasswordSet() && !EncodedPasswordMatches(oldText, StoredPassword)) {
        RefuseChange(dialog, OldPasswordWrongText, {IDC_NEW_EDIT, IDC_RETYPE_EDIT, IDC_OLD_EDIT}, IDC_OLD_EDIT);
        return FALSE;
    }
    // The plain texts are compared, ignoring letter case, before newText is encoded. Two empty
    // edits are equal too, so in the change layout an empty text goes on to be encoded and stored.
    if (lstrcmpi(newText, retypeText) != 0) {
        RefuseChange(dialog, PasswordMismatchText, {IDC_NEW_EDIT, IDC_RETYPE_EDIT}, IDC_NEW_EDIT);
        return FALSE;
    }
    EncodePassword(newText);
    // The dialog ends only once the password is stored: a failure is told and
    // the dialog stays as it was.
    if (!StoreEncodedPassword(newText)) {
        MessageBox(dialog, kStoreFailedText, ChangePasswordCaption, MB_OK | MB_ICONSTOP);
        return FALSE;
    }
    // EndDialog only marks the dialog as ending; the window lives until this procedure returns, so
    // its handle still serves the help call.
    EndDialog(dialog, 1);
    QuitHelpIfOpened(dialog);
    return TRUE;
}

// Only the control id is looked at, not the kind of notice, so a focus change re-reads an edit
// just as a text change does. That is harmless because the same text gives the same states.
BOOL ChangeCommand(HWND dialog, WPARAM id) {
    switch (INT16(id)) {
        case IDC_OLD_EDIT:
            EnableNewRows(EditHoldsText(dialog, IDC_OLD_EDIT));
            return FALSE;
        case IDC_NEW_EDIT: {
            bool holdsText = EditHoldsText(dialog, IDC_NEW_EDIT);
            // In the change layout OK is enabled whatever the New edit holds; only the set layout
            // ties it to the text.
            if (StoredPasswordSet()) {
                EnableWindow(Controls.ok, TRUE);
            } else {
                FollowNewEdit(dialog, holdsText);
            }
            return FALSE;
        }
        case IDOK:
            return ConfirmChange(dialog);
        case IDCANCEL:
            EndDialog(dialog, 0);
            QuitHelpIfOpened(dialog);
            return FALSE;
        default:
            return FALSE;
    }
}

BOOL OpenHelp(HWND dialog) {
    HelpOpened = WinHelp(dialog, HelpFileName, HELP_CONTEXT, kHelpContext);
    if (!HelpOpened) MessageBox(dialog, NoHelpMemoryText, SaverCaption, MB_OK);
    return FALSE;
}

}  // namespace

extern "C" BOOL DLGCHANGEPASSWORD(HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
    if (msg == WM_INITDIALOG) return InitChangeDialog(dialog);
    if (msg == WM_COMMAND) return ChangeCommand(dialog, wParam);
    // HelpMessage is 0 when registration failed, and 0 is also WM_NULL; without the first test a
    // WM_NULL would open help.
    if (HelpMessage && msg == HelpMessage) return OpenHelp(dialog);
    return FALSE;
}
