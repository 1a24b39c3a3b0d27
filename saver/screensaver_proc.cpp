#include "screensaver_proc.h"

#include <cstring>

#include "default_saver.h"
#include "entry.h"
#include "intro.h"
#include "platform/gdi.h"
#include "platform/help.h"
#include "platform/window.h"
#include "quillom/quillom.h"
#include "rotation.h"
#include "screen_size.h"
#include "settings.h"
#include "string_buffers.h"

WORD IntroPending;
WORD IntroRunning;
WORD LoadInProgress;
WORD ImageShown;
WORD FirstLoadPending = 1;
rtl::time_t32 LastChangeTime;

namespace {

constexpr DWORD kHelpContextSaverWindow = 102;

void FillClientArea(HWND hwnd, HDC hdc) {
    RECT client;
    GetClientRect(hwnd, &client);
    FillRect(hdc, &client, BackgroundBrush);
}

// Marks the window valid, then asks for a paint without erase, so that the
// picture is painted over the black background.
void RepaintWithoutErase(HWND hwnd) {
    ValidateRect(hwnd, nullptr);
    InvalidateRect(hwnd, nullptr, FALSE);
}

void ReleaseBackgroundBrush() {
    if (!BackgroundBrush) return;
    DeleteObject(BackgroundBrush);
    BackgroundBrush = HBRUSH();
    SaverSettings.backgroundBrush = HBRUSH();
}

LRESULT OnCreate(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    SaverWindow = hwnd;
    DOSTARTUP(hwnd);
    std::memset(static_cast<void*>(&SaverSettings), 0, sizeof SaverSettings);
    std::memset(static_cast<void*>(&SaverExtension), 0, sizeof SaverExtension);
    LoadStringResources();
    LoadSettings();
    SetTimer(hwnd, kSaverTimerId, SaverSettings.pauseTime, nullptr);
    LastChangeTime = rtl::time(nullptr);
    IntroPending = SaverSettings.intro ? 1 : 0;
    return SaverDefaultProc(hwnd, msg, wParam, lParam);
}

// The first load: on success or with no picture selected the window is
// painted afresh; a failure leaves the flags set and the window as it is.
LRESULT LoadFirstImage(HWND hwnd) {
    switch (LoadCurrentImage()) {
        case LoadOutcome::NoImage:
            FirstLoadPending = 0;
            break;
        case LoadOutcome::Loaded:
            LoadInProgress = 0;
            FirstLoadPending = 0;
            break;
        case LoadOutcome::Failed:
            return 0;
    }
    RepaintWithoutErase(hwnd);
    return 0;
}

LRESULT OnEraseBackground(HWND hwnd, HDC hdc) {
    if (IntroRunning || LoadInProgress || ImageShown) {
        FillClientArea(hwnd, hdc);
        ValidateRect(hwnd, nullptr);
        return 0;
    }
    if (IntroPending) {
        IntroPending = 0;
        ScreenSplitIntro(hdc);
    }
    FillClientArea(hwnd, hdc);
    if (FirstLoadPending) return LoadFirstImage(hwnd);
    RepaintWithoutErase(hwnd);
    return 0;
}

LRESULT OnPaint(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (IntroRunning) {
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        ValidateRect(hwnd, nullptr);
        EndPaint(hwnd, &ps);
        return 0;
    }
    PAINTDIB(hwnd);
    return SaverDefaultProc(hwnd, msg, wParam, lParam);
}

LRESULT OnTimer(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    RunPendingReload(hwnd);
    if (SaverSettings.isMultipleFiles && SaverSettings.changeImage == kChangeAfterElapsedTime) RunRotationTest();
    if (ImageShown && !IntroRunning) MOVETHEWINDOW(hwnd);
    return SaverDefaultProc(hwnd, msg, wParam, lParam);
}

LRESULT OnClose(HWND hwnd) {
    // A running load stops first; the engine posts WM_CLOSE again after it.
    if (!REQUESTTOQUIT(hwnd)) return 0;
    ReleaseBackgroundBrush();
    if (SaverSettings.changeImage == kChangeEachInstance && SaverSettings.isMultipleFiles) {
        NextImageFile();
        StoreCurrentImage();
    }
    DOCLEANUP(hwnd);
    DestroyWindow(hwnd);
    return 0;
}

LRESULT OnKeyDown(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (wParam == VK_F1) WinHelp(SaverWindow, HelpFileName, HELP_CONTEXT, kHelpContextSaverWindow);
    return SaverDefaultProc(hwnd, msg, wParam, lParam);
}

// Another window changed the system palette: the picture is painted afresh
// with its own. PAINTDIB paints what its BeginPaint finds invalid, so the
// window is invalidated first (without erase: the picture goes over what is
// there).
LRESULT OnPaletteChanged(HWND hwnd, WPARAM changedBy) {
    if (IntroRunning || HWND(changedBy) == hwnd) return 0;
    InvalidateRect(hwnd, nullptr, FALSE);
    PAINTDIB(hwnd);
    return 0;
}

}  // namespace

extern "C" LRESULT SCREENSAVERPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_CREATE:
            return OnCreate(hwnd, msg, wParam, lParam);
        case WM_ERASEBKGND:
            return OnEraseBackground(hwnd, HDC(wParam));
        case WM_PAINT:
            return OnPaint(hwnd, msg, wParam, lParam);
        case WM_TIMER:
            return OnTimer(hwnd, msg, wParam, lParam);
        case WM_SIZE:
            FollowScreenSize(hwnd);
            return SaverDefaultProc(hwnd, msg, wParam, lParam);
        case WM_CLOSE:
            return OnClose(hwnd);
        case WM_DESTROY:
            ReleaseBackgroundBrush();
            return SaverDefaultProc(hwnd, msg, wParam, lParam);
        case WM_KEYDOWN:
            return OnKeyDown(hwnd, msg, wParam, lParam);
        case WM_QUERYNEWPALETTE:
            return 0;
        case WM_PALETTEISCHANGING:
            if (IntroRunning) return 0;
            return SaverDefaultProc(hwnd, msg, wParam, lParam);
        case WM_PALETTECHANGED:
            return OnPaletteChanged(hwnd, wParam);
        default:
            return SaverDefaultProc(hwnd, msg, wParam, lParam);
    }
}
