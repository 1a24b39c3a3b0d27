// How a DC turns a COLORREF into a device pixel of its surface, and back.
#pragma once

#include "gdi/dc.h"

namespace platform::gdi {

// The pixel a colour is drawn with: itself on the true-colour surface, the
// nearest colour of the DC's realized palette or of the static colours on
// the 8-bit one, black or white on a
// monochrome bitmap. PALETTEINDEX colours name an entry of the DC's palette.
DevicePixel PixelForColour(const DeviceContext& dc, PixelFormat format, COLORREF colour);

// The DC's palette (the default palette when its own is gone).
Palette& PaletteOf(const DeviceContext& dc);

}  // namespace platform::gdi
