/*
 * Turns a COLORREF into the pixel value a surface format stores. Indexed surfaces go through the
 * DC's palette and its mapping to system entries, the others through plain RGB.
 */
#include "gdi/device_colour.h"

#include "gdi/palette_match.h"
#include "gdi/stock.h"

namespace platform::gdi {
namespace {

Rgb PaletteEntryColour(const Palette& palette, unsigned index) {
    // An index past the end gives black.
    if (index >= palette.entries.size()) return {};
    const PALETTEENTRY& e = palette.entries[index];
    return {e.peRed, e.peGreen, e.peBlue};
}

}  // namespace

Palette& PaletteOf(const DeviceContext& dc) {
    if (Palette* own = Find<Palette>(dc.attributes.palette)) return *own;
    return *Find<Palette>(StockObject(DEFAULT_PALETTE));
}

DevicePixel PixelForColour(const DeviceContext& dc, PixelFormat format, COLORREF colour) {
    const bool byIndex = IsPaletteIndexColour(colour);
    // The low word is the entry number: 0x01000005 names entry 5.
    const unsigned index = colour & 0xFFFF;
    if (format == PixelFormat::Indexed8) {
        Palette& palette = PaletteOf(dc);
        // Must run before the mapping or the match set is used.
        EnsureMapped(palette);
        if (byIndex) return index < palette.mapping.size() ? palette.mapping[index] : 0;
        return Nearest(MatchSetOf(palette), RgbOf(PlainRgb(colour)));
    }
    const Rgb rgb = byIndex ? PaletteEntryColour(PaletteOf(dc), index) : RgbOf(PlainRgb(colour));
    return format == PixelFormat::Xrgb32 ? XrgbOf(rgb) : MonoOf(rgb);
}

}  // namespace platform::gdi
