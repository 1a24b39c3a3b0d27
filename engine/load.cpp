#include "load.h"

#include "decode_pass.h"
#include "decode_workers.h"
#include "dib.h"
#include "engine_state.h"
#include "pass_coefficients.h"
#include "platform/gdi.h"
#include "platform/memory.h"
#include "platform/window.h"

namespace quillom {
namespace {

void ClearClientArea(HWND window) {
    HDC dc = GetDC(window);
    FillRect(dc, &engine.placement.clientRect, engine.settings.backgroundBrush);
    ReleaseDC(window, dc);
}

void DeletePassPalettes() {
    for (HPALETTE palette : engine.picture.paletteByScale) {
        if (palette) DeleteObject(palette);
    }
}

// Preview at 1/8, refinement at 1/4, then full size (or half size).
WORD RunProgressivePasses(HWND window, INT16 mode) {
    StartDecodesAhead();
    engine.flags.previewPass = 1;
    WORD result = DecodePass(window, kScaleEighth, mode);
    if (engine.flags.quitRequested) return result;
    engine.flags.previewPass = 0;
    engine.flags.forcePaint = 0;
    result = DecodePass(window, kScaleQuarter, mode);
    if (engine.flags.quitRequested) return result;
    result = DecodePass(window, kScaleFull, mode);
    if (engine.flags.quitRequested) return result;
    if (engine.flags.halfScaleNeeded) result = DecodePass(window, kScaleHalf, mode);
    return result;
}

// One full-size (or half-size) pass; on a 256-colour screen it is shown whole
// at its end, like a preview.
WORD RunSinglePass(HWND window, INT16 mode) {
    engine.flags.previewPass = mode == kColourMode256 ? 1 : 0;
    WORD result = DecodePass(window, kScaleFull, mode);
    if (engine.flags.quitRequested) return result;
    if (engine.flags.halfScaleNeeded) {
        result = DecodePass(window, kScaleHalf, mode);
        if (engine.flags.quitRequested) return result;
    }
    engine.flags.previewPass = 0;
    engine.flags.forcePaint = 0;
    return result;
}

// The finished picture's own colours go into the system palette before the
// final repaint: the bands of the later passes were drawn through the 1/8
// preview's colours, and the repaint and the off-screen copy it leaves would
// keep them.
void RealizeFinishedPalette(HWND window) {
    HGLOBAL block = engine.picture.dibHandle;
    const auto* dib = static_cast<const BYTE*>(GlobalLock(block));
    HPALETTE palette = dib ? PaletteFromDib(dib) : HPALETTE();
    if (dib) GlobalUnlock(block);
    if (!palette) return;
    HDC dc = GetDC(window);
    HPALETTE replaced = SelectPalette(dc, palette, FALSE);
    RealizePalette(dc);
    SelectPalette(dc, replaced, FALSE);
    ReleaseDC(window, dc);
    DeleteObject(palette);
}

void RepaintFinalPicture(HWND window, WORD result) {
    if (result != 0) RealizeFinishedPalette(window);
    engine.flags.forcePaint = 1;
    InvalidateRect(window, nullptr, FALSE);
    engine.flags.forcePaint = 0;
}

}  // namespace

WORD LoadPasses(HWND window) {
    engine.flags.halfScaleNeeded = 0;
    engine.flags.lastPassResult = 0;
    engine.flags.dataEndsEarly = 0;
    engine.flags.loading = 1;
    ForgetKeptCoefficients();
    GetClientRect(window, &engine.placement.clientRect);
    for (HPALETTE& palette : engine.picture.paletteByScale) palette = HPALETTE();
    INT16 mode = engine.picture.colourMode;
    if (mode == kColourMode24) ClearClientArea(window);
    WORD result = engine.settings.progressive ? RunProgressivePasses(window, mode) : RunSinglePass(window, mode);
    StopAllDecodes();
    ForgetKeptCoefficients();
    DeletePassPalettes();
    if (mode == kColourMode256 && engine.settings.progressive) RepaintFinalPicture(window, result);
    engine.flags.loading = 0;
    return result;
}

}  // namespace quillom
