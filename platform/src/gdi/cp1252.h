// Windows-1252 characters as Unicode code points, for finding glyphs.
#pragma once

#include "platform/types.h"

namespace platform::gdi {

// 0x80-0x9F map to the characters the code page puts there; the five
// unassigned bytes map to themselves (and so to no glyph).
char32_t UnicodeOf1252(BYTE character);

}  // namespace platform::gdi
