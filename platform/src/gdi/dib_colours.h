// The colour translation of one StretchDIBits call: for an indexed DIB the
// device pixel of every colour table entry, for a true-colour DIB the way
// its blue, green, red bytes become device pixels.
#pragma once

#include <array>

#include "gdi/dc.h"
#include "gdi/dib.h"

namespace platform::gdi {

// Device pixels of the 256 possible indices (entries past the table are black).
std::array<DevicePixel, 256> IndexedDibColours(const DibView& dib, UINT usage, const DeviceContext& dc, PixelFormat to);

}  // namespace platform::gdi
