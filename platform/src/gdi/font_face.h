// Fonts through FreeType: faces found among the installed Debian font
// packages, one FontFace per requested size, glyphs rendered without
// anti-aliasing and cached per Windows-1252 character (and per code point
// for the characters outside the code page).
#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "gdi/objects.h"

namespace platform::gdi {

struct Glyph {
    int advance = 0;
    int left = 0;  // from the pen position to the bitmap's left column
    int top = 0;   // from the baseline up to the bitmap's top row
    int width = 0;
    int rows = 0;
    std::vector<BYTE> ink;  // width x rows, 1 where the glyph is drawn
};

struct FontMetrics {
    int height = 0;  // ascent + descent
    int ascent = 0;
    int descent = 0;
    int internalLeading = 0;
    int externalLeading = 0;
    int averageWidth = 0;
    int maxWidth = 0;
};

class FontFace {
public:
    virtual ~FontFace() = default;
    virtual const FontMetrics& Metrics() const = 0;
    virtual const Glyph& GlyphFor(BYTE character) = 0;
    // The glyph of a Unicode code point; a Windows-1252 character's own.
    virtual const Glyph& GlyphForCode(char32_t code) = 0;

    // The width of a Windows-1252 text, or of code points: the sum of the
    // advances.
    int TextWidth(std::string_view text);
    int TextWidth(std::u32string_view text);
};

// The face for a font description, made once and kept. When no font file is
// installed, a face with plausible metrics and empty glyphs (the error that
// names the package is printed once).
FontFace& FaceFor(const FontSpec& desc);

// The description of a CreateFont request.
FontSpec SpecForRequest(int height, int weight, bool underline, BYTE pitchAndFamily, const char* faceName);

}  // namespace platform::gdi
