#include "offscreen.h"

#include "engine_state.h"
#include "platform/gdi.h"

namespace quillom {

void DeleteOffscreenBitmap() {
    if (!engine.picture.offscreenBitmap) return;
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

}  // namespace

void ReplaceOffscreenBitmap(HDC dc, INT16 width, INT16 height) {
    if (OffscreenBitmapIs(width, height)) return;
    DeleteOffscreenBitmap();
    engine.picture.offscreenBitmap = CreateCompatibleBitmap(dc, width, height);
    if (!engine.picture.offscreenBitmap) return;
    engine.picture.previousBitmap = HBITMAP(SelectObject(engine.picture.memoryDC, engine.picture.offscreenBitmap));
}

void CopyShownPicture(HDC dc) {
    ReplaceOffscreenBitmap(dc, engine.placement.shownWidth, engine.placement.shownHeight);
    BitBlt(engine.picture.memoryDC, 0, 0, engine.placement.shownWidth, engine.placement.shownHeight, dc,
           engine.placement.posX, engine.placement.posY, SRCCOPY);
}

}  // namespace quillom
