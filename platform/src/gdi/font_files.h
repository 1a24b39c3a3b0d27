// Where the font files are: the faces of the Debian font packages that stand
// in for the classic system and dialog fonts.
#pragma once

#include <string>

#include "gdi/objects.h"

namespace platform::gdi {

// The packages the platform looks for, for the error message.
inline constexpr const char* kFontPackages = "fonts-liberation or fonts-dejavu-core";

// The path of the first installed file for a family and weight; empty when
// none is installed. `synthesizeBold` is set when only a regular face was
// found for a bold request.
std::string FontFileFor(FontFamily family, bool bold, bool* synthesizeBold);

}  // namespace platform::gdi
