/*
 * Owns the window records in a map keyed by handle value, while lookups go through the handle
 * table. Adding and removing change both together, so a handle resolves only while its record
 * lives.
 */
#include "window/window_object.h"

#include "core/handles.h"

namespace platform::wm {
namespace {

std::map<WORD, std::unique_ptr<Window>>& Records() {
    static std::map<WORD, std::unique_ptr<Window>> records;
    return records;
}

}  // namespace

Window* FindWindowRecord(HWND hwnd) { return FindObject<Window>(hwnd.value, ObjectKind::Window); }

HWND AddWindowRecord(std::unique_ptr<Window> window) {
    WORD value = InsertHandle(ObjectKind::Window, window.get());
    // With no handle to give, the record is still owned by the parameter and is freed on return.
    if (value == 0) return HWND();
    window->handle = HWND(value);
    Records()[value] = std::move(window);
    return HWND(value);
}

void RemoveWindowRecord(HWND hwnd) {
    if (!FindWindowRecord(hwnd)) return;
    // The handle goes first, so it never leads to a deleted record.
    RemoveHandle(hwnd.value);
    Records().erase(hwnd.value);
}

std::vector<HWND> AllWindows() {
    std::vector<HWND> out;
    for (const auto& [value, window] : Records()) out.push_back(HWND(value));
    return out;
}

LRESULT CallProcedure(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Window* w = FindWindowRecord(hwnd);
    if (!w || !w->proc) return 0;
    return w->proc(hwnd, msg, wParam, lParam);
}

}  // namespace platform::wm
