// The window manager's records: classes and windows, and the registry that
// owns them. Code that calls a window procedure must look a window up again
// afterwards: the procedure may have destroyed it.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/window.h"
#include "window/region.h"

namespace platform::wm {

struct WindowClass {
    std::string name;
    UINT style = 0;
    WNDPROC proc = nullptr;
    HINSTANCE instance;
    HICON icon;
    HCURSOR cursor;
    HBRUSH background;
    INT16 classExtraBytes = 0;
    INT16 windowExtraBytes = 0;
};

struct Window {
    HWND handle;
    std::shared_ptr<const WindowClass> windowClass;
    WNDPROC proc = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    // The whole window: in screen coordinates for a top-level window, in
    // the parent's client coordinates for a child.
    RECT rect;
    HWND parent;  // child windows
    HWND owner;   // top-level windows
    WORD id = 0;  // child windows: the menu argument of CreateWindow
    HINSTANCE instance;
    std::string text;
    std::vector<HWND> children;  // top of the z-order first
    std::vector<BYTE> extraBytes;

    Region update;  // client coordinates
    bool eraseNeeded = false;
    bool frameNeedsPaint = false;
    bool destroying = false;

    bool IsChild() const { return (style & WS_CHILD) != 0; }
    bool HasStyle(DWORD bits) const { return (style & bits) != 0; }
};

// The window behind a handle, or nullptr for 0, a stale or a foreign handle.
Window* FindWindowRecord(HWND hwnd);

// Takes ownership of a new window and gives it a handle; 0 when the handle
// table is full.
HWND AddWindowRecord(std::unique_ptr<Window> window);
// Forgets a window; its handle becomes stale.
void RemoveWindowRecord(HWND hwnd);

// Every window that exists, in no particular order.
std::vector<HWND> AllWindows();

// Calls the window's procedure; 0 when the window does not exist.
LRESULT CallProcedure(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

}  // namespace platform::wm
