// IsDialogMessage: the dialog manager's keyboard. Tab and Shift+Tab move over
// the tab stops, the arrows within a group, Enter presses the focused push
// button or the default one, Esc sends IDCANCEL, and a mnemonic (with Alt, or
// alone where the focused control takes no characters) presses its button or
// moves the focus to the control after its label.
#include <vector>

#include "dialog/controls.h"
#include "dialog/dialog_focus.h"
#include "dialog/mnemonic.h"
#include "platform/dialog.h"
#include "platform/system.h"

namespace platform::dlg {
namespace {

constexpr LRESULT kPushButtonCodes = DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON;

bool ShiftHeld() { return GetKeyState(VK_SHIFT) < 0; }

void MoveByTab(HWND dialog, HWND focus) {
    HWND next = GetNextDlgTabItem(dialog, focus, ShiftHeld() ? TRUE : FALSE);
    if (next && next != focus) MoveFocusTo(next);
}

// The arrows skip labels; landing on a radio button presses it.
void MoveInGroup(HWND dialog, HWND focus, bool previous) {
    HWND next = focus;
    do {
        next = GetNextDlgGroupItem(dialog, next, previous ? TRUE : FALSE);
    } while (next && next != focus && (DialogCodeOf(next) & DLGC_STATIC));
    if (!next || next == focus) return;
    MoveFocusTo(next);
    if (DialogCodeOf(next) & DLGC_RADIOBUTTON) SendMessage(next, BM_CLICK, 0, 0);
}

// WM_COMMAND for button `id`, unless that button is there and disabled.
void Command(HWND dialog, INT16 id) {
    HWND button = GetDlgItem(dialog, id);
    if (button && !IsWindowEnabled(button)) return;
    SendMessage(dialog, WM_COMMAND, WPARAM(id), MAKELPARAM(button.value, BN_CLICKED));
}

void PressDefault(HWND dialog, HWND focus) {
    if (focus != dialog && (DialogCodeOf(focus) & kPushButtonCodes)) {
        Command(dialog, static_cast<INT16>(GetWindowWord(focus, GWW_ID)));
        return;
    }
    DWORD defaultId = DWORD(SendMessage(dialog, DM_GETDEFID, 0, 0));
    Command(dialog, HIWORD(defaultId) == DC_HASDEFID ? static_cast<INT16>(LOWORD(defaultId)) : IDOK);
}

// The usable controls with this mnemonic, in order from the one after the
// focus, going round.
std::vector<HWND> ControlsWithMnemonic(HWND dialog, HWND focus, BYTE key) {
    std::vector<HWND> all;
    std::size_t start = 0;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (child == focus) start = all.size() + 1;
        all.push_back(child);
    }
    std::vector<HWND> found;
    for (std::size_t i = 0; i < all.size(); ++i) {
        HWND c = all[(start + i) % all.size()];
        if (IsUsable(c) && MnemonicOfControl(c) == key) found.push_back(c);
    }
    return found;
}

bool PressMnemonic(HWND dialog, HWND focus, BYTE character) {
    BYTE key = AnsiUpperChar(character);
    if (key <= ' ') return false;
    std::vector<HWND> found = ControlsWithMnemonic(dialog, focus, key);
    if (found.empty()) return false;
    HWND target = found.front();
    if (IsLabel(target)) {
        HWND next = GetNextDlgTabItem(dialog, target, FALSE);
        if (next && next != target) MoveFocusTo(next);
    } else if (found.size() > 1) {
        MoveFocusTo(target);
    } else {
        MoveFocusTo(target);
        SendMessage(target, BM_CLICK, 0, 0);
    }
    return true;
}

bool HandleKeyDown(HWND dialog, const MSG& msg) {
    LRESULT code = DialogCodeOf(msg.hwnd);
    if (code & DLGC_WANTALLKEYS) return false;
    switch (msg.wParam) {
        case VK_TAB:
            if (code & DLGC_WANTTAB) return false;
            MoveByTab(dialog, msg.hwnd);
            return true;
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN:
            if (code & DLGC_WANTARROWS) return false;
            MoveInGroup(dialog, msg.hwnd, msg.wParam == VK_LEFT || msg.wParam == VK_UP);
            return true;
        case VK_RETURN:
            PressDefault(dialog, msg.hwnd);
            return true;
        case VK_ESCAPE:
            // Ctrl+Esc is the system's task list, not Cancel.
            if (GetKeyState(VK_CONTROL) < 0) return false;
            Command(dialog, IDCANCEL);
            return true;
        default:
            return false;
    }
}

bool HandleKey(HWND dialog, const MSG& msg) {
    switch (msg.message) {
        case WM_KEYDOWN:
            return HandleKeyDown(dialog, msg);
        case WM_CHAR:
            if (DialogCodeOf(msg.hwnd) & (DLGC_WANTCHARS | DLGC_WANTALLKEYS)) return false;
            return PressMnemonic(dialog, msg.hwnd, BYTE(msg.wParam));
        case WM_SYSCHAR:
            return PressMnemonic(dialog, msg.hwnd, BYTE(msg.wParam));
        default:
            return false;
    }
}

}  // namespace
}  // namespace platform::dlg

BOOL IsDialogMessage(HWND dialog, MSG* msg) {
    if (!msg || !IsWindow(dialog) || !msg->hwnd) return FALSE;
    if (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)) return FALSE;
    if (!platform::dlg::HandleKey(dialog, *msg)) {
        TranslateMessage(msg);
        DispatchMessage(msg);
    }
    return TRUE;
}
