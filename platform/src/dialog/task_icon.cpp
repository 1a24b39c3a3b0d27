// The icon of a top-level window's task, as pixels a host can give the
// desktop.
#include "core/program.h"
#include "dialog/icon_object.h"
#include "platform/dialog.h"
#include "platform/host_screen.h"
#include "window/window_object.h"

namespace platform {
namespace {

// Takes the icon with the lowest numeric id among the program's resources. An id of 0 counts as
// having none and gives a null handle.
HICON ProgramIcon() {
    HINSTANCE program = ProgramInstance();
    UINT id = LowestResourceNumber(program, ResourceType::Icon);
    return id ? LoadIcon(program, MAKEINTRESOURCE(id)) : HICON();
}

// COLORREF keeps red in its low byte, so red and blue trade places and alpha is set full: RGB(255,
// 128, 0), which is 0x000080FF, becomes 0xFFFF8000.
std::uint32_t Argb(COLORREF colour) {
    return 0xFF000000u | std::uint32_t(GetRValue(colour)) << 16 | std::uint32_t(GetGValue(colour)) << 8 |
           GetBValue(colour);
}

void Paint(const IconResource& art, TaskIcon* icon) {
    icon->width = art.width;
    icon->height = art.height;
    // Pixels start at 0, fully transparent, and stay so wherever ArtColourAt gives no colour.
    icon->argb.assign(std::size_t(art.width) * std::size_t(art.height), 0);
    for (int y = 0; y < art.height; ++y) {
        for (int x = 0; x < art.width; ++x) {
            COLORREF colour;
            if (dlg::ArtColourAt(art, x, y, &colour))
                icon->argb[std::size_t(y) * std::size_t(art.width) + std::size_t(x)] = Argb(colour);
        }
    }
}

}  // namespace

bool TaskIconOf(HWND hwnd, TaskIcon* icon) {
    const wm::Window* window = wm::FindWindowRecord(hwnd);
    HICON handle = window && window->windowClass ? window->windowClass->icon : HICON();
    // Also reached for an unknown window or one without a class.
    if (!handle) handle = ProgramIcon();
    const dlg::IconObject* object = dlg::FindIcon(handle);
    // A false return leaves the caller's icon untouched.
    if (!object || !object->art) return false;
    Paint(*object->art, icon);
    return true;
}

}  // namespace platform
