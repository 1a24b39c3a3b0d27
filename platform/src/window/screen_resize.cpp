// The screen changing size under the program: the windows that covered it
// follow, as maximized windows follow a new display size.
#include <vector>

#include "gdi/screen.h"
#include "platform/host.h"
#include "platform/host_screen.h"
#include "platform/window.h"
#include "window/window_internal.h"
#include "window/window_object.h"

namespace platform {
namespace {

bool Covers(const RECT& rect, int width, int height) {
    return rect.left <= 0 && rect.top <= 0 && rect.right >= width && rect.bottom >= height;
}

}  // namespace

void ResizeScreen(int width, int height) {
    const int oldWidth = ScreenWidth(), oldHeight = ScreenHeight();
    if (width == oldWidth && height == oldHeight) return;
    std::vector<HWND> covering;
    for (HWND hwnd : wm::TopLevelWindows()) {
        wm::Window* w = wm::FindWindowRecord(hwnd);
        if (w && Covers(w->rect, oldWidth, oldHeight)) covering.push_back(hwnd);
    }
    HostOptions options = Options();
    options.screenWidth = INT16(width);
    options.screenHeight = INT16(height);
    SetOptions(options);
    gdi::ResizeScreenSurface(width, height);
    // Everything is painted afresh; a covering window gets its WM_SIZE last,
    // so that what it paints there is not erased again.
    wm::InvalidateScreenArea(RECT{0, 0, INT16(width), INT16(height)});
    for (HWND hwnd : covering) {
        if (IsWindow(hwnd)) MoveWindow(hwnd, 0, 0, INT16(width), INT16(height), TRUE);
    }
}

}  // namespace platform
