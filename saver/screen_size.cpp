#include "screen_size.h"

#include "platform/gdi.h"
#include "platform/window.h"
#include "quillom/quillom.h"
#include "rotation.h"
#include "screensaver_proc.h"
#include "settings.h"

namespace {

WORD ReloadPending;

void ClearWindow(HWND hwnd) {
    RECT client;
    GetClientRect(hwnd, &client);
    HDC dc = GetDC(hwnd);
    FillRect(dc, &client, BackgroundBrush);
    ReleaseDC(hwnd, dc);
}

// The current picture once more, fitted to the new size, without the intro
// and without moving on to another file.
void ReloadForNewSize(HWND hwnd) {
    ReloadPending = 0;
    RederiveMaximumBox();
    ImageShown = 0;
    ClearWindow(hwnd);
    if (LoadCurrentImage() == LoadOutcome::Loaded) LoadInProgress = 0;
    // The window is painted whole now: a paint follows without erase, so
    // that the picture (or the failure text) stays.
    ValidateRect(hwnd, nullptr);
    InvalidateRect(hwnd, nullptr, FALSE);
}

bool Busy() { return IntroRunning || ISIMAGELOADING(); }

}  // namespace

void FollowScreenSize(HWND hwnd) {
    if (Busy()) {
        ReloadPending = 1;
        return;
    }
    // Before the first load only the box needs the new size: that load takes
    // the window's size when it starts. A first load that failed is tried
    // again at the new size.
    if (FirstLoadPending && !LoadInProgress) {
        RederiveMaximumBox();
        return;
    }
    ReloadForNewSize(hwnd);
}

void RunPendingReload(HWND hwnd) {
    if (ReloadPending && !Busy()) ReloadForNewSize(hwnd);
}
