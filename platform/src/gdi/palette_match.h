// Colour matching on the 8-bit screen: a logical palette's entries map to
// system palette indices, and an RGB colour drawn through it becomes the
// index of the nearest mapped colour.
#pragma once

#include <array>

#include "gdi/colour.h"
#include "gdi/nearest_colour.h"
#include "gdi/objects.h"

namespace platform::gdi {

// The system entries a DC's colours can be drawn with: the distinct entries
// its palette maps to and the static colours, with the colours they show.
struct MatchSet {
    std::array<Rgb, kSystemPaletteSize> colours{};
    std::array<BYTE, kSystemPaletteSize> indices{};
    int count = 0;
    ColourSearch search;  // over `colours`
};

// Gives a palette that was never realized the mapping of a background
// realization (the nearest system entries).
void EnsureMapped(Palette& palette);

MatchSet MatchSetOf(Palette& palette);

// The system index of the colour in `set` nearest to `colour`.
BYTE Nearest(const MatchSet& set, Rgb colour);

// The same for painting many true-colour pixels: a colour the palette shows
// exactly maps to its entry; any other through a per-palette cache of 5-5-5
// colours (the nearest entry to the centre of its 5-5-5 cell).
class Nearest555 {
public:
    explicit Nearest555(Palette& palette);
    BYTE operator()(Rgb colour) {
        const int exact = FindExact(colour);
        if (exact >= 0) return BYTE(exact);
        const unsigned key = (unsigned(colour.r >> 3) << 10) | (unsigned(colour.g >> 3) << 5) | (colour.b >> 3);
        std::uint16_t& slot = table_[key];
        if (slot == kUnknown) slot = Fill(key);
        return BYTE(slot);
    }

private:
    static constexpr std::uint16_t kUnknown = 0xFFFF;
    static constexpr std::uint32_t kEmpty = 0xFFFFFFFF;
    static constexpr unsigned kExactSlots = 1024;  // a power of two, four times the largest set

    static unsigned SlotOf(std::uint32_t xrgb) { return (xrgb * 2654435761u) >> 22; }
    int FindExact(Rgb colour) const {
        const std::uint32_t key = XrgbOf(colour);
        for (unsigned slot = SlotOf(key);; slot = (slot + 1) & (kExactSlots - 1)) {
            if (exactKeys_[slot] == key) return exactIndices_[slot];
            if (exactKeys_[slot] == kEmpty) return -1;
        }
    }
    std::uint16_t Fill(unsigned key) const;

    MatchSet set_;
    std::uint16_t* table_;
    std::array<std::uint32_t, kExactSlots> exactKeys_;
    std::array<BYTE, kExactSlots> exactIndices_{};
};

// The mapping a background realization gives: every entry to the nearest
// colour of the whole system palette.
void MapToNearest(Palette& palette);

}  // namespace platform::gdi
