// The EXIF orientation of a photograph: how its stored rows must be turned
// to show it upright, numbered as the EXIF standard numbers them (1 as
// stored, 2 mirrored, 3 turned half round, 4 flipped, 5 to 8 with the sides
// swapped).
#pragma once

#include <cstddef>

#include "jpeg_library.h"
#include "platform/types.h"

namespace quillom {

inline constexpr int kOrientationAsStored = 1;

// The orientation an APP1 segment's data gives (`length` bytes after the
// segment's length field); 1 when it is no EXIF segment, names none, or is
// damaged.
int ExifOrientation(const BYTE* data, std::size_t length);

// The orientation of the first EXIF segment among markers libjpeg saved.
int OrientationOfMarkers(jpeg_saved_marker_ptr markers);

// Orientations 5 to 8 turn the picture a quarter: its sides swap.
bool SwapsSides(int orientation);

}  // namespace quillom
