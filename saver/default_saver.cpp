#include "default_saver.h"

#include <cstdlib>

#include "entry.h"
#include "password_lock.h"
#include "platform/window.h"

POINT MouseBaseline;
WORD MouseBaselineSet;
WORD PasswordCheckActive;

namespace {

// A cursor that stays within this sum of pixels (across plus down) of the
// baseline never ends the saver.
constexpr int kMouseSlack = 3;

bool MovedBeyondSlack(POINT now) {
    int dx = std::abs(int(now.x) - int(MouseBaseline.x));
    int dy = std::abs(int(now.y) - int(MouseBaseline.y));
    return dx + dy > kMouseSlack;
}

LRESULT MouseMovementTest(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    POINT now;
    GetCursorPos(&now);
    if (!MouseBaselineSet) {
        MouseBaseline = now;
        MouseBaselineSet = 1;
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
    if (MovedBeyondSlack(now)) return AttemptEnd(hwnd, msg, wParam, lParam);
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

// Moves the cursor a pixel so that the press leaves a trace of movement: it
// ends one right of and one above the press, or one left of and above it in
// the bottom-right corner, where neither coordinate can step further.
void NudgeCursor() {
    POINT pressed;
    GetCursorPos(&pressed);
    POINT target{INT16(pressed.x + 1), INT16(pressed.y + 1)};
    SetCursorPos(target.x, target.y);
    POINT stepped;
    GetCursorPos(&stepped);
    if (stepped.x != target.x && stepped.y != target.y) target.x = INT16(target.x - 2);
    target.y = INT16(target.y - 2);
    SetCursorPos(target.x, target.y);
}

bool IsDeactivation(UINT msg, WPARAM wParam) { return (msg == WM_ACTIVATE || msg == WM_ACTIVATEAPP) && wParam == 0; }

bool IsDroppedSystemCommand(WPARAM command) { return command == SC_SCREENSAVE || command == SC_CLOSE; }

}  // namespace

LRESULT AttemptEnd(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (PasswordCheckActive) return 0;
    PasswordCheckActive = 1;
    if (CheckPasswordToEnd(SaverWindow)) {
        // Stays set: every later trigger is ignored while the window closes.
        PostMessage(hwnd, WM_CLOSE, 0, 0);
    } else {
        PasswordCheckActive = 0;
        SetFocus(hwnd);
        // A refused mouse move starts over from a new baseline.
        if (msg == WM_MOUSEMOVE) MouseBaselineSet = 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

LRESULT SaverDefaultProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_DESTROY:
            PostQuitMessage(0);
            break;
        case WM_SETCURSOR:
            SetCursor(HCURSOR());
            break;
        case WM_ACTIVATE:
        case WM_ACTIVATEAPP:
            if (IsDeactivation(msg, wParam)) return MouseMovementTest(hwnd, msg, wParam, lParam);
            break;
        case WM_NCACTIVATE:
            // Refusing to turn inactive keeps the saver on top, except while
            // the password prompt needs the activation.
            if (wParam == 0 && !PasswordCheckActive) return 0;
            break;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            return AttemptEnd(hwnd, msg, wParam, lParam);
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
            NudgeCursor();
            return AttemptEnd(hwnd, msg, wParam, lParam);
        case WM_MOUSEMOVE:
            return MouseMovementTest(hwnd, msg, wParam, lParam);
        case WM_SYSCOMMAND:
            if (IsDroppedSystemCommand(wParam)) return 0;
            break;
        default:
            break;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}
