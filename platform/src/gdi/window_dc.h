// Device contexts of windows, made by the window manager (GetDC, GetWindowDC,
// BeginPaint) and given back by it (ReleaseDC, EndPaint).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/types.h"

namespace platform::gdi {

// A device context drawing on the screen. `origin` is where the DC's (0, 0)
// lies on the screen; `clip` is the part of the screen it may draw on, as
// rectangles in screen coordinates (the visible region, intersected with the
// update region for a paint DC). An empty clip draws nothing. 0 when the
// handle table is full.
HDC CreateWindowDeviceContext(HWND owner, POINT origin, std::vector<RECT> clip);

// What a DC kept across messages (GetDC, GetWindowDC) draws on: the
// window's client area or the whole window, as they are at each use.
enum class WindowArea : unsigned char { None, Client, Whole };
HDC CreateFollowingDeviceContext(HWND owner, WindowArea area);

// What the window manager tells GDI for following DCs: a number that grows
// whenever windows moved, showed, hid or changed their order, and where a
// window's area lies and shows on the screen.
struct WindowLayout {
    std::uint64_t (*version)() = nullptr;
    POINT (*origin)(HWND window, WindowArea area) = nullptr;
    std::vector<RECT> (*visible)(HWND window, WindowArea area) = nullptr;
};
void SetWindowLayout(const WindowLayout& layout);

// Frees a DC made by CreateWindowDeviceContext; any other handle is ignored.
void DestroyWindowDeviceContext(HDC hdc);

// The window a DC belongs to: 0 for memory DCs and unknown handles.
HWND WindowOfDC(HDC hdc);

// Called after a DC of `window` (0: the whole screen's) drew on the screen,
// with the screen rectangle the call would have drawn in, clip aside.
using ScreenDrawnHook = void (*)(HWND window, const RECT& touched);
void SetScreenDrawnHook(ScreenDrawnHook hook);
ScreenDrawnHook& CurrentScreenDrawnHook();

}  // namespace platform::gdi
