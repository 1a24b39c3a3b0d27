/*
 * Keeps two lists of window classes, the program's and the platform's, and finds classes in them
 * by name. Registration copies the caller's WNDCLASS into a shared read-only record, so windows
 * can go on holding a class after it leaves its list. Duplicate checks, unregistering and clearing
 * touch only the program's list. GetClassName reads through the window's own reference and
 * searches neither list.
 */
#include "window/window_class.h"

#include <algorithm>
#include <vector>

#include "platform/system.h"

namespace platform::wm {
namespace {

using ClassList = std::vector<std::shared_ptr<const WindowClass>>;

ClassList& Classes() {
    static ClassList classes;
    return classes;
}

ClassList& SystemClasses() {
    static ClassList classes;
    return classes;
}

std::shared_ptr<const WindowClass> MakeClass(const WNDCLASS& wc) {
    auto c = std::make_shared<WindowClass>();
    // Copies the text, so the record doesn't depend on the caller's buffer. The name must not be
    // null here.
    c->name = wc.lpszClassName;
    c->style = wc.style;
    c->proc = wc.lpfnWndProc;
    c->instance = wc.hInstance;
    c->icon = wc.hIcon;
    c->cursor = wc.hCursor;
    c->background = wc.hbrBackground;
    c->classExtraBytes = wc.cbClsExtra;
    c->windowExtraBytes = wc.cbWndExtra;
    return c;
}

// Atoms for class names count from here, as the classic system's do.
constexpr ATOM kFirstClassAtom = 0xC000;

}  // namespace

std::shared_ptr<const WindowClass> FindClass(LPCSTR name, HINSTANCE instance) {
    if (!name) return nullptr;
    std::shared_ptr<const WindowClass> any;
    for (const auto& c : Classes()) {
        if (lstrcmpi(c->name.c_str(), name) != 0) continue;
        if (c->instance == instance) return c;
        // The first match from another instance is only remembered, because the caller's own class
        // may still come later in the list.
        if (!any) any = c;
    }
    if (any) return any;
    for (const auto& c : SystemClasses()) {
        if (lstrcmpi(c->name.c_str(), name) == 0) return c;
    }
    return nullptr;
}

void RegisterSystemClass(const WNDCLASS& wc) { SystemClasses().push_back(MakeClass(wc)); }

void ClearClasses() { Classes().clear(); }

}  // namespace platform::wm

ATOM RegisterClass(const WNDCLASS* wc) {
    using namespace platform::wm;
    if (!wc || !wc->lpszClassName || !*wc->lpszClassName || !wc->lpfnWndProc) return 0;
    if (wc->cbClsExtra < 0 || wc->cbWndExtra < 0) return 0;
    auto& classes = Classes();
    for (const auto& c : classes) {
        // The same name may be registered again under a different instance.
        if (c->instance == wc->hInstance && lstrcmpi(c->name.c_str(), wc->lpszClassName) == 0) return 0;
    }
    classes.push_back(MakeClass(*wc));
    static WORD registrations = 0;
    // The remainder keeps atoms between 0xC000 and 0xFFFE, so a successful call never returns the
    // 0 that means failure.
    return static_cast<ATOM>(kFirstClassAtom + (registrations++ % 0x3FFF));
}

BOOL UnregisterClass(LPCSTR className, HINSTANCE instance) {
    using namespace platform::wm;
    auto& classes = Classes();
    auto found = std::find_if(classes.begin(), classes.end(), [&](const auto& c) {
        return className && c->instance == instance && lstrcmpi(c->name.c_str(), className) == 0;
    });
    if (found == classes.end()) return FALSE;
    // Windows of the class keep their share of it.
    classes.erase(found);
    return TRUE;
}

INT16 GetClassName(HWND hwnd, LPSTR buffer, INT16 capacity) {
    platform::wm::Window* w = platform::wm::FindWindowRecord(hwnd);
    if (!w || !buffer || capacity <= 0 || !w->windowClass) return 0;
    // One place is kept for the terminator: a name of 10 characters with capacity 5 copies 4 and
    // returns 4.
    std::size_t n = std::min<std::size_t>(w->windowClass->name.size(), std::size_t(capacity - 1));
    std::copy_n(w->windowClass->name.begin(), n, buffer);
    buffer[n] = '\0';
    return static_cast<INT16>(n);
}
