// Colour matching on the 8-bit screen: a logical palette's entries map to
// system palette indices, and an RGB colour drawn through it becomes the
// index of the nearest mapped colour.
#pragma once

#include <array>

#include "gdi/colour.h"
#include "gdi/objects.h"

namespace platform::gdi {

// The distinct system entries a palette maps to, with the colours they show.
struct MatchSet {
    std::array<Rgb, kSystemPaletteSize> colours{};
    std::array<BYTE, kSystemPaletteSize> indices{};
    int count = 0;
};

// Gives a palette that was never realized the mapping of a background
// realization (the nearest system entries).
void EnsureMapped(Palette& palette);

MatchSet MatchSetOf(Palette& palette);

// The system index of the colour in `set` nearest to `colour`.
BYTE Nearest(const MatchSet& set, Rgb colour);

// The same through a per-palette cache of 5-5-5 colours (colour bits below
// the top five are ignored): for painting many true-colour pixels.
class Nearest555 {
public:
    explicit Nearest555(Palette& palette);
    BYTE operator()(Rgb colour) {
        const unsigned key = (unsigned(colour.r >> 3) << 10) | (unsigned(colour.g >> 3) << 5) | (colour.b >> 3);
        std::uint16_t& slot = table_[key];
        if (slot == kUnknown) slot = Fill(key);
        return BYTE(slot);
    }

private:
    static constexpr std::uint16_t kUnknown = 0xFFFF;
    std::uint16_t Fill(unsigned key) const;

    MatchSet set_;
    std::uint16_t* table_;
};

// The mapping a background realization gives: every entry to the nearest
// colour of the whole system palette.
void MapToNearest(Palette& palette);

}  // namespace platform::gdi
