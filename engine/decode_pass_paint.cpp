#include <algorithm>

#include "decode_pass_decoder.h"
#include "decode_pass_stages.h"
#include "dib.h"
#include "dib_draw.h"
#include "engine_state.h"
#include "offscreen.h"
#include "placement.h"
#include "platform/gdi.h"
#include "platform/memory.h"
#include "platform/window.h"

namespace quillom {
namespace {

// A 256-colour preview is shown whole at its end, not in bands.
bool PaintsBands() { return !(engine.flags.previewPass && engine.picture.colourMode == kColourMode256); }

// A picture being turned upright has no rows in the DIB until the pass's end.
bool BandsHeldBack() { return PaintsBands() && Turns(); }

INT16 AsCoordinate(std::uint32_t size) { return static_cast<INT16>(std::min<std::uint32_t>(size, 32767)); }

ShownRect PictureRect() {
    return {engine.placement.posX, engine.placement.posY, engine.placement.shownWidth, engine.placement.shownHeight};
}

void SelectPassPalette(BOOL forceBackground) {
    SelectPalette(engine.runningPass.windowDC, engine.picture.paletteByScale[pass.scale], forceBackground);
    RealizePalette(engine.runningPass.windowDC);
}

// The saver's paint handler draws the whole preview through PAINTDIB.
void ForceRepaint() {
    engine.flags.forcePaint = 1;
    InvalidateRect(pass.window, nullptr, FALSE);
    PumpMessages(reinterpret_cast<j_common_ptr>(&decoder.decompress));
    engine.flags.forcePaint = 0;
}

}  // namespace

void SetUpPainting() {
    engine.runningPass.windowDC = GetDC(pass.window);
    SetStretchBltMode(engine.runningPass.windowDC, COLORONCOLOR);
    engine.picture.paletteByScale[pass.scale] = PaletteFromDib(engine.picture.dibPointer);
    if (!engine.flags.previewPass) SelectPassPalette(TRUE);
    if (engine.flags.previewPass || (engine.picture.colourMode == kColourMode24 && !engine.settings.progressive))
        PlaceAtRandom();
    // A preview's copy is a decoded-size bitmap until PAINTDIB paints it. A
    // later pass keeps the copy it has: its end makes the shown-size copy,
    // reusing a bitmap of that size, so big bitmaps are not made and dropped
    // on every pass.
    if (engine.flags.previewPass) {
        ReplaceOffscreenBitmap(engine.runningPass.windowDC, AsCoordinate(UprightWidth(pass.outWidth, pass.outHeight)),
                               AsCoordinate(UprightHeight(pass.outWidth, pass.outHeight)));
    }
}

void PaintBand(std::uint32_t rowsRead) {
    if (!PaintsBands() || Turns()) return;
    std::uint32_t top =
        engine.runningPass.rowIndex + rowsRead - static_cast<std::uint32_t>(engine.runningPass.bandRows);
    DrawDibRows(engine.runningPass.windowDC, engine.picture.dibPointer, engine.picture.bitsOffset, top,
                static_cast<std::uint32_t>(engine.runningPass.bandRows), PictureRect());
}

void PaintFinishedPass() {
    if (BandsHeldBack())
        DrawWholeDib(engine.runningPass.windowDC, engine.picture.dibPointer, engine.picture.bitsOffset, PictureRect());
    bool wholeAtOnce = !PaintsBands();
    if (wholeAtOnce)
        FillRect(engine.runningPass.windowDC, &engine.placement.clientRect, engine.settings.backgroundBrush);
    if (engine.flags.previewPass) SelectPassPalette(FALSE);
    if (wholeAtOnce) ForceRepaint();
    if (!engine.flags.previewPass) {
        CopyShownPicture(engine.runningPass.windowDC, engine.picture.dibPointer,
                         engine.picture.paletteByScale[pass.scale]);
    }
}

void CopyKeptPicture() {
    if (engine.picture.colourMode != kColourMode24) return;
    HDC dc = GetDC(pass.window);
    const auto* dib = static_cast<const BYTE*>(GlobalLock(engine.picture.dibHandle));
    CopyShownPicture(dc, dib, HPALETTE());
    if (dib) GlobalUnlock(engine.picture.dibHandle);
    ReleaseDC(pass.window, dc);
}

void ReleasePainting() {
    if (engine.runningPass.windowDC) {
        ReleaseDC(pass.window, engine.runningPass.windowDC);
        engine.runningPass.windowDC = HDC();
    }
    if (pass.dibLocked) {
        GlobalUnlock(engine.picture.dibHandle);
        engine.picture.dibPointer = nullptr;
        pass.dibLocked = false;
    }
    if (engine.runningPass.rowTable != nullptr) {
        GlobalUnlock(engine.runningPass.rowTableHandle);
        engine.runningPass.rowTable = nullptr;
    }
}

}  // namespace quillom
