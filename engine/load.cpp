#include "load.h"

#include "decode_pass.h"
#include "engine_state.h"
#include "platform/gdi.h"
#include "platform/window.h"

namespace quillom {
namespace {

void ClearClientArea(HWND window) {
    HDC dc = GetDC(window);
    FillRect(dc, &engine.clientRect, engine.backgroundBrush);
    ReleaseDC(window, dc);
}

void DeletePassPalettes() {
    for (HPALETTE palette : engine.paletteByScale) {
        if (palette) DeleteObject(palette);
    }
}

// Preview at 1/8, refinement at 1/4, then full size (or half size).
WORD RunProgressivePasses(HWND window, INT16 mode) {
    engine.previewPass = 1;
    WORD result = DecodePass(window, kScaleEighth, mode);
    if (engine.quitRequested) return result;
    engine.previewPass = 0;
    engine.forcePaint = 0;
    result = DecodePass(window, kScaleQuarter, mode);
    if (engine.quitRequested) return result;
    result = DecodePass(window, kScaleFull, mode);
    if (engine.quitRequested) return result;
    if (engine.halfScaleNeeded) result = DecodePass(window, kScaleHalf, mode);
    return result;
}

// One full-size (or half-size) pass; on a 256-colour screen it is shown whole
// at its end, like a preview.
WORD RunSinglePass(HWND window, INT16 mode) {
    engine.previewPass = mode == kColourMode256 ? 1 : 0;
    WORD result = DecodePass(window, kScaleFull, mode);
    if (engine.quitRequested) return result;
    if (engine.halfScaleNeeded) {
        result = DecodePass(window, kScaleHalf, mode);
        if (engine.quitRequested) return result;
    }
    engine.previewPass = 0;
    engine.forcePaint = 0;
    return result;
}

void RepaintFinalPicture(HWND window) {
    engine.forcePaint = 1;
    InvalidateRect(window, nullptr, FALSE);
    engine.forcePaint = 0;
}

}  // namespace

WORD LoadPasses(HWND window) {
    engine.halfScaleNeeded = 0;
    engine.loading = 1;
    GetClientRect(window, &engine.clientRect);
    for (HPALETTE& palette : engine.paletteByScale) palette = HPALETTE();
    INT16 mode = engine.colourMode;
    if (mode == kColourMode24) ClearClientArea(window);
    WORD result = engine.progressive ? RunProgressivePasses(window, mode) : RunSinglePass(window, mode);
    DeletePassPalettes();
    if (mode == kColourMode256 && engine.progressive) RepaintFinalPicture(window);
    engine.loading = 0;
    return result;
}

}  // namespace quillom
