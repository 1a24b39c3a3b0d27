// The STATIC class: left, centred and right text (word-wrapped, with '\n'
// breaks and '&' underlining unless SS_NOPREFIX), icons (STM_SETICON; the
// control takes the icon's size), and black, grey and white rectangles and
// frames. A frame draws its outline only: what a program draws inside it
// stays.
#include <string>

#include "dialog/control_look.h"
#include "dialog/control_window.h"
#include "dialog/controls.h"
#include "platform/dialog.h"
#include "platform/system.h"

namespace platform::dlg {
namespace {

// Made empty at WM_CREATE. An icon replaced by STM_SETICON goes back to the sender and is not
// destroyed here.
struct StaticState {
    HFONT font;
    HICON icon;
};

PerWindow<StaticState>& States() {
    static PerWindow<StaticState> states;
    return states;
}

// The low four bits are a number and not a set of flags, so kinds are compared with == and never
// tested bit by bit.
DWORD KindOf(HWND hwnd) { return DWORD(GetWindowLong(hwnd, GWL_STYLE)) & 0x0F; }

bool IsText(DWORD kind) {
    return kind == SS_LEFT || kind == SS_CENTER || kind == SS_RIGHT || kind == SS_SIMPLE || kind == SS_LEFTNOWORDWRAP;
}

bool IsFrame(DWORD kind) { return kind == SS_BLACKFRAME || kind == SS_GRAYFRAME || kind == SS_WHITEFRAME; }

COLORREF ShapeColour(DWORD kind) {
    switch (kind) {
        case SS_BLACKRECT:
        case SS_BLACKFRAME:
            return kFrameColour;
        case SS_GRAYRECT:
        case SS_GRAYFRAME:
            return kShadowColour;
        // The white rectangle and the white frame end up here.
        default:
            return kWindowColour;
    }
}

UINT TextFormat(DWORD style) {
    UINT format = DT_EXPANDTABS;
    switch (style & 0x0F) {
        case SS_CENTER:
            format |= DT_CENTER | DT_WORDBREAK;
            break;
        case SS_RIGHT:
            format |= DT_RIGHT | DT_WORDBREAK;
            break;
        // A single line: '\n' does not break it, and it never wraps.
        case SS_SIMPLE:
            format |= DT_SINGLELINE;
            break;
        // Without DT_WORDBREAK the text breaks only at '\n', and a long line is cut off at the
        // edge.
        case SS_LEFTNOWORDWRAP:
            break;
        default:
            format |= DT_WORDBREAK;
            break;
    }
    if (style & SS_NOPREFIX) format |= DT_NOPREFIX;
    return format;
}

// Each kind paints its own background because WM_ERASEBKGND does nothing. A kind that matches no
// branch leaves the window as it is.
void Paint(HWND hwnd, const StaticState& s) {
    ControlPaint paint(hwnd, s.font);
    const DWORD style = DWORD(GetWindowLong(hwnd, GWL_STYLE));
    const DWORD kind = style & 0x0F;
    HDC hdc = paint.dc();
    RECT client = paint.client();
    if (IsFrame(kind)) {
        FrameSolid(hdc, client, ShapeColour(kind));
    } else if (kind == SS_BLACKRECT || kind == SS_GRAYRECT || kind == SS_WHITERECT) {
        FillSolid(hdc, client, ShapeColour(kind));
    } else if (kind == SS_ICON) {
        FillSolid(hdc, client, kWindowColour);
        if (s.icon) DrawIcon(hdc, 0, 0, s.icon);
    } else if (IsText(kind)) {
        FillSolid(hdc, client, kWindowColour);
        SetTextColor(hdc, IsWindowEnabled(hwnd) ? kTextColour : kGrayTextColour);
        std::string text = TextOf(hwnd);
        DrawText(hdc, text.c_str(), INT16(text.size()), &client, TextFormat(style));
    }
}

// An icon static takes the size of its icon.
LRESULT SetIcon(HWND hwnd, HICON icon) {
    StaticState* s = States().Find(hwnd);
    if (!s) return 0;
    // Read before the move below, whose messages could change or drop the state.
    HICON old = s->icon;
    s->icon = icon;
    if (icon && KindOf(hwnd) == SS_ICON) {
        RECT r;
        GetWindowRect(hwnd, &r);
        POINT origin{r.left, r.top};
        // GetWindowRect gives screen coordinates but MoveWindow takes the parent's client ones.
        // With the parent's client area at (100, 50), a control at (110, 60) stays at (10, 10) and
        // only its size changes.
        ScreenToClient(GetParent(hwnd), &origin);
        MoveWindow(hwnd, origin.x, origin.y, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON), TRUE);
    }
    Redraw(hwnd);
    return old.value;
}

// An icon static whose text is "#N" shows icon N of its module.
void LoadNamedIcon(HWND hwnd, const CREATESTRUCT* cs) {
    // The '#' test keeps ordinary text from being looked up as an icon name; the other kinds show
    // such a text as it is.
    if (!cs || !cs->lpszName || cs->lpszName[0] != '#' || KindOf(hwnd) != SS_ICON) return;
    if (HICON icon = LoadIcon(cs->hInstance, cs->lpszName)) SetIcon(hwnd, icon);
}

}  // namespace

LRESULT StaticProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_CREATE:
            // Must come before the icon is loaded, as SetIcon gives up when the window has no
            // state.
            States().Make(hwnd);
            LoadNamedIcon(hwnd, reinterpret_cast<const CREATESTRUCT*>(lParam));
            return 0;
        case WM_GETDLGCODE:
            // This answer is what lets the mnemonic code treat the control as a label.
            return DLGC_STATIC;
        case WM_ERASEBKGND:
            return TRUE;  // text and shapes paint their own background; frames keep what is inside
        case WM_PAINT:
            if (StaticState* s = States().Find(hwnd)) {
                // Painting may send messages, and one that drops the state would leave a reference
                // into the map dangling; the copy outlives that.
                StaticState copy = *s;
                Paint(hwnd, copy);
            } else {
                // An area left invalid would bring WM_PAINT again and again.
                ValidateRect(hwnd, nullptr);
            }
            return 0;
        case STM_SETICON:
            return SetIcon(hwnd, HICON(wParam));
        case STM_GETICON:
            return States().Find(hwnd) ? States().Find(hwnd)->icon.value : 0;
        default:
            break;
    }
    // Tried only after the cases above, so the class's own answers win; no value means the message
    // is left to DefWindowProc.
    if (std::optional<LRESULT> answer = CommonControlMessage(States(), hwnd, msg, wParam, lParam)) return *answer;
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

}  // namespace platform::dlg
