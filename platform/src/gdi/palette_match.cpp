/*
 * Turns colours into system palette indices for the 8-bit screen. A palette's entries are first
 * mapped to their nearest system colours; the distinct results and the static colours then form a
 * match set. Nearest555 answers from that set through a hash of its exact colours and a 5-5-5
 * cache kept in the palette. The mapping serial and the system palette version together decide
 * whether that cache still holds.
 */
#include "gdi/palette_match.h"

#include <algorithm>

#include "gdi/screen.h"

namespace platform::gdi {
namespace {

Rgb EntryColour(const PALETTEENTRY& e) { return {e.peRed, e.peGreen, e.peBlue}; }

// Repeats each channel's top bits in its low ones, so the full range is reached: 31 becomes 248 +
// 7 = 255, and 16 becomes 128 + 4 = 132.
Rgb Expand555(unsigned key) {
    const auto expand = [](unsigned five) { return BYTE((five << 3) | (five >> 2)); };
    return {expand((key >> 10) & 31), expand((key >> 5) & 31), expand(key & 31)};
}

}  // namespace

void MapToNearest(Palette& palette) {
    const ColourSearch system(SystemPalette().data(), kSystemPaletteSize);
    palette.mapping.resize(palette.entries.size());
    for (std::size_t i = 0; i < palette.entries.size(); ++i) {
        palette.mapping[i] = BYTE(system.Nearest(EntryColour(palette.entries[i])));
    }
    palette.mapped = true;
    ++palette.mappingSerial;
}

void EnsureMapped(Palette& palette) {
    if (!palette.mapped) MapToNearest(palette);
}

MatchSet MatchSetOf(Palette& palette) {
    EnsureMapped(palette);
    const SystemColours& system = SystemPalette();
    std::array<bool, kSystemPaletteSize> seen{};
    MatchSet set;
    // Each system index is taken once, however many entries map to it, so the set can't outgrow
    // its arrays.
    const auto add = [&](int index) {
        if (seen[index]) return;
        seen[index] = true;
        set.colours[set.count] = system[index];
        set.indices[set.count] = BYTE(index);
        ++set.count;
    };
    for (BYTE index : palette.mapping) add(index);
    // The static colours are always there as well, so black stays black
    // under a palette without it.
    for (int i = 0; i < kStaticColourCount; ++i) add(StaticIndex(i));
    set.search = ColourSearch(set.colours.data(), set.count);
    return set;
}

BYTE Nearest(const MatchSet& set, Rgb colour) { return set.indices[std::size_t(set.search.Nearest(colour))]; }

Nearest555::Nearest555(Palette& palette) : set_(MatchSetOf(palette)) {
    constexpr std::size_t kSize = 1 << 15;
    const std::uint64_t version = SystemPaletteVersion();
    if (!palette.nearest555 || palette.cacheSerial != palette.mappingSerial || palette.cachePaletteVersion != version) {
        if (!palette.nearest555) palette.nearest555 = std::make_unique<std::uint16_t[]>(kSize);
        std::fill_n(palette.nearest555.get(), kSize, kUnknown);
        palette.cacheSerial = palette.mappingSerial;
        palette.cachePaletteVersion = version;
    }
    // Borrowed from the palette, which must outlive this object.
    table_ = palette.nearest555.get();
    exactKeys_.fill(kEmpty);
    for (int i = 0; i < set_.count; ++i) {
        const std::uint32_t key = XrgbOf(set_.colours[std::size_t(i)]);
        // Probing always ends, because at most 256 keys share the 1024 slots. When two indices
        // show the same colour, the one added first is kept.
        unsigned slot = SlotOf(key);
        while (exactKeys_[slot] != kEmpty && exactKeys_[slot] != key) slot = (slot + 1) & (kExactSlots - 1);
        if (exactKeys_[slot] == kEmpty) {
            exactKeys_[slot] = key;
            exactIndices_[slot] = set_.indices[std::size_t(i)];
        }
    }
}

// An index is at most 255, so a filled slot can't be mistaken for kUnknown.
std::uint16_t Nearest555::Fill(unsigned key) const { return Nearest(set_, Expand555(key)); }

}  // namespace platform::gdi
