// Requests to end the program that come from outside it: the display's close
// request (a window manager's close button) and the process being asked to
// terminate.
#include "platform/host_input.h"
#include "platform/window.h"
#include "window/window_object.h"
#include "window/window_tree.h"

namespace platform {
namespace {

// The top-level window of the z-order that no other window owns: the
// program's main window (the saver window, the setup dialog).
HWND MainWindow() {
    for (HWND hwnd : wm::TopLevelOrder()) {
        wm::Window* w = wm::FindWindowRecord(hwnd);
        if (w && !w->owner && !w->destroying) return hwnd;
    }
    return HWND();
}

}  // namespace

bool InjectCloseRequest() {
    HWND target = GetActiveWindow();
    if (target) target = wm::TopLevelOf(target);
    if (!target) target = MainWindow();
    return target && PostMessage(target, WM_SYSCOMMAND, SC_CLOSE, 0);
}

bool PostEndRequest() {
    HWND target = MainWindow();
    return target && PostMessage(target, WM_CLOSE, 0, 0);
}

}  // namespace platform
