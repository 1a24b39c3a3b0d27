// PAINTDIB: the engine's paint handler. It draws the whole DIB stretched to
// the shown size with the DIB's own palette, then refreshes the off-screen
// copy from the screen.
#include "dib.h"
#include "dib_draw.h"
#include "engine_state.h"
#include "offscreen.h"
#include "palette_failure.h"
#include "platform/gdi.h"
#include "platform/memory.h"
#include "platform/window.h"
#include "quillom/quillom.h"

using namespace quillom;

namespace {

bool HasSomethingToPaint() { return engine.flags.imageReady || engine.flags.painting || engine.flags.forcePaint; }

void OnlyValidate(HWND window) {
    PAINTSTRUCT ps;
    BeginPaint(window, &ps);
    ValidateRect(window, nullptr);
    EndPaint(window, &ps);
}

// The palette of an indexed DIB, selected as a background palette; false
// when it cannot be made (the user is told).
bool SelectDibPalette(HWND window, HDC dc, const BYTE* dib, HPALETTE* replaced) {
    if (!engine.picture.palette) engine.picture.palette = PaletteFromDib(dib);
    if (!engine.picture.palette) {
        ShowPaletteFailure(window);
        return false;
    }
    *replaced = SelectPalette(dc, engine.picture.palette, TRUE);
    RealizePalette(dc);
    return true;
}

void ReleasePalette(HDC dc, bool selected, HPALETTE replaced) {
    if (!engine.picture.palette) return;
    if (selected) SelectPalette(dc, replaced, FALSE);
    DeleteObject(engine.picture.palette);
    engine.picture.palette = HPALETTE();
}

void PaintPicture(HWND window, HDC dc, const BYTE* dib) {
    HPALETTE replaced;
    bool indexed = DibHeader(dib).biClrUsed != 0;
    if (indexed && !SelectDibPalette(window, dc, dib, &replaced)) return;
    DrawWholeDib(
        dc, dib, engine.picture.bitsOffset,
        {engine.placement.posX, engine.placement.posY, engine.placement.shownWidth, engine.placement.shownHeight});
    CopyShownPicture(dc, dib, indexed ? engine.picture.palette : HPALETTE());
    ReleasePalette(dc, indexed, replaced);
}

}  // namespace

extern "C" void PAINTDIB(HWND window) {
    if (!HasSomethingToPaint()) {
        OnlyValidate(window);
        return;
    }
    engine.flags.painting = 1;
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    auto* dib = static_cast<const BYTE*>(GlobalLock(engine.picture.dibHandle));
    SetStretchBltMode(dc, COLORONCOLOR);
    SetStretchBltMode(engine.picture.memoryDC, COLORONCOLOR);
    if (dib != nullptr) {
        PaintPicture(window, dc, dib);
        GlobalUnlock(engine.picture.dibHandle);
    }
    EndPaint(window, &ps);
    engine.flags.painting = 0;
}
