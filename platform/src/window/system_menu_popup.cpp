// The drop-down of a window's system menu: drawn below its system-menu box,
// run in a loop of its own (message filter code MSGF_MENU) that takes the
// keys (arrows, Enter, Esc, mnemonics) and the mouse; greyed items are drawn
// grey and cannot be chosen. The chosen command goes to the window as
// WM_SYSCOMMAND.
#include <algorithm>
#include <string>

#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/system.h"
#include "window/nonclient.h"
#include "window/system_menu.h"
#include "window/window_class.h"
#include "window/window_tree.h"

namespace platform::wm {
namespace {

constexpr const char* kPopupClass = "#32768";
constexpr int kTextIndent = 12;
constexpr int kSeparatorHeight = 8;
constexpr COLORREF kMenuColour = RGB(255, 255, 255);
constexpr COLORREF kMenuText = RGB(0, 0, 0);
constexpr COLORREF kGreyText = RGB(128, 128, 128);
constexpr COLORREF kHighlight = RGB(0, 0, 128);
constexpr COLORREF kHighlightText = RGB(255, 255, 255);

// State of one open menu. It lives on the stack of TrackSystemMenu, and its items are a copy taken
// at opening, so later EnableMenuItem calls do not change what is shown. A selected value of -1
// means no item.
struct Popup {
    HWND owner;
    HWND window;
    std::vector<MenuItem> items;
    int selected = -1;
    int lineHeight = 0;
};

// The menu now running, or null. The window procedure finds its state through this pointer, and
// TrackSystemMenu uses it to refuse a second menu.
Popup*& Open() {
    static Popup* open = nullptr;
    return open;
}

bool Usable(const MenuItem& item) { return item.command != 0 && (item.state & (MF_GRAYED | MF_DISABLED)) == 0; }

// Size must have set lineHeight first. Painting, measuring and hit testing share this function so
// that their rows agree.
int ItemHeight(const Popup& p, const MenuItem& item) { return item.command ? p.lineHeight : kSeparatorHeight; }

// Without a tab, find gives npos and substr returns the whole text.
std::string Label(const MenuItem& item) { return item.text.substr(0, item.text.find('\t')); }
std::string KeyName(const MenuItem& item) {
    std::size_t tab = item.text.find('\t');
    return tab == std::string::npos ? std::string() : item.text.substr(tab + 1);
}

void Fill(HDC hdc, RECT r, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(hdc, &r, brush);
    DeleteObject(brush);
}

void PaintItem(HDC hdc, const MenuItem& item, bool selected, RECT row) {
    if (!item.command) {
        // The separator is a one-pixel line in the middle of its row: a row from 1 to 9 has it at
        // y = 5.
        INT16 y = INT16((row.top + row.bottom) / 2);
        Fill(hdc, {row.left, y, row.right, INT16(y + 1)}, kMenuText);
        return;
    }
    if (selected) Fill(hdc, row, kHighlight);
    SetTextColor(hdc, !Usable(item) ? kGreyText : selected ? kHighlightText : kMenuText);
    RECT text{INT16(row.left + kTextIndent), row.top, INT16(row.right - kTextIndent), row.bottom};
    std::string label = Label(item);
    std::string key = KeyName(item);
    DrawText(hdc, label.c_str(), INT16(label.size()), &text, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    // DT_NOPREFIX keeps an ampersand in the key name literal, unlike in the label, where it
    // underlines the mnemonic.
    DrawText(hdc, key.c_str(), INT16(key.size()), &text, DT_SINGLELINE | DT_VCENTER | DT_RIGHT | DT_NOPREFIX);
}

void Paint(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);
    // Filling everything in the text colour and then the inside, one pixel smaller on each side,
    // leaves a border. That is why rows start at 1 here and in ItemAt.
    Fill(hdc, client, kMenuText);
    RECT inside{1, 1, INT16(client.right - 1), INT16(client.bottom - 1)};
    Fill(hdc, inside, kMenuColour);
    if (Popup* p = Open(); p && p->window == hwnd) {
        SetBkMode(hdc, TRANSPARENT);
        int top = 1;
        for (std::size_t i = 0; i < p->items.size(); ++i) {
            int height = ItemHeight(*p, p->items[i]);
            PaintItem(hdc, p->items[i], int(i) == p->selected,
                      {inside.left, INT16(top), inside.right, INT16(top + height)});
            top += height;
        }
    }
    EndPaint(hwnd, &ps);
}

LRESULT PopupProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_PAINT:
            Paint(hwnd);
            return 0;
        case WM_ERASEBKGND:
            // Paint covers the whole client area, so a separate erase would be wasted work and
            // could flicker.
            return TRUE;
        case WM_MOUSEACTIVATE:
            // A click in the popup must not take the activation from the window that owns the
            // menu.
            return MA_NOACTIVATE;
        default:
            return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

[[maybe_unused]] const bool kRegistered = [] {
    WNDCLASS wc;
    wc.style = CS_SAVEBITS;
    wc.lpfnWndProc = PopupProc;
    wc.lpszClassName = kPopupClass;
    RegisterSystemClass(wc);
    return true;
}();

// Sets lineHeight and returns the popup's full size. With tmHeight 16 a line is 20 high, so three
// commands and a separator need 2 + 60 + 8 = 70. A label 60 wide with a key name 40 wide needs 60
// + 40 + 24, plus 26 for the indents and border, which is 150.
POINT Size(HDC hdc, Popup& p) {
    TEXTMETRIC metrics;
    GetTextMetrics(hdc, &metrics);
    p.lineHeight = metrics.tmHeight + 4;
    int width = 0;
    int height = 2;
    for (const MenuItem& item : p.items) {
        std::string label = Label(item);
        std::string key = KeyName(item);
        RECT l{0, 0, 0, 0};
        // DT_CALCRECT measures without drawing and treats the ampersand as the real drawing does,
        // so it adds no width.
        DrawText(hdc, label.c_str(), INT16(label.size()), &l, DT_SINGLELINE | DT_CALCRECT);
        int keyWidth = LOWORD(GetTextExtent(hdc, key.c_str(), INT16(key.size())));
        width = std::max(width, l.right + (keyWidth ? keyWidth + 2 * kTextIndent : 0));
        height += ItemHeight(p, item);
    }
    return {INT16(width + 2 * kTextIndent + 2), INT16(height)};
}

// With 20-pixel lines and the default items, y from 21 to 40 is item 1, while 41 to 48 is the
// separator and gives -1, as does anything outside the rows.
int ItemAt(const Popup& p, int y) {
    int top = 1;
    for (std::size_t i = 0; i < p.items.size(); ++i) {
        int height = ItemHeight(p, p.items[i]);
        if (y >= top && y < top + height) return p.items[i].command ? int(i) : -1;
        top += height;
    }
    return -1;
}

void Select(Popup& p, int index) {
    if (p.selected == index) return;
    p.selected = index;
    InvalidateRect(p.window, nullptr, FALSE);
    // Paints at once, so the highlight does not wait for the queue to run empty.
    UpdateWindow(p.window);
}

// The next item that is not a separator, going round.
void Step(Popup& p, int direction) {
    const int count = int(p.items.size());
    int index = p.selected;
    for (int tries = 0; tries < count; ++tries) {
        // With four items and item 2 a separator, down from 1 gives 2, which is skipped, then 3.
        // With nothing selected, down starts at 0 and up at 3. Adding count keeps the remainder
        // from going negative. Greyed items can be selected, but Chose refuses them.
        index = ((index < 0 ? (direction > 0 ? -1 : 0) : index) + direction + count) % count;
        if (p.items[std::size_t(index)].command) {
            Select(p, index);
            return;
        }
    }
}

// The first item whose marked letter matches wins, in either case. Its state is not looked at
// here; Chose does that.
int ItemWithMnemonic(const Popup& p, BYTE key) {
    for (std::size_t i = 0; i < p.items.size(); ++i) {
        const std::string& text = p.items[i].text;
        std::size_t amp = text.find('&');
        if (amp != std::string::npos && amp + 1 < text.size() &&
            AnsiUpperChar(BYTE(text[amp + 1])) == AnsiUpperChar(key))
            return int(i);
    }
    return -1;
}

// Left closes the menu without a command, Chosen closes it with one, and Running keeps the loop
// going.
enum class Outcome { Running, Left, Chosen };

Outcome Chose(Popup& p, int index, WPARAM* command) {
    // A separator, a greyed item or no item at all leaves the menu open, and the command stays
    // untouched.
    if (index < 0 || !Usable(p.items[std::size_t(index)])) return Outcome::Running;
    *command = p.items[std::size_t(index)].command;
    return Outcome::Chosen;
}

// The INT16 casts keep the sign, so points left of or above the client area come out negative.
POINT ClientPoint(LPARAM lParam) { return {INT16(LOWORD(DWORD(lParam))), INT16(HIWORD(DWORD(lParam)))}; }

Outcome Key(Popup& p, MSG& msg, WPARAM* command) {
    switch (msg.wParam) {
        case VK_UP:
            Step(p, -1);
            return Outcome::Running;
        case VK_DOWN:
            Step(p, 1);
            return Outcome::Running;
        case VK_RETURN:
            return Chose(p, p.selected, command);
        case VK_ESCAPE:
        case VK_MENU:
            return Outcome::Left;
        default:
            TranslateMessage(&msg);  // a mnemonic comes as its character
            return Outcome::Running;
    }
}

Outcome Mouse(Popup& p, const MSG& msg, WPARAM* command) {
    if (msg.hwnd == p.window) {
        int index = ItemAt(p, ClientPoint(msg.lParam).y);
        if (msg.message == WM_MOUSEMOVE) {
            // Over a separator the previous selection stays.
            if (index >= 0) Select(p, index);
        } else if (msg.message == WM_LBUTTONUP) {
            return Chose(p, index, command);
        }
        return Outcome::Running;
    }
    if (msg.message == WM_NCLBUTTONDBLCLK && msg.hwnd == p.owner && msg.wParam == WPARAM(HTSYSMENU)) {
        // A double click on the box closes the window, while Close is enabled.
        if (SystemCommandEnabled(p.owner, SC_CLOSE)) {
            *command = SC_CLOSE;
            return Outcome::Chosen;
        }
        return Outcome::Left;
    }
    bool press = msg.message == WM_LBUTTONDOWN || msg.message == WM_RBUTTONDOWN || msg.message == WM_NCLBUTTONDOWN ||
                 msg.message == WM_NCLBUTTONDBLCLK || msg.message == WM_LBUTTONDBLCLK;
    // A press outside the popup closes the menu and is used up by that: it is not dispatched to
    // the window beneath.
    return press ? Outcome::Left : Outcome::Running;
}

// One message of the menu's loop: keys and clicks are the menu's; the rest
// is dispatched as usual.
Outcome Handle(Popup& p, MSG& msg, WPARAM* command) {
    switch (msg.message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            return Key(p, msg, command);
        case WM_CHAR:
        case WM_SYSCHAR:
            return Chose(p, ItemWithMnemonic(p, BYTE(msg.wParam)), command);
        case WM_KEYUP:
        case WM_SYSKEYUP:
            // Key releases are swallowed, so letting go of the keys that opened the menu does not
            // close it.
            return Outcome::Running;
        case WM_MOUSEMOVE:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDOWN:
        case WM_NCLBUTTONDOWN:
        case WM_NCLBUTTONDBLCLK:
            return Mouse(p, msg, command);
        default:
            DispatchMessage(&msg);
            // The dispatched message may have destroyed the owner, and then the menu has nothing
            // left to act on.
            return IsWindow(p.owner) ? Outcome::Running : Outcome::Left;
    }
}

HWND MakePopup(Popup& p) {
    RECT box = SystemMenuBox(p.owner);
    HDC hdc = GetDC(HWND());
    POINT size = Size(hdc, p);
    ReleaseDC(HWND(), hdc);
    // Shifts the popup left when it would cross the right edge: on a screen 640 wide, a box at 600
    // and a popup 150 wide give x = 490. The clamp to 0 in the call below covers popups wider than
    // the screen.
    INT16 x = std::min<INT16>(box.left, INT16(GetSystemMetrics(SM_CXSCREEN) - size.x));
    INT16 y = box.bottom;
    // With no room below the box the popup goes above it, or to the top of the screen when it does
    // not fit there either.
    if (y + size.y > GetSystemMetrics(SM_CYSCREEN)) y = INT16(std::max(0, box.top - size.y));
    return CreateWindowEx(0, kPopupClass, "", WS_POPUP, std::max<INT16>(x, 0), y, size.x, size.y, p.owner, HMENU(),
                          HINSTANCE(), nullptr);
}

}  // namespace

RECT SystemMenuBox(HWND hwnd) {
    Window* w = FindWindowRecord(hwnd);
    if (!w || !w->HasStyle(WS_SYSMENU) || (w->style & WS_CAPTION) != WS_CAPTION) return {};
    RECT whole = WindowRectOnScreen(*w);
    FrameInsets in = NonClientInsets(w->style, w->exStyle);
    INT16 left = INT16(whole.left + in.left);
    INT16 top = INT16(whole.top + in.left);
    // The box is a square as high as the caption, inset by the frame. With a left inset of 4 and a
    // top inset of 24, a window at (100, 50) has its box from (104, 54) to (124, 74).
    INT16 size = INT16(in.top - in.left);
    return {left, top, INT16(left + size), INT16(top + size)};
}

// Returns after the menu has closed. The choice is posted, not sent, so the command runs when this
// loop and its popup are gone.
void TrackSystemMenu(HWND hwnd, bool byKeyboard) {
    if (Open() || IsEmpty(SystemMenuBox(hwnd))) return;
    Popup p{hwnd, HWND(), SystemMenuItems(hwnd)};
    p.window = MakePopup(p);
    if (!p.window) return;
    // Must be set before the window is shown, or the first paint would find no items.
    Open() = &p;
    if (byKeyboard) Step(p, 1);
    // SW_SHOWNA shows the popup without activating it.
    ShowWindow(p.window, SW_SHOWNA);
    PaintFrame(hwnd);
    WPARAM command = 0;
    Outcome outcome = Outcome::Running;
    while (outcome == Outcome::Running) {
        MSG msg;
        if (!GetMessage(&msg, HWND(), 0, 0)) {
            // This inner loop has taken WM_QUIT off the queue, so it is posted again for the loop
            // outside to end as well.
            PostQuitMessage(static_cast<INT16>(msg.wParam));
            break;
        }
        // A message the filter has handled is not seen by the menu.
        if (CallMsgFilter(&msg, MSGF_MENU)) continue;
        outcome = Handle(p, msg, &command);
    }
    // Cleared before the window is destroyed, so that messages sent meanwhile do not reach the
    // Popup and a new menu can open afterwards.
    Open() = nullptr;
    DestroyWindow(p.window);
    if (outcome == Outcome::Chosen && IsWindow(hwnd)) PostMessage(hwnd, WM_SYSCOMMAND, command, 0);
}

}  // namespace platform::wm
