/*
 * Unpacks raw bitmap rows into a new Surface. The depth picks the surface format, then each source
 * row is found by its padded length and expanded by ReadRow. Depths of 24 and 32 bits both end up
 * as Xrgb32.
 */
#include "gdi/bitmap_bits.h"

#include <cstring>

namespace platform::gdi {
namespace {

PixelFormat FormatFor(int bitsPerPixel) {
    if (bitsPerPixel == 1) return PixelFormat::Mono;
    if (bitsPerPixel == 8) return PixelFormat::Indexed8;
    return PixelFormat::Xrgb32;
}

void ReadRow(Surface& surface, int y, const std::uint8_t* row, int bitsPerPixel) {
    const int w = surface.Width();
    switch (bitsPerPixel) {
        case 1:
            // The leftmost pixel sits in the highest bit: x = 10 reads byte 1, bit 5.
            for (int x = 0; x < w; ++x) surface.Row(y)[x] = (row[x >> 3] >> (7 - (x & 7))) & 1;
            break;
        case 8:
            std::memcpy(surface.Row(y), row, std::size_t(w));
            break;
        default: {
            const int step = bitsPerPixel / 8;
            std::uint32_t* out = surface.Row32(y);
            for (int x = 0; x < w; ++x) {
                const std::uint8_t* p = row + std::size_t(x) * step;
                out[x] = (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[1]) << 8) | p[0];
            }
        }
    }
}

}  // namespace

// Rounds the bits up to whole 16-bit words: 3 pixels of 24 bits are 72 bits, so 5 words or 10
// bytes, one of them padding.
int ClassicRowBytes(int width, int bitsPerPixel) { return (width * bitsPerPixel + 15) / 16 * 2; }

std::unique_ptr<Surface> SurfaceFromBitmapBits(int width, int height, int bitsPerPixel, const void* bits) {
    // Checked first because FormatFor takes every depth other than 1 and 8 for Xrgb32.
    if (bitsPerPixel != 1 && bitsPerPixel != 8 && bitsPerPixel != 24 && bitsPerPixel != 32) return nullptr;
    std::unique_ptr<Surface> surface = MakeSurface(FormatFor(bitsPerPixel), width, height);
    if (!surface || !bits) return surface;
    const auto* source = static_cast<const std::uint8_t*>(bits);
    const std::size_t rowBytes = std::size_t(ClassicRowBytes(width, bitsPerPixel));
    for (int y = 0; y < height; ++y) ReadRow(*surface, y, source + rowBytes * std::size_t(y), bitsPerPixel);
    return surface;
}

}  // namespace platform::gdi
