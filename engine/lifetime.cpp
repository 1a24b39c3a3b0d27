// The engine's life: start-up and clean-up, the load entry point, the stop
// protocol between saver and engine, and the exit procedure.
#include <cstring>

#include "dib.h"
#include "engine_state.h"
#include "load.h"
#include "offscreen.h"
#include "platform/gdi.h"
#include "platform/memory.h"
#include "platform/runtime.h"
#include "platform/window.h"
#include "quillom/quillom.h"

using namespace quillom;

namespace {

void CopySettings(const SaverSettings& settings) {
    engine.backgroundBrush = settings.backgroundBrush;
    engine.busy = 1;
    engine.step = settings.step;
    engine.moveType = settings.moveType;
    engine.progressive = static_cast<WORD>(settings.progressive);
    engine.xMax = settings.xMax;
    engine.yMax = settings.yMax;
    engine.shownWidth = settings.displayWidth;
    engine.shownHeight = settings.displayHeight;
    engine.stretchToMax = static_cast<WORD>(settings.stretchToMax);
    std::memcpy(engine.imagePath, settings.imagePath, sizeof engine.imagePath);
}

void DeletePalette() {
    if (!engine.palette) return;
    DeleteObject(engine.palette);
    engine.palette = HPALETTE();
}

void ForgetShownImage() {
    DeleteOffscreenBitmap();
    engine.imageReady = 0;
    DeletePalette();
}

void FreeBlock(HGLOBAL& block) {
    if (block) GlobalFree(block);
    block = HGLOBAL();
}

// The exit procedure runs when the library is unloaded.
__attribute__((destructor)) void RunExitProcedure() { WEP(0); }

}  // namespace

extern "C" {

WORD DOSTARTUP(HWND window) {
    engine.dibHandle = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, kStartupBlockBytes);
    HDC dc = GetDC(window);
    engine.memoryDC = CreateCompatibleDC(HDC());
    engine.colourMode = GetDeviceCaps(dc, BITSPIXEL) == 8 ? kColourMode256 : kColourMode24;
    ReleaseDC(window, dc);
    rtl::srand(LOWORD(static_cast<DWORD>(rtl::time(nullptr))));
    return 0;
}

WORD INITJPEG(HWND window, SaverSettings* settings) {
    CopySettings(*settings);
    if (engine.imageReady) ForgetShownImage();
    WORD result = LoadPasses(window);
    if (result == 0) {
        engine.busy = 0;
        return 0;
    }
    engine.imageReady = 1;
    engine.busy = 0;
    return 1;
}

WORD REQUESTTOQUIT(HWND) {
    if (!engine.busy) return 1;
    engine.quitRequested = 1;
    return 0;
}

WORD ISIMAGELOADING() { return engine.loading; }

WORD DOCLEANUP(HWND) {
    FreeBlock(engine.dibHandle);
    FreeBlock(engine.rowTableHandle);
    DeletePalette();
    DeleteOffscreenBitmap();
    if (engine.memoryDC) DeleteDC(engine.memoryDC);
    engine.memoryDC = HDC();
    return 0;
}

WORD _WEP(WORD) {
    if (engine.offscreenBitmap) {
        DeleteObject(engine.offscreenBitmap);
        engine.offscreenBitmap = HBITMAP();
    }
    return 1;
}

WORD WEP(WORD exitCode) { return _WEP(exitCode); }

}  // extern "C"
