/*
 * Converts runs of pixels from one surface format to another. The constructor prepares what the
 * pair of formats needs from the two DCs: a byte table for monochrome and indexed sources, a
 * background pixel or a nearest-colour matcher for true-colour ones. Convert then applies it pixel
 * by pixel. The table and the background pixel are fixed at construction, so later changes to the
 * DCs' colours are not seen.
 */
#include "gdi/pixel_convert.h"

#include "gdi/device_colour.h"
#include "gdi/screen.h"

namespace platform::gdi {

RowConverter::RowConverter(const DeviceContext& source, PixelFormat from, const DeviceContext& dest, PixelFormat to)
    : from_(from), to_(to) {
    if (from == PixelFormat::Mono) {
        byteTable_[0] = PixelForColour(dest, to, dest.attributes.textColour);
        byteTable_[1] = PixelForColour(dest, to, dest.attributes.backgroundColour);
        return;
    }
    sourceBackground_ = PixelForColour(source, from, source.attributes.backgroundColour);
    if (from == PixelFormat::Indexed8) {
        const SystemColours& system = SystemPalette();
        for (int i = 0; i < 256; ++i) {
            // For a monochrome destination an index becomes 1 where it equals the source's
            // background pixel, else 0: with background index 5, only byteTable_[5] is 1.
            byteTable_[i] = to == PixelFormat::Mono ? DevicePixel(DevicePixel(i) == sourceBackground_)
                                                    : PixelForColour(dest, to, ColourOf(system[i]));
        }
        return;
    }
    if (to == PixelFormat::Indexed8) nearest_.emplace(PaletteOf(dest));
}

DevicePixel RowConverter::FromWord(std::uint32_t xrgb) {
    if (to_ == PixelFormat::Mono) return xrgb == sourceBackground_ ? 1 : 0;
    // Set only for an indexed destination; between true-colour surfaces the word passes through
    // unchanged.
    if (nearest_) return (*nearest_)(RgbOfXrgb(xrgb));
    return xrgb;
}

void RowConverter::Convert(const Surface& source, int sx, int sy, Surface& dest, int dx, int dy, int count) {
    if (from_ == PixelFormat::Xrgb32) {
        const std::uint32_t* in = source.Row32(sy) + sx;
        for (int i = 0; i < count; ++i) dest.Put(dx + i, dy, FromWord(in[i]));
        return;
    }
    const std::uint8_t* in = source.Row(sy) + sx;
    for (int i = 0; i < count; ++i) dest.Put(dx + i, dy, byteTable_[in[i]]);
}

}  // namespace platform::gdi
