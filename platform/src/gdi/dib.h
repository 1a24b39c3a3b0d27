// A packed device-independent bitmap as the painting calls read it: header,
// colour table and rows, checked once.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/gdi.h"

namespace platform::gdi {

struct DibView {
    int width = 0;
    int height = 0;        // rows, positive
    bool bottomUp = true;  // positive biHeight: the first stored row is the bottom one
    int bitCount = 0;      // 1, 4, 8, 24 or 32
    std::size_t stride = 0;
    const std::uint8_t* bits = nullptr;
    const void* colourTable = nullptr;  // RGBQUADs, or WORD palette indices with DIB_PAL_COLORS
    int tableSize = 0;

    // The stored row holding row `y` counted in DIB coordinates (0 is the
    // bottom row of a bottom-up DIB, the top row of a top-down one).
    const std::uint8_t* Row(int y) const { return bits + std::size_t(y) * stride; }
    bool Indexed() const { return bitCount <= 8; }
};

// Checks the header (uncompressed, 1 plane, 1/4/8/24/32 bits) and fills
// `view`; false for anything it cannot paint.
bool ReadDib(const BITMAPINFO* info, const void* bits, UINT usage, DibView& view);

}  // namespace platform::gdi
