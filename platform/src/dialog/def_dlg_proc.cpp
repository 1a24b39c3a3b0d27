// DefDlgProc: the dialog procedure first, then the default dialog handling.
// A procedure that answers TRUE has handled the message; the window's result
// is then what it set with SetWindowLong(DWL_MSGRESULT), 0 unless set, except
// for the messages whose answer is the procedure's own result.
#include "dialog/dialog_focus.h"
#include "dialog/dialog_record.h"
#include "platform/dialog.h"
#include "platform/gdi.h"

namespace platform::dlg {
namespace {

bool AnswersWithProcResult(UINT msg) { return msg == WM_INITDIALOG; }

LRESULT EraseBackground(HWND dialog, HDC hdc) {
    RECT client;
    GetClientRect(dialog, &client);
    FillRect(hdc, &client, HBRUSH(GetStockObject(WHITE_BRUSH)));
    return TRUE;
}

// The close command means Cancel, unless the Cancel button is disabled.
void Close(HWND dialog) {
    HWND cancel = GetDlgItem(dialog, IDCANCEL);
    if (cancel && !IsWindowEnabled(cancel)) return;
    PostMessage(dialog, WM_COMMAND, WPARAM(IDCANCEL), MAKELPARAM(cancel.value, BN_CLICKED));
}

LRESULT DefaultId(HWND dialog) {
    DialogRecord* record = FindDialogRecord(dialog);
    return record && record->defaultId ? LRESULT(MAKELONG(record->defaultId, DC_HASDEFID)) : 0;
}

LRESULT FontOf(HWND dialog) {
    DialogRecord* record = FindDialogRecord(dialog);
    return record ? record->font.value : 0;
}

LRESULT DefaultHandling(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_ERASEBKGND:
            return EraseBackground(dialog, HDC(wParam));
        case WM_ACTIVATE:
            if (wParam == WA_INACTIVE) {
                SaveDialogFocus(dialog);
            } else {
                RestoreDialogFocus(dialog);
            }
            return 0;
        case WM_SETFOCUS:
            RestoreDialogFocus(dialog);
            return 0;
        case WM_CLOSE:
            Close(dialog);
            return 0;
        case WM_NCDESTROY:
            DropDialogRecord(dialog);
            return 0;
        case DM_GETDEFID:
            return DefaultId(dialog);
        case DM_SETDEFID:
            SetDefaultId(dialog, wParam);
            return TRUE;
        case WM_NEXTDLGCTL:
            NextDialogControl(dialog, wParam, LOWORD(DWORD(lParam)) != 0);
            return 0;
        case WM_GETFONT:
            return FontOf(dialog);
        default:
            return DefWindowProc(dialog, msg, wParam, lParam);
    }
}

}  // namespace
}  // namespace platform::dlg

LRESULT DefDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    using namespace platform::dlg;
    DialogRecord* record = FindDialogRecord(dialog);
    if (record && record->proc) {
        DLGPROC proc = record->proc;
        // The result of a message handled further out is kept for it.
        LONG outer = GetWindowLong(dialog, DWL_MSGRESULT);
        SetWindowLong(dialog, DWL_MSGRESULT, 0);
        BOOL handled = proc(dialog, msg, wParam, lParam);
        LONG result = GetWindowLong(dialog, DWL_MSGRESULT);
        SetWindowLong(dialog, DWL_MSGRESULT, outer);
        if (handled) return AnswersWithProcResult(msg) ? handled : result;
        if (!IsWindow(dialog)) return 0;
    }
    return DefaultHandling(dialog, msg, wParam, lParam);
}
