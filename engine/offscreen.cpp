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

void ReplaceOffscreenBitmap(HDC dc, INT16 width, INT16 height) {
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
