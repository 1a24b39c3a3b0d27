#include "dialog/modal_loop.h"

#include "dialog/dialog_create.h"
#include "dialog/dialog_record.h"

namespace platform::dlg {
namespace {

bool Running(HWND dialog) {
    DialogRecord* record = FindDialogRecord(dialog);
    return record && !record->ended;
}

// A modal dialog is shown even when its template leaves it hidden: at the
// latest once the queue has nothing more for the moment.
void ShowWhenIdle(HWND dialog) {
    MSG peek;
    if (!IsWindowVisible(dialog) && !PeekMessage(&peek, HWND(), 0, 0, PM_NOREMOVE)) ShowWindow(dialog, SW_SHOWNORMAL);
}

// Takes and handles messages until the dialog ends or is destroyed. A
// WM_QUIT ends the dialog and is posted again for the loop outside.
void RunLoop(HWND dialog, INT16 filterCode) {
    while (Running(dialog)) {
        ShowWhenIdle(dialog);
        MSG msg;
        if (!GetMessage(&msg, HWND(), 0, 0)) {
            PostQuitMessage(static_cast<INT16>(msg.wParam));
            return;
        }
        if (CallMsgFilter(&msg, filterCode)) continue;
        if (!IsWindow(dialog) || !IsDialogMessage(dialog, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
}

HWND TopLevelOwner(HWND owner) {
    while (owner && (GetWindowLong(owner, GWL_STYLE) & WS_CHILD)) owner = GetParent(owner);
    return owner;
}

}  // namespace

INT16 RunModalDialog(HINSTANCE instance, const DialogTemplate& t, HWND owner, DLGPROC proc, LPARAM param,
                     INT16 filterCode) {
    owner = TopLevelOwner(owner);
    HWND dialog = CreateDialogWindow(instance, t, owner, proc, param);
    if (!dialog) return -1;
    bool disabledOwner = false;
    if (Running(dialog)) {
        disabledOwner = owner && IsWindowEnabled(owner);
        if (disabledOwner) EnableWindow(owner, FALSE);
        if (t.style & WS_VISIBLE) ShowWindow(dialog, SW_SHOWNORMAL);
        RunLoop(dialog, filterCode);
    }
    DialogRecord* record = FindDialogRecord(dialog);
    INT16 result = record && record->ended ? record->result : 0;
    // The owner is enabled before the dialog goes, so that activation
    // returns to it.
    if (disabledOwner && IsWindow(owner)) EnableWindow(owner, TRUE);
    if (IsWindow(dialog)) {
        ShowWindow(dialog, SW_HIDE);
        DestroyWindow(dialog);
    }
    return result;
}

}  // namespace platform::dlg

BOOL EndDialog(HWND dialog, INT16 result) {
    platform::dlg::DialogRecord* record = platform::dlg::FindDialogRecord(dialog);
    if (!record) return FALSE;
    record->ended = true;
    record->result = result;
    return TRUE;
}

INT16 DialogBoxParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC dialogProc, LPARAM param) {
    const auto* t = static_cast<const DialogTemplate*>(
        platform::FindNamedResource(instance, platform::ResourceType::Dialog, templateName));
    if (!t) return -1;
    return platform::dlg::RunModalDialog(instance, *t, owner, dialogProc, param, MSGF_DIALOGBOX);
}

INT16 DialogBox(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC dialogProc) {
    return DialogBoxParam(instance, templateName, owner, dialogProc, 0);
}
