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

bool HasSomethingToPaint() { return engine.imageReady || engine.painting || engine.forcePaint; }

void OnlyValidate(HWND window) {
    PAINTSTRUCT ps;
    BeginPaint(window, &ps);
    ValidateRect(window, nullptr);
    EndPaint(window, &ps);
}

// The palette of an indexed DIB, selected as a background palette; false
// when it cannot be made (the user is told).
bool SelectDibPalette(HWND window, HDC dc, const BYTE* dib, HPALETTE* replaced) {
    if (!engine.palette) engine.palette = PaletteFromDib(dib);
    if (!engine.palette) {
        ShowPaletteFailure(window);
        return false;
    }
    *replaced = SelectPalette(dc, engine.palette, TRUE);
    RealizePalette(dc);
    return true;
}

void ReleasePalette(HDC dc, bool selected, HPALETTE replaced) {
    if (!engine.palette) return;
    if (selected) SelectPalette(dc, replaced, FALSE);
    DeleteObject(engine.palette);
    engine.palette = HPALETTE();
}

void PaintPicture(HWND window, HDC dc, const BYTE* dib) {
    HPALETTE replaced;
    bool indexed = DibHeader(dib).biClrUsed != 0;
    if (indexed && !SelectDibPalette(window, dc, dib, &replaced)) return;
    DrawWholeDib(dc, dib, engine.bitsOffset, {engine.posX, engine.posY, engine.shownWidth, engine.shownHeight});
    CopyShownPicture(dc);
    ReleasePalette(dc, indexed, replaced);
}

}  // namespace

extern "C" void PAINTDIB(HWND window) {
    if (!HasSomethingToPaint()) {
        OnlyValidate(window);
        return;
    }
    engine.painting = 1;
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    auto* dib = static_cast<const BYTE*>(GlobalLock(engine.dibHandle));
    SetStretchBltMode(dc, COLORONCOLOR);
    SetStretchBltMode(engine.memoryDC, COLORONCOLOR);
    if (dib != nullptr) {
        PaintPicture(window, dc, dib);
        GlobalUnlock(engine.dibHandle);
    }
    EndPaint(window, &ps);
    engine.painting = 0;
}
