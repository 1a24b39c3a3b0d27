// Copying pixels between surfaces of different formats, as BitBlt does:
// monochrome to colour through the destination's text and background
// colours, colour to monochrome by the source's background colour, indexed
// to true colour through the system palette, true colour to indexed by the
// nearest colour of the destination's palette.
#pragma once

#include <array>
#include <optional>

#include "gdi/dc.h"
#include "gdi/palette_match.h"

namespace platform::gdi {

class RowConverter {
public:
    RowConverter(const DeviceContext& source, PixelFormat from, const DeviceContext& dest, PixelFormat to);

    // Converts `count` pixels from (sx, sy) of `source` to (dx, dy) of `dest`.
    void Convert(const Surface& source, int sx, int sy, Surface& dest, int dx, int dy, int count);

private:
    DevicePixel FromWord(std::uint32_t xrgb);

    PixelFormat from_;
    PixelFormat to_;
    std::array<DevicePixel, 256> byteTable_{};  // byte-wide sources
    DevicePixel sourceBackground_ = 0;          // true colour to monochrome
    std::optional<Nearest555> nearest_;         // true colour to indexed
};

}  // namespace platform::gdi
