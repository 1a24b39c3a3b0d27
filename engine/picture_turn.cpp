#include "picture_turn.h"

#include <cstring>

#include "exif_orientation.h"

namespace quillom {
namespace {

// Where the turned picture's pixel (x, y) comes from: source column
// sx = x0 + xx·x + xy·y and row sy = y0 + yx·x + yy·y.
struct SourceMap {
    std::int64_t x0, xx, xy, y0, yx, yy;
};

SourceMap MapFor(int orientation, std::int64_t w, std::int64_t h) {
    switch (orientation) {
        case 2:  // mirrored left to right
            return {w - 1, -1, 0, 0, 0, 1};
        case 3:  // turned half round
            return {w - 1, -1, 0, h - 1, 0, -1};
        case 4:  // flipped top to bottom
            return {0, 1, 0, h - 1, 0, -1};
        case 5:  // mirrored along the main diagonal
            return {0, 0, 1, 0, 1, 0};
        case 6:  // stored turned a quarter anticlockwise
            return {0, 0, 1, h - 1, -1, 0};
        case 7:  // mirrored along the other diagonal
            return {w - 1, 0, -1, h - 1, -1, 0};
        case 8:  // stored turned a quarter clockwise
            return {w - 1, 0, -1, 0, 1, 0};
        default:
            return {0, 1, 0, 0, 0, 1};
    }
}

}  // namespace

void WriteTurned(const BYTE* source, std::uint32_t width, std::uint32_t height, std::uint32_t pixelBytes,
                 int orientation, BYTE* top, std::ptrdiff_t stride) {
    const bool swapped = SwapsSides(orientation);
    const std::uint32_t turnedWidth = swapped ? height : width;
    const std::uint32_t turnedHeight = swapped ? width : height;
    const SourceMap m = MapFor(orientation, width, height);
    const std::int64_t rowBytes = std::int64_t(width) * pixelBytes;
    // Along a turned row the source moves by a fixed number of bytes.
    const std::int64_t step = m.yx * rowBytes + m.xx * std::int64_t(pixelBytes);
    for (std::uint32_t y = 0; y < turnedHeight; ++y) {
        std::int64_t from = (m.y0 + m.yy * y) * rowBytes + (m.x0 + m.xy * y) * std::int64_t(pixelBytes);
        BYTE* to = top + std::ptrdiff_t(y) * stride;
        if (pixelBytes == 1) {
            for (std::uint32_t x = 0; x < turnedWidth; ++x, from += step) to[x] = source[from];
        } else {
            for (std::uint32_t x = 0; x < turnedWidth; ++x, from += step, to += pixelBytes)
                std::memcpy(to, source + from, pixelBytes);
        }
    }
}

}  // namespace quillom
