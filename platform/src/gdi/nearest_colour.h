// The nearest of up to 256 colours to a given one, by squared RGB distance:
// what matching a colour to a palette comes down to. Eight candidates at a
// time where the processor has AVX2.
#pragma once

#include <array>
#include <cstdint>

#include "gdi/colour.h"

namespace platform::gdi {

class ColourSearch {
public:
    static constexpr int kCapacity = 256;

    ColourSearch() = default;
    // The first min(count, kCapacity) colours.
    ColourSearch(const Rgb* colours, int count);

    // The index of the colour nearest to `colour`, the lowest one on a tie;
    // 0 when there are none.
    int Nearest(Rgb colour) const;
    // The same by a plain loop: what Nearest does without AVX2.
    int NearestPortable(Rgb colour) const;

private:
    // Channels as separate arrays; places past the count hold a colour far
    // from every real one, so whole groups of eight can be searched.
    alignas(32) std::array<std::int32_t, kCapacity> red_{};
    alignas(32) std::array<std::int32_t, kCapacity> green_{};
    alignas(32) std::array<std::int32_t, kCapacity> blue_{};
    int count_ = 0;
};

}  // namespace platform::gdi
