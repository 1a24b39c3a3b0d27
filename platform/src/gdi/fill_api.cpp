// Rectangles, lines and single pixels.
#include <cstdlib>

#include "gdi/clip.h"
#include "gdi/drawing.h"
#include "gdi/screen.h"

using namespace platform::gdi;

namespace {

// A hollow brush leaves the pixels as they are, which callers count as success.
void FillWithBrush(Drawing& d, const Box& box, const Brush& brush) {
    if (brush.hollow) return;
    FillClipped(d.target, box, d.Pixel(brush.colour));
}

// Every bit of the pixel values flipped: on the 8-bit screen index i becomes
// 255 - i, which the static colours are laid out to make the inverse colour.
void Invert(Drawing& d, const Box& box) {
    Surface& s = *d.target.surface;
    // The mask covers just the bits that carry colour, so the top byte of a 32-bit pixel is kept.
    // Inverting the same box twice restores it.
    const DevicePixel mask = s.Format() == PixelFormat::Xrgb32 ? 0xFFFFFF : s.Format() == PixelFormat::Mono ? 1 : 0xFF;
    ForEachClipped(d.target, box, [&](const Box& part) {
        for (int y = part.top; y < part.bottom; ++y) {
            for (int x = part.left; x < part.right; ++x) s.Put(x, y, s.Get(x, y) ^ mask);
        }
    });
}

// A line of the pen's colour, the end point excluded.
void DrawLine(Drawing& d, int x0, int y0, int x1, int y1, DevicePixel pixel) {
    // Straight lines become one-pixel-thick fills, with the bounds moved so that the end point
    // stays out in both directions: from x 10 to x 5 the fill is 6 up to 11, painting 6 to 10.
    // Equal end points give an empty fill.
    if (y0 == y1) {
        const int from = x0 < x1 ? x0 : x1 + 1;
        const int to = x0 < x1 ? x1 : x0 + 1;
        FillClipped(d.target, {from, y0, to, y0 + 1}, pixel);
        return;
    }
    if (x0 == x1) {
        const int from = y0 < y1 ? y0 : y1 + 1;
        const int to = y0 < y1 ? y1 : y0 + 1;
        FillClipped(d.target, {x0, from, x0 + 1, to}, pixel);
        return;
    }
    const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    // Bresenham's algorithm, with dy held negative. From (0,0) to (3,1), dx is 3, dy is -1 and the
    // error starts at 2; the loop paints (0,0), (1,0) and (2,1), then stops on (3,1) without
    // painting it.
    int error = dx + dy;
    while (x0 != x1 || y0 != y1) {
        // Clipping is tested per pixel and does not stop the walk, so the visible part of a line
        // has the same steps as the whole.
        if (InsideClip(d.target, x0, y0)) d.target.surface->Put(x0, y0, pixel);
        // Both tests below use the error from before either step, which is what lets one round
        // move diagonally.
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x0 += sx;
        }
        if (twice <= dx) {
            error += dx;
            y0 += sy;
        }
    }
}

}  // namespace

INT16 FillRect(HDC hdc, const RECT* rect, HBRUSH brush) {
    const Brush* b = Find<Brush>(brush);
    // The rectangle is passed as about to be overwritten only when a solid fill will really
    // follow; a hollow or unknown brush covers nothing. That is why the brush is looked up before
    // the Drawing is made.
    Drawing d(hdc, b && !b->hollow && rect ? rect : nullptr);
    if (!d || !rect || !b) return 0;
    FillWithBrush(d, d.target.ToDevice(rect->left, rect->top, rect->right, rect->bottom), *b);
    return 1;
}

