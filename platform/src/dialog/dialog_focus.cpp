/*
 * Moves the focus among a dialog's controls and keeps the default push button's look in step with
 * it. The dialog's record carries the state between calls: `savedFocus` across deactivation and
 * `defaultId` for the button Enter falls back on. Setting the focus does not change the look here;
 * that happens when a control reports its focus through NoteControlFocus, or when SetDefaultId
 * changes the button.
 */
#include "dialog/dialog_focus.h"

#include "dialog/dialog_record.h"
#include "platform/dialog.h"

namespace platform::dlg {
namespace {

constexpr LRESULT kPushButtonCodes = DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON;

// Remembered or requested handles may be stale, so the control must still be a child, visible and
// enabled.
bool CanTakeFocus(HWND dialog, HWND control) { return control && IsChild(dialog, control) && IsUsable(control); }

// Each push button of the dialog shows the default look exactly when it is
// `chosen`.
void ShowDefaultLook(HWND dialog, HWND chosen) {
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        LRESULT code = DialogCodeOf(child);
        if (!(code & kPushButtonCodes)) continue;
        bool isDefault = (code & DLGC_DEFPUSHBUTTON) != 0;
        bool wanted = child == chosen;
        // Only buttons whose look differs get the message, which spares the others a redraw.
        if (isDefault != wanted) SendMessage(child, BM_SETSTYLE, wanted ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
    }
}

// The push button that shows the default look when `focus` has the focus.
HWND DefaultLookFor(HWND dialog, HWND focus) {
    // A focused push button takes the look whatever `defaultId` says; the record matters only when
    // the focus is elsewhere.
    if (focus && (DialogCodeOf(focus) & kPushButtonCodes)) return focus;
    DialogRecord* record = FindDialogRecord(dialog);
    if (!record || !record->defaultId) return HWND();
    HWND button = GetDlgItem(dialog, static_cast<INT16>(record->defaultId));
    return button && (DialogCodeOf(button) & kPushButtonCodes) ? button : HWND();
}

void FollowFocus(HWND dialog, HWND focus) { ShowDefaultLook(dialog, DefaultLookFor(dialog, focus)); }

}  // namespace

bool IsUsable(HWND control) {
    DWORD style = DWORD(GetWindowLong(control, GWL_STYLE));
    return IsWindow(control) && (style & WS_VISIBLE) && !(style & WS_DISABLED);
}

LRESULT DialogCodeOf(HWND control) { return control ? SendMessage(control, WM_GETDLGCODE, 0, 0) : 0; }

void MoveFocusTo(HWND control) {
    if (!control) return;
    SetFocus(control);
    // From 0 to 0xFFFF selects the whole text, so typing replaces it.
    if (DialogCodeOf(control) & DLGC_HASSETSEL) SendMessage(control, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
}

void SaveDialogFocus(HWND dialog) {
    DialogRecord* record = FindDialogRecord(dialog);
    HWND focus = GetFocus();
    // A focus outside the dialog is not recorded, so the control saved earlier stays remembered.
    if (record && focus && IsChild(dialog, focus)) record->savedFocus = focus;
}

void RestoreDialogFocus(HWND dialog) {
    DialogRecord* record = FindDialogRecord(dialog);
    if (!record) return;
    HWND saved = record->savedFocus;
    if (CanTakeFocus(dialog, saved)) {
        // Plain SetFocus rather than MoveFocusTo, so an edit's own selection is not replaced by
        // all of its text.
        SetFocus(saved);
        return;
    }
    HWND first = GetNextDlgTabItem(dialog, HWND(), FALSE);
    if (CanTakeFocus(dialog, first)) MoveFocusTo(first);
}

void NoteControlFocus(HWND control) {
    HWND dialog = GetParent(control);
    if (FindDialogRecord(dialog)) FollowFocus(dialog, control);
}

void SetDefaultId(HWND dialog, WORD id) {
    DialogRecord* record = FindDialogRecord(dialog);
    if (!record) return;
    // Stored before FollowFocus, which reads it back to choose the button.
    record->defaultId = id;
    HWND focus = GetFocus();
    FollowFocus(dialog, IsChild(dialog, focus) ? focus : HWND());
}

void NextDialogControl(HWND dialog, WPARAM target, bool handle) {
    // `target` is a window handle in one case and a direction in the other, where nonzero means
    // the previous tab stop.
    HWND next = handle ? HWND(target) : GetNextDlgTabItem(dialog, GetFocus(), target != 0 ? TRUE : FALSE);
    if (CanTakeFocus(dialog, next)) MoveFocusTo(next);
}

}  // namespace platform::dlg
