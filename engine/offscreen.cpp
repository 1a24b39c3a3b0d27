/*
 * Keeps one bitmap, selected into memoryDC, as the source for later block copies to the screen.
 * CopyShownPicture first gets a bitmap of the shown size, then fills it from the screen. A change
 * of size goes through DeleteOffscreenBitmap, so the old copy is gone before the new one is made.
 */
#include "offscreen.h"

#include "dib_draw.h"
#include "engine_state.h"
#include "platform/gdi.h"

namespace quillom {

void DeleteOffscreenBitmap() {
    if (!engine.picture.offscreenBitmap) return;
    // GDI does not delete a bitmap that is still selected into a device context, so the earlier
    // one goes back in first.
    if (engine.picture.previousBitmap) SelectObject(engine.picture.memoryDC, engine.picture.previousBitmap);
    DeleteObject(engine.picture.offscreenBitmap);
    engine.picture.offscreenBitmap = HBITMAP();
}

namespace {

bool OffscreenBitmapIs(INT16 width, INT16 height) {
    BITMAP bitmap;
    if (!engine.picture.offscreenBitmap || !GetObject(engine.picture.offscreenBitmap, sizeof bitmap, &bitmap))
        return false;
    return bitmap.bmWidth == width && bitmap.bmHeight == height;
}

// With a client right edge of 800, posX 700 and shownWidth 200 reach 900, so this is true.
bool ReachesPastClientArea() {
    const PlacementAndMotion& p = engine.placement;
    const RECT& client = p.clientRect;
    return p.posX < client.left || p.posY < client.top || p.posX + p.shownWidth > client.right ||
           p.posY + p.shownHeight > client.bottom;
}

void StretchIntoCopy(const BYTE* dib, HPALETTE palette) {
    HDC memory = engine.picture.memoryDC;
    // PAINTDIB deletes the palette after this copy, so the one it replaced is kept here to be
    // selected back.
    HPALETTE replaced = palette ? SelectPalette(memory, palette, TRUE) : HPALETTE();
    if (palette) RealizePalette(memory);
    DrawWholeDib(memory, dib, engine.picture.bitsOffset,
                 {0, 0, engine.placement.shownWidth, engine.placement.shownHeight});
    if (replaced) SelectPalette(memory, replaced, TRUE);
}

}  // namespace

void ReplaceOffscreenBitmap(HDC dc, INT16 width, INT16 height) {
    if (OffscreenBitmapIs(width, height)) return;
    DeleteOffscreenBitmap();
    engine.picture.offscreenBitmap = CreateCompatibleBitmap(dc, width, height);
    if (!engine.picture.offscreenBitmap) return;
    engine.picture.previousBitmap = HBITMAP(SelectObject(engine.picture.memoryDC, engine.picture.offscreenBitmap));
}

void CopyShownPicture(HDC dc, const BYTE* dib, HPALETTE palette) {
    ReplaceOffscreenBitmap(dc, engine.placement.shownWidth, engine.placement.shownHeight);
    if (dib && ReachesPastClientArea()) StretchIntoCopy(dib, palette);
    BitBlt(engine.picture.memoryDC, 0, 0, engine.placement.shownWidth, engine.placement.shownHeight, dc,
           engine.placement.posX, engine.placement.posY, SRCCOPY);
}

}  // namespace quillom