BOOL PatBlt(HDC hdc, INT16 x, INT16 y, INT16 width, INT16 height, DWORD rop) {
    Drawing d(hdc);
    if (!d) return FALSE;
    // A negative extent reaches back from the start: x 10 with width -4 covers 6 up to 10.
    const Box box = d.target.ToDevice(std::min<int>(x, x + width), std::min<int>(y, y + height),
                                      std::max<int>(x, x + width), std::max<int>(y, y + height));
    switch (rop) {
        case PATCOPY:
            if (const Brush* b = Find<Brush>(d.dc->attributes.brush)) FillWithBrush(d, box, *b);
            return TRUE;
        case BLACKNESS:
            FillClipped(d.target, box, d.Pixel(RGB(0, 0, 0)));
            return TRUE;
        case WHITENESS:
            FillClipped(d.target, box, d.Pixel(RGB(255, 255, 255)));
            return TRUE;
        case DSTINVERT:
            Invert(d, box);
            return TRUE;
        default:
            return FALSE;
    }
}

BOOL Rectangle(HDC hdc, INT16 left, INT16 top, INT16 right, INT16 bottom) {
    Drawing d(hdc);
    if (!d) return FALSE;
    const Pen* pen = Find<Pen>(d.dc->attributes.pen);
    const Brush* brush = Find<Brush>(d.dc->attributes.brush);
    const Box outer = d.target.ToDevice(left, top, right, bottom);
    if (!pen || pen->null) {
        // Without an outline the rectangle is one pixel smaller each way.
        if (brush) FillWithBrush(d, {outer.left, outer.top, outer.right - 1, outer.bottom - 1}, *brush);
        return TRUE;
    }
    // The interior stops one pixel short of each edge, where the outline goes.
    if (brush) FillWithBrush(d, {outer.left + 1, outer.top + 1, outer.right - 1, outer.bottom - 1}, *brush);
    const DevicePixel p = d.Pixel(pen->colour);
    // Right and bottom are exclusive: for 0, 0, 10, 5 the lower strip is row 4 and the right one
    // column 9. The strips overlap at the corners, which does no harm as they share one pixel
    // value.
    FillClipped(d.target, {outer.left, outer.top, outer.right, outer.top + 1}, p);
    FillClipped(d.target, {outer.left, outer.bottom - 1, outer.right, outer.bottom}, p);
    FillClipped(d.target, {outer.left, outer.top, outer.left + 1, outer.bottom}, p);
    FillClipped(d.target, {outer.right - 1, outer.top, outer.right, outer.bottom}, p);
    return TRUE;
}

BOOL LineTo(HDC hdc, INT16 x, INT16 y) {
    Drawing d(hdc);
    if (!d) return FALSE;
    POINT& position = d.dc->attributes.position;
    const Pen* pen = Find<Pen>(d.dc->attributes.pen);
    if (pen && !pen->null) {
        // The Box merely carries two points here, start in left/top and end in right/bottom; their
        // order must survive, since a line may run left or up.
        const Box from = d.target.ToDevice(position.x, position.y, x, y);
        DrawLine(d, from.left, from.top, from.right, from.bottom, d.Pixel(pen->colour));
    }
    // The position moves even when there is no pen to draw with.
    position = {x, y};
    return TRUE;
}

COLORREF SetPixel(HDC hdc, INT16 x, INT16 y, COLORREF colour) {
    Drawing d(hdc);
    if (!d) return CLR_INVALID;
    const int px = x + d.target.originX;
    const int py = y + d.target.originY;
    if (!InsideClip(d.target, px, py)) return CLR_INVALID;
    const DevicePixel pixel = d.Pixel(colour);
    d.target.surface->Put(px, py, pixel);
    // Returns the colour that was stored, which can differ from the one asked for on a surface
    // with few colours.
    return ColourOfPixel(d.target.surface->Format(), pixel);
}

// Works without a Drawing, whose destructor would report a finished drawing although nothing was
// painted.
COLORREF GetPixel(HDC hdc, INT16 x, INT16 y) {
    DeviceContext* dc = FindDC(hdc);
    DrawTarget target;
    if (!dc || !TargetOf(*dc, target)) return CLR_INVALID;
    const int px = x + target.originX;
    const int py = y + target.originY;
    if (!InsideClip(target, px, py)) return CLR_INVALID;
    return ColourOfPixel(target.surface->Format(), target.surface->Get(px, py));
}
