#include "offscreen.h"

#include "engine_state.h"
#include "platform/gdi.h"

namespace quillom {

void DeleteOffscreenBitmap() {
    if (!engine.offscreenBitmap) return;
    if (engine.previousBitmap) SelectObject(engine.memoryDC, engine.previousBitmap);
    DeleteObject(engine.offscreenBitmap);
    engine.offscreenBitmap = HBITMAP();
}

namespace {

bool OffscreenBitmapIs(INT16 width, INT16 height) {
    BITMAP bitmap;
    if (!engine.offscreenBitmap || !GetObject(engine.offscreenBitmap, sizeof bitmap, &bitmap)) return false;
    return bitmap.bmWidth == width && bitmap.bmHeight == height;
}

}  // namespace

void ReplaceOffscreenBitmap(HDC dc, INT16 width, INT16 height) {
    if (OffscreenBitmapIs(width, height)) return;
    DeleteOffscreenBitmap();
    engine.offscreenBitmap = CreateCompatibleBitmap(dc, width, height);
    if (!engine.offscreenBitmap) return;
    engine.previousBitmap = HBITMAP(SelectObject(engine.memoryDC, engine.offscreenBitmap));
}

void CopyShownPicture(HDC dc) {
    ReplaceOffscreenBitmap(dc, engine.shownWidth, engine.shownHeight);
    BitBlt(engine.memoryDC, 0, 0, engine.shownWidth, engine.shownHeight, dc, engine.posX, engine.posY, SRCCOPY);
}

}  // namespace quillom
