// GetSystemMenu and EnableMenuItem over each window's copy of the classic
// dialog system menu.
#include "window/system_menu.h"

#include <map>
#include <memory>

#include "core/handles.h"
#include "platform/dialog.h"
#include "window/window_tree.h"

namespace platform::wm {
namespace {

struct SystemMenu {
    HWND window;
    std::vector<MenuItem> items;
    WORD handle = 0;
};

// The map owns the menus through unique_ptr, so a menu's address stays the same while others come
// and go. The handle table relies on this, as it is given the raw pointer.
std::map<WORD, std::unique_ptr<SystemMenu>>& Menus() {
    static std::map<WORD, std::unique_ptr<SystemMenu>> menus;
    return menus;
}

std::vector<MenuItem> DefaultItems() {
    return {{SC_MOVE, "&Move", 0},
            {SC_CLOSE, "&Close\tAlt+F4", 0},
            {0, "", 0},
            {SC_TASKLIST, "S&witch To...\tCtrl+Esc", 0}};
}

SystemMenu* MenuOf(HWND hwnd) {
    auto found = Menus().find(hwnd.value);
    return found == Menus().end() ? nullptr : found->second.get();
}

SystemMenu* MenuBehind(HMENU menu) { return FindObject<SystemMenu>(menu.value, ObjectKind::Menu); }

bool HasSystemMenu(HWND hwnd) {
    Window* w = FindWindowRecord(hwnd);
    // WS_CAPTION is made of two bits, so both must be present; a plain non-zero test would also
    // accept a window that has just a border.
    return w && w->HasStyle(WS_SYSMENU) && (w->style & WS_CAPTION) == WS_CAPTION;
}

constexpr UINT kStateBits = MF_GRAYED | MF_DISABLED;

}  // namespace

std::vector<MenuItem> SystemMenuItems(HWND hwnd) {
    SystemMenu* menu = MenuOf(hwnd);
    // A window that never asked for its own menu gets the defaults, with every item enabled.
    return menu ? menu->items : DefaultItems();
}

bool SystemCommandEnabled(HWND hwnd, WPARAM command) {
    for (const MenuItem& item : SystemMenuItems(hwnd)) {
        if (item.command == command) return (item.state & kStateBits) == 0;
    }
    return true;
}

void DropSystemMenu(HWND hwnd) {
    SystemMenu* menu = MenuOf(hwnd);
    if (!menu) return;
    // The handle goes before the map entry, since erasing the entry frees the object the handle
    // refers to.
    RemoveHandle(menu->handle);
    Menus().erase(hwnd.value);
}

}  // namespace platform::wm

HMENU GetSystemMenu(HWND hwnd, BOOL revert) {
    using namespace platform::wm;
    if (!HasSystemMenu(hwnd)) return HMENU();
    // Reverting drops the private copy and returns a null handle. The next call without revert
    // builds a new default copy.
    if (revert) {
        DropSystemMenu(hwnd);
        return HMENU();
    }
    if (SystemMenu* menu = MenuOf(hwnd)) return HMENU(menu->handle);
    auto menu = std::make_unique<SystemMenu>(SystemMenu{hwnd, DefaultItems()});
    menu->handle = platform::InsertHandle(platform::ObjectKind::Menu, menu.get());
    // If no handle could be made, nothing has entered the map yet and the local unique_ptr frees
    // the menu.
    if (!menu->handle) return HMENU();
    HMENU handle(menu->handle);
    Menus()[hwnd.value] = std::move(menu);
    return handle;
}

INT16 EnableMenuItem(HMENU handle, UINT item, UINT flags) {
    using namespace platform::wm;
    SystemMenu* menu = MenuBehind(handle);
    if (!menu) return -1;
    MenuItem* found = nullptr;
    if (flags & MF_BYPOSITION) {
        if (item < menu->items.size()) found = &menu->items[item];
    } else {
        for (MenuItem& candidate : menu->items) {
            // Separators carry command 0, so a search by command must not match 0; a separator can
            // be reached by position.
            if (candidate.command == item && item != 0) found = &candidate;
        }
    }
    if (!found) return -1;
    INT16 previous = static_cast<INT16>(found->state & kStateBits);
    // Replaces the two state bits and leaves the others alone. Greying an enabled item returns 0,
    // and greying it again returns MF_GRAYED.
    found->state = (found->state & ~kStateBits) | (flags & kStateBits);
    return previous;
}
