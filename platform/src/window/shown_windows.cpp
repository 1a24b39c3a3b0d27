// The visible top-level windows as a host shows them, one window of the
// desktop each.
#include "platform/host_screen.h"
#include "platform/window.h"
#include "window/window_object.h"
#include "window/window_tree.h"

namespace platform {

std::vector<ShownWindow> ShownTopLevelWindows() {
    std::vector<ShownWindow> shown;
    HWND active = GetActiveWindow();
    for (HWND hwnd : wm::TopLevelOrder()) {
        const wm::Window* w = wm::FindWindowRecord(hwnd);
        if (!w || w->destroying || !wm::IsShownOnScreen(*w)) continue;
        shown.push_back({hwnd, wm::WindowRectOnScreen(*w), hwnd == active, w->text});
    }
    return shown;
}

}  // namespace platform
