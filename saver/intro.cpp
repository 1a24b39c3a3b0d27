#include "intro.h"

#include "entry.h"
#include "platform/gdi.h"
#include "platform/system.h"
#include "platform/window.h"
#include "screensaver_proc.h"
#include "settings.h"

namespace {

IntroFrameObserver FrameObserver = nullptr;

// A memory copy of what the screen showed when the intro began.
struct ScreenCapture {
    HDC memoryDC;
    HBITMAP bitmap;
    HBITMAP previousBitmap;
};

struct ScreenHalves {
    INT16 width, height;          // W, H
    INT16 halfWidth, halfHeight;  // HW, HH
};

ScreenHalves MeasureScreen() {
    INT16 width = GetSystemMetrics(SM_CXSCREEN);
    INT16 height = GetSystemMetrics(SM_CYSCREEN);
    return {width, height, INT16(width / 2), INT16(height / 2)};
}

// False, with nothing left made, when either object cannot be made.
bool CaptureScreen(HDC hdc, const ScreenHalves& screen, ScreenCapture* capture) {
    capture->memoryDC = CreateCompatibleDC(hdc);
    if (!capture->memoryDC) return false;
    capture->bitmap = CreateCompatibleBitmap(hdc, screen.width, screen.height);
    if (!capture->bitmap) {
        DeleteDC(capture->memoryDC);
        return false;
    }
    capture->previousBitmap = HBITMAP(SelectObject(capture->memoryDC, capture->bitmap));
    BitBlt(capture->memoryDC, 0, 0, screen.width, screen.height, hdc, 0, 0, SRCCOPY);
    return true;
}

void ReleaseScreenCapture(const ScreenCapture& capture) {
    SelectObject(capture.memoryDC, capture.previousBitmap);
    DeleteDC(capture.memoryDC);
    DeleteObject(capture.bitmap);
}

// The four quarters, each moved `d` pixels away from the centre on both axes,
// then the black cross between them.
void DrawFrame(HDC hdc, HDC capture, const ScreenHalves& s, INT16 d) {
    INT16 hw = s.halfWidth, hh = s.halfHeight;
    BitBlt(hdc, INT16(-d), INT16(-d), hw, hh, capture, 0, 0, SRCCOPY);
    BitBlt(hdc, INT16(hw + d), INT16(-d), hw, hh, capture, hw, 0, SRCCOPY);
    BitBlt(hdc, INT16(hw + d), INT16(hh + d), hw, hh, capture, hw, hh, SRCCOPY);
    BitBlt(hdc, INT16(-d), INT16(hh + d), hw, hh, capture, 0, hh, SRCCOPY);
    RECT vertical{INT16(hw - d), 0, INT16(hw + d), s.height};
    FillRect(hdc, &vertical, BackgroundBrush);
    RECT horizontal{0, INT16(hh - d), s.width, INT16(hh + d)};
    FillRect(hdc, &horizontal, BackgroundBrush);
}

bool IsCloseRequest(UINT message) { return message == WM_QUIT || message == WM_DESTROY || message == WM_CLOSE; }

// Dispatches every pending message of the program. A close request is taken
// out and dropped; the result then says the intro must stop.
bool DrainMessagesUntilCloseRequest() {
    MSG msg;
    while (PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE)) {
        if (IsCloseRequest(msg.message)) return true;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return false;
}

// Frames with D = 2, 5, 8, ... while D stays within HH; true when a close
// request stopped them.
bool PlayFrames(HDC hdc, HDC capture, const ScreenHalves& screen) {
    INT16 d = 0;
    if (screen.halfHeight < 0) return false;
    do {
        d = INT16(d + 2);
        DrawFrame(hdc, capture, screen, d);
        if (FrameObserver) FrameObserver(d);
        if (DrainMessagesUntilCloseRequest()) return true;
        d = INT16(d + 1);
    } while (d <= screen.halfHeight);
    return false;
}

}  // namespace

void ScreenSplitIntro(HDC hdc) {
    IntroRunning = 1;
    ScreenHalves screen = MeasureScreen();
    ScreenCapture capture;
    bool aborted = false;
    if (CaptureScreen(hdc, screen, &capture)) {
        aborted = PlayFrames(hdc, capture.memoryDC, screen);
        ReleaseScreenCapture(capture);
    }
    IntroRunning = 0;
    // The close request that stopped the intro still reaches the window.
    if (aborted) PostMessage(SaverWindow, WM_CLOSE, 0, 0);
}

IntroFrameObserver SetIntroFrameObserver(IntroFrameObserver observer) {
    IntroFrameObserver previous = FrameObserver;
    FrameObserver = observer;
    return previous;
}
