#include "gdi/dib_colours.h"

#include "gdi/device_colour.h"
#include "gdi/palette_match.h"

namespace platform::gdi {

std::array<DevicePixel, 256> IndexedDibColours(const DibView& dib, UINT usage, const DeviceContext& dc,
                                               PixelFormat to) {
    std::array<DevicePixel, 256> pixels{};
    if (usage == DIB_PAL_COLORS) {
        const auto* indices = static_cast<const WORD*>(dib.colourTable);
        for (int i = 0; i < dib.tableSize; ++i) pixels[i] = PixelForColour(dc, to, PALETTEINDEX(indices[i]));
        return pixels;
    }
    const auto* table = static_cast<const RGBQUAD*>(dib.colourTable);
    if (to == PixelFormat::Indexed8) {
        const MatchSet set = MatchSetOf(PaletteOf(dc));
        for (int i = 0; i < dib.tableSize; ++i) {
            pixels[i] = Nearest(set, {table[i].rgbRed, table[i].rgbGreen, table[i].rgbBlue});
        }
        return pixels;
    }
    for (int i = 0; i < dib.tableSize; ++i) {
        pixels[i] = PixelForColour(dc, to, RGB(table[i].rgbRed, table[i].rgbGreen, table[i].rgbBlue));
    }
    return pixels;
}

}  // namespace platform::gdi
