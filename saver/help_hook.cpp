#include "help_hook.h"

#include "entry.h"
#include "platform/window.h"

namespace {

LRESULT HandOn(INT16 code, WPARAM wParam, LPARAM message) {
    return DefHookProc(code, wParam, message, &PreviousFilterHook);
}

bool IsHelpKeyPress(const MSG& msg) { return msg.message == WM_KEYDOWN && msg.wParam == VK_F1; }

// The first window, from `hwnd` up its parents, that is not a child window:
// the dialog itself or another top-level window. A child without a parent
// is taken as it is.
HWND TopLevelAncestor(HWND hwnd) {
    while (GetWindowLong(hwnd, GWL_STYLE) & LONG(WS_CHILD)) {
        HWND parent(GetWindowWord(hwnd, GWW_HWNDPARENT));
        if (!parent) break;
        hwnd = parent;
    }
    return hwnd;
}

}  // namespace

extern "C" LRESULT HELPMESSAGEFILTERHOOKFUNCTION(INT16 code, WPARAM wParam, LPARAM message) {
    if (code < 0) return HandOn(code, wParam, message);
    // Message boxes, menus and other modal loops are not ours to watch.
    if (code > 0) return 0;
    const MSG* msg = reinterpret_cast<const MSG*>(message);
    // A key that carries no window gives the walk no start: hand it on.
    if (msg == nullptr || !msg->hwnd || !IsHelpKeyPress(*msg)) return HandOn(code, wParam, message);
    PostMessage(TopLevelAncestor(msg->hwnd), HelpMessage, 0, 0);
    return 1;
}
