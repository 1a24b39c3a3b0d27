// The engine's life: start-up and clean-up, the load entry point, the stop
// protocol between saver and engine, and the exit procedure.
#include <cstring>

#include "decode_workers.h"
#include "dib.h"
#include "engine_state.h"
#include "load.h"
#include "load_failure.h"
#include "offscreen.h"
#include "platform/gdi.h"
#include "platform/memory.h"
#include "platform/runtime.h"
#include "platform/window.h"
#include "quillom/quillom.h"

using namespace quillom;

namespace {

// The record's 128 bytes as they stand, or the extension's whole path.
void CopyImagePath(const SaverSettings& settings) {
    char* path = engine.settings.imagePath;
    if (const SaverSettingsExtension* extension = ExtensionOf(&settings)) {
        std::memcpy(path, extension->imagePath, kLongPathBytes);
        // The extension's array may be full with no terminator, so the last byte is forced to
        // zero.
        path[kLongPathBytes - 1] = '\0';
        return;
    }
    std::memcpy(path, settings.imagePath, sizeof settings.imagePath);
    // The record's 128 bytes may all be text. The terminator goes to index 128, which the larger
    // destination has room for.
    path[sizeof settings.imagePath] = '\0';
}

void CopySettings(const SaverSettings& settings) {
    engine.settings.backgroundBrush = settings.backgroundBrush;
    // From here until INITJPEG returns, REQUESTTOQUIT answers 0 and leaves its request in a flag.
    engine.flags.busy = 1;
    engine.settings.step = settings.step;
    engine.settings.moveType = settings.moveType;
    engine.settings.progressive = static_cast<WORD>(settings.progressive);
    engine.settings.xMax = settings.xMax;
    engine.settings.yMax = settings.yMax;
    engine.placement.shownWidth = settings.displayWidth;
    engine.placement.shownHeight = settings.displayHeight;
    engine.settings.stretchToMax = static_cast<WORD>(settings.stretchToMax);
    CopyImagePath(settings);
    const SaverSettingsExtension* extension = ExtensionOf(&settings);
    // Without an extension the orientation is ignored and the banner stays on; with one, nonzero
    // values become 1.
    engine.settings.exifOrientation = extension && extension->exifOrientation ? 1 : 0;
    engine.settings.banner = !extension || extension->banner ? 1 : 0;
}

void DeletePalette() {
    if (!engine.picture.palette) return;
    DeleteObject(engine.picture.palette);
    engine.picture.palette = HPALETTE();
}

void ForgetShownImage() {
    DeleteOffscreenBitmap();
    engine.flags.imageReady = 0;
    DeletePalette();
}

// Clears the caller's handle too, so a second clean-up finds nothing to free.
void FreeBlock(HGLOBAL& block) {
    if (block) GlobalFree(block);
    block = HGLOBAL();
}

// The exit procedure runs when the library is unloaded.
__attribute__((destructor)) void RunExitProcedure() { WEP(0); }

}  // namespace

extern "C" {

WORD DOSTARTUP(HWND window) {
    engine.picture.dibHandle = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, kStartupBlockBytes);
    HDC dc = GetDC(window);
    engine.picture.memoryDC = CreateCompatibleDC(HDC());
    // Only a depth of exactly 8 bits selects the 256-colour mode; 4 or 16 bits count as
    // kColourMode24.
    engine.picture.colourMode = GetDeviceCaps(dc, BITSPIXEL) == 8 ? kColourMode256 : kColourMode24;
    ReleaseDC(window, dc);
    rtl::srand(LOWORD(static_cast<DWORD>(rtl::time(nullptr))));
    return 0;
}

// The old picture goes before the passes start, so a failed load leaves imageReady at 0. The
// failure note is cleared first as well, so that the report cannot name an earlier load's reason.
// Both exits must clear busy, or the saver could never close.
WORD INITJPEG(HWND window, SaverSettings* settings) {
    CopySettings(*settings);
    if (engine.flags.imageReady) ForgetShownImage();
    ForgetLoadFailure();
    WORD result = LoadPasses(window);
    if (result == 0) {
        ReportLoadFailure(engine.settings.imagePath);
        engine.flags.busy = 0;
        return 0;
    }
    engine.flags.imageReady = 1;
    engine.flags.busy = 0;
    return 1;
}

WORD REQUESTTOQUIT(HWND) {
    if (!engine.flags.busy) return 1;
    // The load passes test this flag after a decode pass and then start no further one.
    engine.flags.quitRequested = 1;
    CancelDecodesAhead();
    return 0;
}

// Narrower than busy: loading is set and cleared inside LoadPasses, while busy also covers copying
// the settings and reporting a failure.
WORD ISIMAGELOADING() { return engine.flags.loading; }

WORD DOCLEANUP(HWND) {
    // Decodes are joined before the memory is released, so none is still running when the blocks
    // go.
    JoinAllDecodes();
    FreeBlock(engine.picture.dibHandle);
    FreeBlock(engine.runningPass.rowTableHandle);
    DeletePalette();
    DeleteOffscreenBitmap();
    if (engine.picture.memoryDC) DeleteDC(engine.picture.memoryDC);
    engine.picture.memoryDC = HDC();
    return 0;
}

// May run twice, when the saver calls WEP and again from the library's destructor; clearing the
// handle makes the second call harmless.
WORD _WEP(WORD) {
    if (engine.picture.offscreenBitmap) {
        DeleteObject(engine.picture.offscreenBitmap);
        engine.picture.offscreenBitmap = HBITMAP();
    }
    return 1;
}

WORD WEP(WORD exitCode) { return _WEP(exitCode); }

}  // extern "C"
