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
bool PaintsBands() { return !(engine.previewPass && engine.colourMode == kColourMode256); }

INT16 AsCoordinate(std::uint32_t size) { return static_cast<INT16>(std::min<std::uint32_t>(size, 32767)); }

ShownRect PictureRect() { return {engine.posX, engine.posY, engine.shownWidth, engine.shownHeight}; }

void SelectPassPalette(BOOL forceBackground) {
    SelectPalette(engine.windowDC, engine.paletteByScale[pass.scale], forceBackground);
    RealizePalette(engine.windowDC);
}

// The saver's paint handler draws the whole preview through PAINTDIB.
void ForceRepaint() {
    engine.forcePaint = 1;
    InvalidateRect(pass.window, nullptr, FALSE);
    PumpMessages(reinterpret_cast<j_common_ptr>(&decoder.decompress));
    engine.forcePaint = 0;
}

}  // namespace

void SetUpPainting() {
    engine.windowDC = GetDC(pass.window);
    SetStretchBltMode(engine.windowDC, COLORONCOLOR);
    engine.paletteByScale[pass.scale] = PaletteFromDib(engine.dibPointer);
    if (!engine.previewPass) SelectPassPalette(TRUE);
    if (engine.previewPass || (engine.colourMode == kColourMode24 && !engine.progressive)) PlaceAtRandom();
    // A preview's copy is a decoded-size bitmap until PAINTDIB paints it. A
    // later pass keeps the copy it has: its end makes the shown-size copy,
    // reusing a bitmap of that size, so big bitmaps are not made and dropped
    // on every pass.
    if (engine.previewPass) {
        ReplaceOffscreenBitmap(engine.windowDC, AsCoordinate(pass.outWidth), AsCoordinate(pass.outHeight));
    }
}

void PaintBand(std::uint32_t rowsRead) {
    if (!PaintsBands()) return;
    std::uint32_t top = engine.rowIndex + rowsRead - static_cast<std::uint32_t>(engine.bandRows);
    DrawDibRows(engine.windowDC, engine.dibPointer, engine.bitsOffset, top, static_cast<std::uint32_t>(engine.bandRows),
                PictureRect());
}

void PaintFinishedPass() {
    bool wholeAtOnce = !PaintsBands();
    if (wholeAtOnce) FillRect(engine.windowDC, &engine.clientRect, engine.backgroundBrush);
    if (engine.previewPass) SelectPassPalette(FALSE);
    if (wholeAtOnce) ForceRepaint();
    if (!engine.previewPass) CopyShownPicture(engine.windowDC);
}

void ReleasePainting() {
    if (engine.windowDC) {
        ReleaseDC(pass.window, engine.windowDC);
        engine.windowDC = HDC();
    }
    if (pass.dibLocked) {
        GlobalUnlock(engine.dibHandle);
        engine.dibPointer = nullptr;
        pass.dibLocked = false;
    }
    if (engine.rowTable != nullptr) {
        GlobalUnlock(engine.rowTableHandle);
        engine.rowTable = nullptr;
    }
}

}  // namespace quillom
