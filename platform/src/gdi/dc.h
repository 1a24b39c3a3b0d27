// Device contexts: where a DC draws (the screen or a memory bitmap), its
// origin and clip, and its attributes.
#pragma once

#include <cstdint>
#include <vector>

#include "gdi/objects.h"
#include "gdi/surface.h"
#include "gdi/window_dc.h"
#include "platform/gdi.h"

namespace platform::gdi {

// The attributes SaveDC saves and RestoreDC brings back.
struct DcAttributes {
    COLORREF textColour = RGB(0, 0, 0);
    COLORREF backgroundColour = RGB(255, 255, 255);
    INT16 backgroundMode = OPAQUE;
    UINT textAlign = TA_LEFT | TA_TOP | TA_NOUPDATECP;
    POINT position;
    INT16 stretchMode = BLACKONWHITE;
    HBRUSH brush;
    HPEN pen;
    HFONT font;
    HPALETTE palette;
    bool paletteBackground = false;
    HBITMAP bitmap;  // memory DCs only
};

struct DeviceContext {
    HWND window;            // 0 for memory DCs
    bool memory = false;    // draws on `attributes.bitmap`, else on the screen
    POINT origin;           // where the DC's (0, 0) lies on its surface
    std::vector<Box> clip;  // window DCs: where it may draw, in screen coordinates
    // A DC that GetDC or GetWindowDC gave follows its window: its origin and
    // clip are taken afresh whenever the windows changed since it last drew.
    WindowArea follows = WindowArea::None;
    std::uint64_t layoutVersion = 0;
    DcAttributes attributes;
    std::vector<DcAttributes> saved;
};

DeviceContext* FindDC(HDC hdc);

// A new DC with default attributes and the stock objects selected; a memory
// DC holds the stock bitmap. 0 when the handle table is full.
HDC MakeDC(HWND window, bool memory, POINT origin, std::vector<Box> clip);
// Frees a DC, releasing what it has selected.
void FreeDC(HDC hdc);

// What one drawing call draws on: the surface, the DC's origin on it, and the
// clip boxes (in surface coordinates, already inside its bounds).
struct DrawTarget {
    Surface* surface = nullptr;
    int originX = 0;
    int originY = 0;
    std::vector<Box> clip;
    bool screen = false;
    // What the call would have drawn, clip aside: the union of the boxes it
    // drew in (the window manager learns what may have changed under a
    // window above).
    mutable Box touched;

    void Touch(const Box& box) const {
        if (box.Empty()) return;
        touched = touched.Empty() ? box : Union(touched, box);
    }

    // Device box of a rectangle in the DC's coordinates.
    Box ToDevice(int left, int top, int right, int bottom) const {
        return {left + originX, top + originY, right + originX, bottom + originY};
    }
};

// The target of a DC, or false when it has none (unknown handle). The
// screen's pending desktop is painted first unless `covering` is a box (in
// the DC's device coordinates) over the whole screen and its clip, which the
// call is about to fill.
bool TargetOf(DeviceContext& dc, DrawTarget& target, const RECT* covering = nullptr);

// Tells the screen (and the window manager) that a call of `dc` drew on it.
void FinishDrawing(const DeviceContext& dc, const DrawTarget& target);

// Selection bookkeeping: `selected` replaces `previous` in some DC.
void NoteSelected(HGDIOBJ selected, HGDIOBJ previous);

}  // namespace platform::gdi
