// RedrawMoved: one block copy and two fills per motion step. The picture is
// never decoded or stretched here; it comes from the off-screen copy that the
// load or PAINTDIB left in memoryDC.
#include "redraw.h"

#include "coord16.h"
#include "dib.h"
#include "engine_state.h"
#include "palette_failure.h"
#include "platform/gdi.h"
#include "platform/memory.h"
#include "platform/system.h"
#include "platform/window.h"

namespace quillom {
namespace {

constexpr char kBannerText[] = " QUILLOMERE ";
constexpr INT16 kBannerX = 0;
constexpr INT16 kBannerY = 10;

// The banner is formatted into the engine's own data on every step.
char bannerBuffer[sizeof(kBannerText)];

// Set while the palette failure box is open: the timer keeps stepping inside
// its modal loop, and one box at a time is enough.
WORD paletteBoxOpen = 0;

// Black text on an opaque white box, the device context's defaults.
void DrawBanner(HDC dc) {
    const INT16 length = wsprintf(bannerBuffer, kBannerText);
    TextOut(dc, kBannerX, kBannerY, bannerBuffer, length);
}

void ReportPaletteFailure(HWND window) {
    if (paletteBoxOpen) return;
    paletteBoxOpen = 1;
    ShowPaletteFailure(window);
    paletteBoxOpen = 0;
}

// Makes `palette` from the locked DIB when there is none. False when the step
// cannot draw: no DIB to make it from, or the palette could not be made (told
// in a message box).
bool EnsurePalette(HWND window) {
    if (engine.picture.palette) return true;
    if (engine.picture.dibPointer == nullptr) return false;
    engine.picture.palette = PaletteFromDib(engine.picture.dibPointer);
    if (engine.picture.palette) return true;
    ReportPaletteFailure(window);
    return false;
}

// An empty strip, or one whose edges cross because the old and the new place
// do not overlap, is not filled: the other strip covers the old picture then.
void FillStrip(HDC dc, const RECT& strip) {
    if (strip.left >= strip.right || strip.top >= strip.bottom) return;
    FillRect(dc, &strip, engine.settings.backgroundBrush);
}

// Fills the part of the old place that the new one leaves uncovered: a
// vertical band beside the new picture over the old one's full height, and a
// horizontal band below or above it over the remaining columns.
void EraseTrail(HDC dc) {
    const INT16 x = engine.placement.posX, y = engine.placement.posY;
    const INT16 px = engine.placement.prevX, py = engine.placement.prevY;
    const INT16 w = engine.placement.shownWidth, h = engine.placement.shownHeight;
    const INT16 oldRight = Add16(px, w), oldBottom = Add16(py, h);
    const INT16 newRight = Add16(x, w), newBottom = Add16(y, h);

    RECT first, second;
    if (x >= px) {
        first = {px, py, x, oldBottom};
        second = y <= py ? RECT{x, newBottom, oldRight, oldBottom} : RECT{x, py, oldRight, y};
    } else {
        first = {newRight, py, oldRight, oldBottom};
        second = y <= py ? RECT{px, newBottom, newRight, oldBottom} : RECT{px, py, newRight, y};
    }
    FillStrip(dc, first);
    FillStrip(dc, second);
}

void DrawPicture(HDC dc) {
    SelectPalette(dc, engine.picture.palette, FALSE);
    RealizePalette(dc);
    BitBlt(dc, engine.placement.posX, engine.placement.posY, engine.placement.shownWidth, engine.placement.shownHeight,
           engine.picture.memoryDC, 0, 0, SRCCOPY);
    EraseTrail(dc);
}

}  // namespace

WORD RedrawMoved(HWND window) {
    HDC dc = GetDC(window);
    if (engine.settings.banner) DrawBanner(dc);
    engine.picture.dibPointer = static_cast<BYTE*>(GlobalLock(engine.picture.dibHandle));
    if (EnsurePalette(window)) DrawPicture(dc);
    GlobalUnlock(engine.picture.dibHandle);
    ReleaseDC(window, dc);
    return 0;
}

}  // namespace quillom
