// Turning a decoded picture upright for its EXIF orientation.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/types.h"

namespace quillom {

// Writes `source` (`width` × `height` pixels of `pixelBytes` bytes, rows top
// first and packed) turned upright for `orientation` (1 to 8) into the turned
// picture whose top row starts at `top`, its rows `stride` bytes apart
// (negative for a bottom-up DIB). Orientations 5 to 8 give a picture of
// `height` × `width` pixels.
void WriteTurned(const BYTE* source, std::uint32_t width, std::uint32_t height, std::uint32_t pixelBytes,
                 int orientation, BYTE* top, std::ptrdiff_t stride);

}  // namespace quillom
