// One drawing call on a DC: the DC, its target found once, and the screen
// told afterwards when the call drew on it.
#pragma once

#include "gdi/dc.h"
#include "gdi/device_colour.h"

namespace platform::gdi {

struct Drawing {
    DeviceContext* dc = nullptr;
    DrawTarget target;

    // `covering`: what a fill is about to overwrite (see TargetOf).
    explicit Drawing(HDC hdc, const RECT* covering = nullptr) : dc(FindDC(hdc)) {
        if (dc && !TargetOf(*dc, target, covering)) dc = nullptr;
    }
    ~Drawing() {
        if (dc) FinishDrawing(*dc, target);
    }
    Drawing(const Drawing&) = delete;
    Drawing& operator=(const Drawing&) = delete;

    explicit operator bool() const { return dc != nullptr; }

    PixelFormat Format() const { return target.surface->Format(); }
    DevicePixel Pixel(COLORREF colour) const { return PixelForColour(*dc, Format(), colour); }
};

}  // namespace platform::gdi
