// DrawText's layout: lines broken at '\n' and, with DT_WORDBREAK, at blanks
// so that they fit a width; & prefixes turned into underlined characters.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "gdi/font_face.h"

namespace platform::gdi {

struct TextLine {
    std::string text;              // as drawn: prefixes removed, tabs expanded
    int underlinedCharacter = -1;  // index in `text` of the & character, -1 none
    int width = 0;
};

// Lays out `text` for the DrawText `format` within `width` pixels.
std::vector<TextLine> LayOutText(FontFace& face, std::string_view text, UINT format, int width);

}  // namespace platform::gdi
