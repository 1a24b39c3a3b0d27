/*
 * Puts up the saver's window and runs its message loop. CreateSaverWindow registers the class and
 * keeps the new window in SaverWindow; RunMessageLoop then feeds SCREENSAVERPROC until a quit
 * message arrives. AppInstance must be set before either step.
 */
#include "entry.h"
#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/system.h"
#include "platform/window.h"
#include "res/resource_ids.h"
#include "screensaver_proc.h"

namespace {

constexpr UINT kSaverClassStyle = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_SAVEBITS;

BOOL RegisterSaverClass() {
    WNDCLASS wc;
    wc.style = kSaverClassStyle;
    wc.lpfnWndProc = SCREENSAVERPROC;
    wc.cbClsExtra = 0;
    wc.cbWndExtra = 0;
    wc.hInstance = AppInstance;
    wc.hIcon = LoadIcon(AppInstance, MAKEINTRESOURCE(IDI_SAVER));
    // With no class cursor, the pointer's shape is left to the window procedure.
    wc.hCursor = HCURSOR();
    wc.hbrBackground = HBRUSH(GetStockObject(BLACK_BRUSH));
    wc.lpszMenuName = nullptr;
    wc.lpszClassName = kSaverClassName;
    return RegisterClass(&wc) != 0;
}

// Created visible over the whole screen; no separate show step follows.
HWND CreateFullScreenWindow() {
    return CreateWindowEx(WS_EX_TOPMOST, kSaverClassName, "", WS_POPUP | WS_VISIBLE, 0, 0,
                          GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), HWND(), HMENU(), AppInstance,
                          nullptr);
}

}  // namespace

BOOL CreateSaverWindow(HINSTANCE, HINSTANCE previousInstance, INT16, LPCSTR) {
    // One saver at a time: a second start shows nothing.
    if (previousInstance) return 0;
    if (!RegisterSaverClass()) return 0;
    // SCREENSAVERPROC already receives messages such as WM_CREATE during this call, before
    // SaverWindow holds the new handle.
    SaverWindow = CreateFullScreenWindow();
    return SaverWindow ? 1 : 0;
}

int RunMessageLoop() {
    MSG msg;
    while (GetMessage(&msg, HWND(), 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    // GetMessage returned 0 for WM_QUIT, whose wParam is the exit code given to PostQuitMessage.
    return msg.wParam;
}
