/*
 * Draws the controls' frames and faces as thin filled rectangles, with right and bottom edges
 * exclusive; FillSolid does the painting for the other drawing functions.
 */
#include "controls/control_paint.h"

namespace platform::controls {

void FillSolid(HDC dc, const RECT& rect, COLORREF colour) {
    // An empty or inverted rectangle paints nothing, so callers needn't check tiny sizes.
    if (rect.right <= rect.left || rect.bottom <= rect.top) return;
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

void FrameSolid(HDC dc, const RECT& r, COLORREF colour) {
    FillSolid(dc, {r.left, r.top, r.right, INT16(r.top + 1)}, colour);
    FillSolid(dc, {r.left, INT16(r.bottom - 1), r.right, r.bottom}, colour);
    FillSolid(dc, {r.left, r.top, INT16(r.left + 1), r.bottom}, colour);
    FillSolid(dc, {INT16(r.right - 1), r.top, r.right, r.bottom}, colour);
}

void DrawRaisedEdges(HDC dc, const RECT& r) {
    FillSolid(dc, {r.left, r.top, r.right, INT16(r.top + 1)}, kLightColour);
    FillSolid(dc, {r.left, r.top, INT16(r.left + 1), r.bottom}, kLightColour);
    // The shadow is painted after the light edges and so takes the corners they share. In a 20 by
    // 20 face it covers rows and columns 18 and 19.
    FillSolid(dc, {r.left, INT16(r.bottom - 2), r.right, r.bottom}, kShadowColour);
    FillSolid(dc, {INT16(r.right - 2), r.top, r.right, r.bottom}, kShadowColour);
}

RECT Inset(const RECT& r, int dx, int dy) {
    return {INT16(r.left + dx), INT16(r.top + dy), INT16(r.right - dx), INT16(r.bottom - dy)};
}

}  // namespace platform::controls
