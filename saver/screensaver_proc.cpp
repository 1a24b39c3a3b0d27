// Interim saver window procedure until the engine and the settings store are
// in: it keeps the window handle and leaves everything else to the default
// saver behaviour.
#include "screensaver_proc.h"

#include "default_saver.h"
#include "entry.h"
#include "platform/window.h"
#include "strings.h"

WORD IntroPending;
WORD IntroRunning;
WORD LoadInProgress;
WORD ImageShown;
WORD FirstLoadPending = 1;
rtl::time_t32 LastChangeTime;

extern "C" LRESULT SCREENSAVERPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_CREATE) {
        SaverWindow = hwnd;
        LoadStringResources();
    }
    return SaverDefaultProc(hwnd, msg, wParam, lParam);
}
