// The BUTTON class: push and default push buttons, check boxes (plain,
// automatic, three-state), radio buttons (plain and automatic) and group
// boxes. A click counts only when the mouse is released inside; Space
// presses a focused button.
#include "dialog/button_state.h"
#include "dialog/control_window.h"
#include "dialog/controls.h"
#include "dialog/dialog_focus.h"

namespace platform::dlg {
namespace {

// WM_CREATE makes the entry for a window. Handlers look it up for each message and must cope with
// null, as a message can come when no entry exists.
PerWindow<ButtonState>& States() {
    static PerWindow<ButtonState> states;
    return states;
}

// Does nothing when the look is unchanged, so mouse moves and repeated key presses cause no
// repainting.
void SetPushed(HWND hwnd, ButtonState& s, bool pushed) {
    if (s.pushed == pushed) return;
    s.pushed = pushed;
    Redraw(hwnd);
}

// The other automatic radio buttons of the group lose their check.
void UncheckGroupOf(HWND hwnd) {
    HWND parent = GetParent(hwnd);
    // The dialog's group order is circular, so the walk ends when it comes back to the starting
    // button, or at once when there is no next item.
    for (HWND other = GetNextDlgGroupItem(parent, hwnd, FALSE); other && other != hwnd;
         other = GetNextDlgGroupItem(parent, other, FALSE)) {
        if (ButtonType(StyleOf(other)) == BS_AUTORADIOBUTTON) SendMessage(other, BM_SETCHECK, BST_UNCHECKED, 0);
    }
}

// Only the automatic types change their own check. For the others the parent gets BN_CLICKED and
// sets the check itself.
void Toggle(HWND hwnd) {
    switch (ButtonType(StyleOf(hwnd))) {
        case BS_AUTOCHECKBOX:
            SendMessage(hwnd, BM_SETCHECK, SendMessage(hwnd, BM_GETCHECK, 0, 0) ? BST_UNCHECKED : BST_CHECKED, 0);
            break;
        case BS_AUTO3STATE:
            // Cycles through unchecked (0), checked (1) and indeterminate (2): from 2, (2 + 1) % 3
            // gives 0 again.
            SendMessage(hwnd, BM_SETCHECK, (SendMessage(hwnd, BM_GETCHECK, 0, 0) + 1) % 3, 0);
            break;
        case BS_AUTORADIOBUTTON:
            UncheckGroupOf(hwnd);
            SendMessage(hwnd, BM_SETCHECK, BST_CHECKED, 0);
            break;
        default:
            break;
    }
}

void Click(HWND hwnd) {
    if (KindOf(StyleOf(hwnd)) == ButtonKind::GroupBox) return;
    // The check changes before the parent is told, so a BN_CLICKED handler that asks for it reads
    // the new value.
    Toggle(hwnd);
    NotifyParent(hwnd, BN_CLICKED);
}

bool Inside(HWND hwnd, LPARAM lParam) {
    RECT client;
    GetClientRect(hwnd, &client);
    // The coordinates are signed because a captured mouse can be left of or above the window: a
    // low word of 0xFFFF is -1 and fails the test, where 65535 would be wrong. The right and
    // bottom edges are outside.
    INT16 x = INT16(LOWORD(DWORD(lParam)));
    INT16 y = INT16(HIWORD(DWORD(lParam)));
    return x >= client.left && x < client.right && y >= client.top && y < client.bottom;
}

void MouseDown(HWND hwnd) {
    if (KindOf(StyleOf(hwnd)) == ButtonKind::GroupBox) return;
    // Moving the focus sends messages whose handlers may destroy this button, so the state is
    // looked up only afterwards.
    SetFocus(hwnd);
    ButtonState* s = States().Find(hwnd);
    if (!s) return;
    SetCapture(hwnd);
    s->tracking = true;
    SetPushed(hwnd, *s, true);
}

void MouseMove(HWND hwnd, LPARAM lParam) {
    ButtonState* s = States().Find(hwnd);
    // While the mouse is held, the button pops up when the pointer leaves it and sinks again when
    // it returns.
    if (s && s->tracking) SetPushed(hwnd, *s, Inside(hwnd, lParam));
}

void MouseUp(HWND hwnd, LPARAM lParam) {
    ButtonState* s = States().Find(hwnd);
    if (!s || !s->tracking) return;
    s->tracking = false;
    ReleaseCapture();
    SetPushed(hwnd, *s, false);
    // The click comes last: the parent's handler may destroy the window, and the state must not be
    // touched after that.
    if (Inside(hwnd, lParam)) Click(hwnd);
}

// Space presses the button; other keys take their default course.
LRESULT KeyDown(HWND hwnd, WPARAM vk, LPARAM lParam) {
    if (vk != VK_SPACE) return DefWindowProc(hwnd, WM_KEYDOWN, vk, lParam);
    ButtonState* s = States().Find(hwnd);
    // Space is ignored while the mouse holds the button, so one press cannot mix with the other
    // and click twice.
    if (!s || s->tracking || KindOf(StyleOf(hwnd)) == ButtonKind::GroupBox) return 0;
    s->spaceDown = true;
    SetPushed(hwnd, *s, true);
    return 0;
}

void KeyUp(HWND hwnd, WPARAM vk) {
    ButtonState* s = States().Find(hwnd);
    // A release counts only when the press began here. If Space went down elsewhere, or the focus
    // was lost in between, nothing is clicked.
    if (!s || vk != VK_SPACE || !s->spaceDown) return;
    s->spaceDown = false;
    SetPushed(hwnd, *s, false);
    Click(hwnd);
}

void FocusChanged(HWND hwnd, bool focused) {
    ButtonState* s = States().Find(hwnd);
    if (!s) return;
    s->focused = focused;
    // Losing the focus abandons a press under way without a click. The pushed flag is set directly
    // because the redraw below shows it together with the focus change.
    if (!focused) {
        s->spaceDown = false;
        if (s->tracking) {
            s->tracking = false;
            ReleaseCapture();
        }
        s->pushed = false;
    }
    Redraw(hwnd);
    if (focused) NoteControlFocus(hwnd);
}

LRESULT DialogCode(HWND hwnd) {
    DWORD type = ButtonType(StyleOf(hwnd));
    switch (KindOf(StyleOf(hwnd))) {
        case ButtonKind::Push:
            return DLGC_BUTTON | (type == BS_DEFPUSHBUTTON ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
        case ButtonKind::Radio:
            return DLGC_BUTTON | DLGC_RADIOBUTTON;
        case ButtonKind::GroupBox:
            return DLGC_STATIC;
        case ButtonKind::CheckBox:
            break;
    }
    return DLGC_BUTTON;
}

LRESULT SetCheck(HWND hwnd, WPARAM check) {
    ButtonState* s = States().Find(hwnd);
    ButtonKind kind = KindOf(StyleOf(hwnd));
    if (!s || (kind != ButtonKind::CheckBox && kind != ButtonKind::Radio)) return 0;
    // Values beyond indeterminate (2) count as checked: 5 is stored as 1.
    UINT wanted = check > BST_INDETERMINATE ? BST_CHECKED : check;
    if (s->check != wanted) {
        s->check = wanted;
        Redraw(hwnd);
    }
    return 0;
}

LRESULT GetState(HWND hwnd) {
    ButtonState* s = States().Find(hwnd);
    if (!s) return 0;
    // The check takes the low two bits and the flags lie above it, so a checked button with the
    // focus gives 1 | 8 = 9.
    return LRESULT(s->check | (s->pushed ? BST_PUSHED : 0) | (s->focused ? BST_FOCUS : 0));
}

// BM_SETSTYLE keeps the window styles and changes the button's type.
void SetStyle(HWND hwnd, WPARAM style, LPARAM redraw) {
    DWORD old = StyleOf(hwnd);
    // Only the low byte is replaced: 0x50010003 with style 0x09 becomes 0x50010009. BS_LEFTTEXT
    // lies in that byte too, so the caller must pass it again to keep it.
    SetWindowLong(hwnd, GWL_STYLE, LONG((old & ~DWORD(0xFF)) | (style & 0xFF)));
    if (redraw) Redraw(hwnd);
}

LRESULT OnPaint(HWND hwnd) {
    if (ButtonState* s = States().Find(hwnd)) {
        PaintButton(hwnd, *s);
    } else {
        // Without this the area would stay invalid and WM_PAINT would keep coming.
        ValidateRect(hwnd, nullptr);
    }
    return 0;
}

}  // namespace

ButtonKind KindOf(DWORD style) {
    switch (ButtonType(style)) {
        case BS_CHECKBOX:
        case BS_AUTOCHECKBOX:
        case BS_3STATE:
        case BS_AUTO3STATE:
            return ButtonKind::CheckBox;
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON:
            return ButtonKind::Radio;
        case BS_GROUPBOX:
            return ButtonKind::GroupBox;
        default:
            return ButtonKind::Push;
    }
}

LRESULT ButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_CREATE:
            States().Make(hwnd);
            return 0;
        case WM_GETDLGCODE:
            return DialogCode(hwnd);
        case WM_ERASEBKGND:
            return TRUE;  // the paint covers the whole button
        case WM_PAINT:
            return OnPaint(hwnd);
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            FocusChanged(hwnd, msg == WM_SETFOCUS);
            return 0;
        case WM_LBUTTONDOWN:
        // The second press of a quick pair arrives as a double click; taking it as a press lets
        // each one count.
        case WM_LBUTTONDBLCLK:
            MouseDown(hwnd);
            return 0;
        case WM_MOUSEMOVE:
            MouseMove(hwnd, lParam);
            return 0;
        case WM_LBUTTONUP:
            MouseUp(hwnd, lParam);
            return 0;
        case WM_KEYDOWN:
            return KeyDown(hwnd, wParam, lParam);
        case WM_KEYUP:
            KeyUp(hwnd, wParam);
            return 0;
        case BM_GETCHECK:
            return States().Find(hwnd) ? LRESULT(States().Find(hwnd)->check) : 0;
        case BM_SETCHECK:
            return SetCheck(hwnd, wParam);
        case BM_GETSTATE:
            return GetState(hwnd);
        case BM_SETSTATE:
            // Changes the look only: no check is toggled and the parent hears nothing.
            if (ButtonState* s = States().Find(hwnd)) SetPushed(hwnd, *s, wParam != 0);
            return 0;
        case BM_SETSTYLE:
            SetStyle(hwnd, wParam, lParam);
            return 0;
        case BM_CLICK:
            Click(hwnd);
            return 0;
        default:
            break;
    }
    if (std::optional<LRESULT> answer = CommonControlMessage(States(), hwnd, msg, wParam, lParam)) return *answer;
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

}  // namespace platform::dlg
