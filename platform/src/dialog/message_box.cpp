// MessageBox: a dialog of the platform's own, laid out for its text when it
// opens, run modally with the message filter's MSGF_MESSAGEBOX code.
#include <algorithm>
#include <string>
#include <vector>

#include "dialog/dialog_focus.h"
#include "dialog/message_box_layout.h"
#include "dialog/modal_loop.h"
#include "platform/gdi.h"
#include "platform/system.h"

namespace platform::dlg {
namespace {

constexpr INT16 kTextId = -1;
constexpr INT16 kIconId = 20;
// Used with DT_CALCRECT to measure the text. DT_NOPREFIX counts an & as a character, in line with
// SS_NOPREFIX on the control that shows it.
constexpr UINT kTextFormat = DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX;

// The text pointers are borrowed from the caller. The request sits on MessageBox's stack and
// reaches WM_INITDIALOG through lParam, which works because the modal run ends before MessageBox
// returns.
struct BoxRequest {
    const char* text;
    const char* caption;
    UINT style;
    std::vector<MessageBoxButton> buttons;
};

struct Measures {
    POINT text;
    int charWidth = 0;
    int lineHeight = 0;
    int buttonTextWidth = 0;
    int captionWidth = 0;
};

Measures Measure(HWND box, const BoxRequest& request) {
    Measures m;
    HDC hdc = GetDC(box);  // the system font, as the box's controls use
    TEXTMETRIC metrics;
    GetTextMetrics(hdc, &metrics);
    m.charWidth = metrics.tmAveCharWidth;
    m.lineHeight = metrics.tmHeight;
    RECT text{0, 0, INT16(MessageTextWidthLimit()), 0};
    // Draws nothing: it breaks the lines within the width limit and writes the size needed back
    // into `text`.
    DrawText(hdc, request.text, -1, &text, kTextFormat | DT_CALCRECT);
    m.text = {text.right, text.bottom};
    for (const MessageBoxButton& button : request.buttons) {
        RECT label{0, 0, 0, 0};
        DrawText(hdc, button.label, -1, &label, DT_SINGLELINE | DT_CALCRECT);
        // The widest label is kept, as the layout takes one text width for the buttons. Here an &
        // marks the shortcut letter and adds no width, unlike in the message text.
        m.buttonTextWidth = std::max<int>(m.buttonTextWidth, label.right);
    }
    // The caption's text beside the system-menu box, with room on both sides.
    int caption = LOWORD(GetTextExtent(hdc, request.caption, INT16(lstrlen(request.caption))));
    // With a caption text of 100, a caption height of 20 and characters 8 wide this gives 100 + 40
    // + 16 = 156.
    m.captionWidth = caption + 2 * GetSystemMetrics(SM_CYCAPTION) + 2 * m.charWidth;
    ReleaseDC(box, hdc);
    return m;
}

void Place(HWND control, const RECT& r) {
    if (control) MoveWindow(control, r.left, r.top, INT16(r.right - r.left), INT16(r.bottom - r.top), FALSE);
}

// Judged by the buttons that exist in the box, not by the style, so it works once the controls
// have been created.
bool OnlyOk(HWND box) { return GetDlgItem(box, IDOK) && !GetDlgItem(box, IDCANCEL) && !GetDlgItem(box, IDYES); }

// Sizes the box to its layout and centres it on the screen.
void Arrange(HWND box, const BoxRequest& request) {
    // The controls were created with empty rectangles, so measuring comes first, then the layout,
    // then the placing of controls and box.
    const Measures m = Measure(box, request);
    const bool hasIcon = IconOf(request.style) != nullptr;
    MessageBoxLayout layout = LayOutMessageBox(m.text, hasIcon, request.buttons.size(), m.charWidth, m.lineHeight,
                                               m.buttonTextWidth, m.captionWidth);
    if (hasIcon) {
        SendDlgItemMessage(box, kIconId, STM_SETICON, LoadIcon(HINSTANCE(), IconOf(request.style)).value, 0);
        Place(GetDlgItem(box, kIconId), layout.icon);
    }
    Place(GetDlgItem(box, kTextId), layout.text);
    for (std::size_t i = 0; i < request.buttons.size(); ++i)
        Place(GetDlgItem(box, request.buttons[i].id), layout.buttons[i]);
    RECT frame{0, 0, layout.width, layout.height};
    // The layout gives the client area; this adds the border and caption that the box's actual
    // styles call for.
    AdjustWindowRectEx(&frame, DWORD(GetWindowLong(box, GWL_STYLE)), FALSE, DWORD(GetWindowLong(box, GWL_EXSTYLE)));
    const INT16 width = INT16(frame.right - frame.left);
    const INT16 height = INT16(frame.bottom - frame.top);
    // Half of what is left goes on either side: a box 300 wide on a screen of 640 starts at 170.
    MoveWindow(box, INT16((GetSystemMetrics(SM_CXSCREEN) - width) / 2),
               INT16((GetSystemMetrics(SM_CYSCREEN) - height) / 2), width, height, FALSE);
    std::size_t chosen = DefaultButtonOf(request.style, request.buttons.size());
    // The focus is set here, which is why WM_INITDIALOG returns FALSE: TRUE would let the dialog
    // manager choose the control.
    MoveFocusTo(GetDlgItem(box, request.buttons[chosen].id));
    // Without Cancel (and not OK alone) the box cannot be closed: Close is grey.
    if (!GetDlgItem(box, IDCANCEL) && !OnlyOk(box))
        EnableMenuItem(GetSystemMenu(box, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
}

// A button ends the box with its id; Esc (IDCANCEL) does so only where
// there is a Cancel button, and means OK in a box with OK alone.
void Answer(HWND box, INT16 id) {
    // The id must belong to a control in the box, so Esc in a box with Yes and No alone does
    // nothing. The text and the icon are controls too, but they are no answers.
    if (GetDlgItem(box, id) && id != kTextId && id != kIconId) {
        EndDialog(box, id);
    } else if (id == IDCANCEL && OnlyOk(box)) {
        EndDialog(box, IDOK);
    }
}

BOOL MessageBoxProc(HWND box, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_INITDIALOG:
            Arrange(box, *reinterpret_cast<const BoxRequest*>(lParam));
            return FALSE;
        case WM_COMMAND:
            Answer(box, static_cast<INT16>(wParam));
            return TRUE;
        default:
            return FALSE;
    }
}

std::vector<DialogItemTemplate> ItemsOf(const BoxRequest& request) {
    std::vector<DialogItemTemplate> items;
    constexpr DWORD kVisible = WS_CHILD | WS_VISIBLE;
    // The icon has no text here; Arrange loads it and hands it over with STM_SETICON.
    if (IconOf(request.style)) items.push_back({"STATIC", nullptr, kIconId, 0, 0, 0, 0, kVisible | SS_ICON});
    items.push_back({"STATIC", request.text, kTextId, 0, 0, 0, 0, kVisible | SS_LEFT | SS_NOPREFIX});
    std::size_t chosen = DefaultButtonOf(request.style, request.buttons.size());
    for (std::size_t i = 0; i < request.buttons.size(); ++i) {
        DWORD style =
            kVisible | WS_TABSTOP | (i == 0 ? WS_GROUP : 0) | (i == chosen ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        items.push_back({"BUTTON", request.buttons[i].label, request.buttons[i].id, 0, 0, 0, 0, style});
    }
    return items;
}

}  // namespace
}  // namespace platform::dlg

INT16 MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style) {
    using namespace platform::dlg;
    // A null text becomes empty, and a null or empty caption becomes "Error", so the measuring
    // code gets valid strings.
    BoxRequest request{text ? text : "", caption && *caption ? caption : "Error", style, ButtonsOf(style)};
    // The template below holds just a pointer to these items, so the vector must stay unchanged
    // until the box is done.
    std::vector<DialogItemTemplate> items = ItemsOf(request);
    DWORD boxStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE | DS_ABSALIGN;
    if (style & MB_SYSTEMMODAL) boxStyle |= DS_SYSMODAL;
    DialogTemplate box{boxStyle, 0, 0, 0, 0, request.caption, nullptr, 0, items.data(), items.size()};
    HWND focus = GetFocus();
    INT16 result =
        RunModalDialog(HINSTANCE(), box, owner, MessageBoxProc, reinterpret_cast<LPARAM>(&request), MSGF_MESSAGEBOX);
    // The window that had the focus may have been destroyed while the box was open.
    if (IsWindow(focus)) SetFocus(focus);
    // A negative result from the modal run is reported as 0, which is no button's id.
    return result < 0 ? 0 : result;
}
