// Four-component (CMYK and YCCK) pictures, which the decoder hands out as
// cyan, magenta, yellow and black ink per pixel, turned into the 24-bit
// blue, green, red layout of the DIB.
#pragma once

#include <cstdint>

#include "platform/types.h"

namespace quillom {

// `inverted` marks Adobe files, which store 255 for no ink (libjpeg notes
// their APP14 marker); other files store 0 for no ink.
void InkRowToBgr(const BYTE* ink, BYTE* bgr, std::uint32_t width, bool inverted);

}  // namespace quillom
