/*
 * Builds the table that takes an indexed DIB's pixel values to device pixels. Tables of palette
 * indices go entry by entry through PixelForColour, and so do RGB tables for surfaces other than
 * the 8-bit one. RGB tables for the 8-bit surface are matched against the system palette instead,
 * and the palette object keeps the last match, so drawing again with the same table costs a
 * comparison rather than a search.
 */
#include "gdi/dib_colours.h"

#include <cstring>

#include "gdi/device_colour.h"
#include "gdi/palette_match.h"
#include "gdi/screen.h"

namespace platform::gdi {
namespace {

// The sizes are compared first, so memcmp never reads past the kept table.
bool SameTable(const std::vector<RGBQUAD>& kept, const RGBQUAD* table, int size) {
    return kept.size() == std::size_t(size) && std::memcmp(kept.data(), table, kept.size() * sizeof(RGBQUAD)) == 0;
}

// The nearest system index of every table colour through `palette`,
// matched afresh only when the table, the palette's mapping or the system
// palette changed since the last call.
const std::array<BYTE, 256>& NearestIndices(Palette& palette, const RGBQUAD* table, int size) {
    // Has to come before the serial is compared and the match set is built, as both depend on the
    // palette's mapping.
    EnsureMapped(palette);
    Palette::DibTableMatch& kept = palette.lastDibTable;
    const std::uint64_t version = SystemPaletteVersion();
    if (kept.serial == palette.mappingSerial && kept.paletteVersion == version && SameTable(kept.table, table, size)) {
        return kept.indices;
    }
    const MatchSet set = MatchSetOf(palette);
    // Entries past a short table become 0 instead of keeping indices from the table matched
    // before.
    kept.indices.fill(0);
    for (int i = 0; i < size; ++i)
        kept.indices[std::size_t(i)] = Nearest(set, {table[i].rgbRed, table[i].rgbGreen, table[i].rgbBlue});
    kept.table.assign(table, table + size);
    kept.serial = palette.mappingSerial;
    kept.paletteVersion = version;
    // The reference leads into the palette's own cache; a later call with another table overwrites
    // it.
    return kept.indices;
}

}  // namespace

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
        const std::array<BYTE, 256>& indices = NearestIndices(PaletteOf(dc), table, dib.tableSize);
        for (int i = 0; i < dib.tableSize; ++i) pixels[i] = indices[std::size_t(i)];
        return pixels;
    }
    for (int i = 0; i < dib.tableSize; ++i) {
        pixels[i] = PixelForColour(dc, to, RGB(table[i].rgbRed, table[i].rgbGreen, table[i].rgbBlue));
    }
    return pixels;
}

}  // namespace platform::gdi
