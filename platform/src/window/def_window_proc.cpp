// DefWindowProc: what a window does with a message its procedure leaves.
#include <algorithm>
#include <cstring>

#include "platform/gdi.h"
#include "platform/window.h"
#include "window/activation.h"
#include "window/key_state.h"
#include "window/nonclient.h"
#include "window/system_menu.h"
#include "window/window_tree.h"

namespace {

using platform::wm::FindWindowRecord;
using platform::wm::Window;

// The answer tells the sender whether a background was drawn: 0 when the class has no brush.
LRESULT EraseBackground(HWND hwnd, HDC hdc) {
    Window* w = FindWindowRecord(hwnd);
    if (!w || !w->windowClass || !w->windowClass->background) return 0;
    RECT client;
    GetClientRect(hwnd, &client);
    FillRect(hdc, &client, w->windowClass->background);
    return 1;
}

// Nothing is drawn, but the BeginPaint and EndPaint pair is still needed: it validates the update
// region, without which WM_PAINT would keep coming.
LRESULT Paint(HWND hwnd) {
    PAINTSTRUCT ps;
    BeginPaint(hwnd, &ps);
    EndPaint(hwnd, &ps);
    return 0;
}

// Children ask their parent first; the client area shows the class cursor.
LRESULT ChooseCursor(HWND hwnd, LPARAM lParam) {
    Window* w = FindWindowRecord(hwnd);
    if (!w) return FALSE;
    // Each child passes the question up with its own handle in wParam. A nonzero answer from above
    // ends the search, and this window's class cursor is then not used.
    if (w->IsChild() && SendMessage(w->parent, WM_SETCURSOR, hwnd.value, lParam)) return TRUE;
    // The low word is the hit-test code, read as signed because some codes are negative.
    if (static_cast<INT16>(LOWORD(static_cast<DWORD>(lParam))) != HTCLIENT) {
        SetCursor(LoadCursor(HINSTANCE(), IDC_ARROW));
        return FALSE;
    }
    if (!w->windowClass || !w->windowClass->cursor) return FALSE;
    SetCursor(w->windowClass->cursor);
    return TRUE;
}

// A child's parent is asked first, and its nonzero answer stands. With default handling all the
// way up, the top-level window's MA_ACTIVATE comes back down.
LRESULT MouseActivate(HWND hwnd, WPARAM wParam, LPARAM lParam) {
    Window* w = FindWindowRecord(hwnd);
    if (w && w->IsChild()) {
        LRESULT parentAnswer = SendMessage(w->parent, WM_MOUSEACTIVATE, wParam, lParam);
        if (parentAnswer) return parentAnswer;
    }
    return MA_ACTIVATE;
}

// Reads the key state that follows the messages taken from the queue, so a modifier counts as it
// was when the key message was taken, not as it is on the keyboard by now.
bool Held(WORD vk) { return platform::wm::IsKeyDown(platform::wm::KeyClock::Queue, vk); }

// Posted, not sent, so the command runs after the key's handler has returned. It goes to the
// top-level window because the focus may be in a child.
void PostSystemCommand(HWND hwnd, WPARAM command) {
    PostMessage(platform::wm::TopLevelOf(hwnd), WM_SYSCOMMAND, command, 0);
}

// Alt+F4, Alt+Esc, Alt+Shift+Esc and Ctrl+Esc become system commands of
// the top-level window; Alt+F4 only while its Close item is enabled.
LRESULT KeyCommand(HWND hwnd, WPARAM vk, LPARAM lParam) {
    // Alt comes from the message itself, which recorded it when the key was injected.
    bool alt = (lParam & KF_ALTDOWN_LPARAM) != 0;
    if (alt && vk == VK_F4) {
        HWND top = platform::wm::TopLevelOf(hwnd);
        if (platform::wm::SystemCommandEnabled(top, SC_CLOSE)) PostSystemCommand(hwnd, SC_CLOSE);
    } else if (alt && vk == VK_ESCAPE) {
        PostSystemCommand(hwnd, Held(VK_SHIFT) ? SC_PREVWINDOW : SC_NEXTWINDOW);
    } else if (vk == VK_ESCAPE && Held(VK_CONTROL)) {
        PostSystemCommand(hwnd, SC_TASKLIST);
    }
    return 0;
}

// Alt+Space opens the system menu.
LRESULT SystemCharacter(HWND hwnd, WPARAM character) {
    // The space goes along in lParam; SystemCommand opens the menu only when it finds it there.
    if (character == ' ') SendMessage(platform::wm::TopLevelOf(hwnd), WM_SYSCOMMAND, SC_KEYMENU, ' ');
    return 0;
}

// A click on the system-menu box opens the menu; a double click closes the
// window while Close is enabled.
LRESULT FrameClick(HWND hwnd, UINT msg, WPARAM hitTest) {
    if (hitTest != WPARAM(HTSYSMENU)) return 0;
    if (msg == WM_NCLBUTTONDOWN) {
        // The other message that DefWindowProc passes here is the double click, so the branch
        // below need not test for it.
        SendMessage(hwnd, WM_SYSCOMMAND, SC_MOUSEMENU, 0);
    } else if (platform::wm::SystemCommandEnabled(hwnd, SC_CLOSE)) {
        PostMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
    }
    return 0;
}

LRESULT SystemCommand(HWND hwnd, WPARAM command, LPARAM lParam) {
    // The low four bits of a system command are not part of its number: 0xF063 is handled as
    // SC_CLOSE, 0xF060.
    switch (command & 0xFFF0) {
        case SC_KEYMENU:
            if (lParam == ' ') platform::wm::TrackSystemMenu(hwnd, true);
            break;
        case SC_MOUSEMENU:
            platform::wm::TrackSystemMenu(hwnd, false);
            break;
        case SC_CLOSE:
            // The window's own procedure gets WM_CLOSE first and may keep the window open; it is
            // destroyed only if the message comes back to DefWindowProc.
            SendMessage(hwnd, WM_CLOSE, 0, 0);
            break;
        case SC_NEXTWINDOW:
            platform::wm::SwitchActiveWindow(false);
            break;
        case SC_PREVWINDOW:
            platform::wm::SwitchActiveWindow(true);
            break;
        default:  // SC_SCREENSAVE, SC_TASKLIST and the rest: nothing here
            break;
    }
    return 0;
}

LRESULT SetText(HWND hwnd, LPARAM lParam) {
    Window* w = FindWindowRecord(hwnd);
    if (!w) return FALSE;
    const char* text = reinterpret_cast<const char*>(lParam);
    // A null text clears the title.
    w->text = text ? text : "";
    // WS_CAPTION is made of two style bits, so the whole mask is compared; a plain nonzero test
    // would also take a window with only a border for a captioned one.
    if ((w->style & WS_CAPTION) == WS_CAPTION) platform::wm::PaintFrame(hwnd);
    return TRUE;
}

LRESULT GetText(HWND hwnd, WPARAM capacity, LPARAM lParam) {
    Window* w = FindWindowRecord(hwnd);
    char* buffer = reinterpret_cast<char*>(lParam);
    if (!w || !buffer || capacity == 0) return 0;
    // The capacity includes the terminator: a text of 10 characters and a capacity of 5 copy 4
    // characters and return 4. Capacity 0 was turned away above, as the subtraction would wrap
    // round.
    std::size_t n = std::min<std::size_t>(w->text.size(), std::size_t(capacity) - 1);
    std::memcpy(buffer, w->text.data(), n);
    buffer[n] = '\0';
    return static_cast<LRESULT>(n);
}

LRESULT TextLength(HWND hwnd) {
    Window* w = FindWindowRecord(hwnd);
    return w ? static_cast<LRESULT>(w->text.size()) : 0;
}

}  // namespace

LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_NCCREATE:
            // FALSE here would make the creation of the window fail.
            return TRUE;
        case WM_CLOSE:
            DestroyWindow(hwnd);
            return 0;
        case WM_ERASEBKGND:
            return EraseBackground(hwnd, HDC(wParam));
        case WM_PAINT:
            return Paint(hwnd);
        case WM_NCPAINT:
            platform::wm::PaintFrame(hwnd);
            return 0;
        case WM_NCACTIVATE:
            platform::wm::PaintFrame(hwnd, wParam != FALSE);
            return TRUE;
        case WM_ACTIVATE:
            // On losing activation the focus is left alone; taking it then would activate the
            // window again.
            if (wParam != WA_INACTIVE) SetFocus(hwnd);
            return 0;
        case WM_SETCURSOR:
            return ChooseCursor(hwnd, lParam);
        case WM_MOUSEACTIVATE:
            return MouseActivate(hwnd, wParam, lParam);
        // Both kinds are needed: Alt combinations come as WM_SYSKEYDOWN, while Ctrl+Esc comes as
        // WM_KEYDOWN when a window has the focus.
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            return KeyCommand(hwnd, wParam, lParam);
        case WM_SYSCOMMAND:
            return SystemCommand(hwnd, wParam, lParam);
        case WM_SYSCHAR:
            return SystemCharacter(hwnd, wParam);
        case WM_NCLBUTTONDOWN:
        case WM_NCLBUTTONDBLCLK:
            return FrameClick(hwnd, msg, wParam);
        case WM_SETTEXT:
            return SetText(hwnd, lParam);
        case WM_GETTEXT:
            return GetText(hwnd, wParam, lParam);
        case WM_GETTEXTLENGTH:
            return TextLength(hwnd);
        default:
            return 0;
    }
}

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return proc ? proc(hwnd, msg, wParam, lParam) : 0;
}
