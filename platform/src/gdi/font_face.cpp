/*
 * Turns font requests into faces that measure text and supply one-bit glyphs. SpecForRequest
 * reduces a request to a FontSpec, and FaceFor looks that up in a process-wide map, making the
 * face on first use. MakeFace opens the file FontFileFor names with FreeType, or falls back to a
 * face with blank glyphs, so callers get a usable face either way. A FreeTypeFace fixes its size
 * and metrics while it is constructed and renders further glyphs when they are first asked for.
 */
#include "gdi/font_face.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include <strings.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <tuple>

#include "core/code_page.h"
#include "gdi/font_files.h"

namespace platform::gdi {
namespace {

// Started once, on first use; a failed start is remembered as null, which MakeFace checks.
FT_Library Library() {
    static FT_Library library = [] {
        FT_Library made = nullptr;
        if (FT_Init_FreeType(&made) != 0) made = nullptr;
        return made;
    }();
    return library;
}

// FreeType measures in 64ths of a pixel. Adding 63 before the shift rounds up: 13.25 pixels are
// 848, and (848 + 63) >> 6 is 14.
int CeilPixels(FT_Pos value26_6) { return int((value26_6 + 63) >> 6); }

class FreeTypeFace : public FontFace {
public:
    // Takes over the FT_Face and releases it in the destructor. The size has to be set before
    // ReadMetrics, which reads the scaled metrics and renders glyphs at that size.
    FreeTypeFace(FT_Face face, const FontSpec& desc, bool synthesizeBold)
        : face_(face), synthesizeBold_(synthesizeBold) {
        SetSize(desc.height);
        ReadMetrics();
    }
    ~FreeTypeFace() override { FT_Done_Face(face_); }

    const FontMetrics& Metrics() const override { return metrics_; }

    // The loaded flag is kept apart from the glyph because an empty glyph is a valid result; a
    // character that fails to render is not tried again. The reference stays good as long as the
    // face.
    const Glyph& GlyphFor(BYTE character) override {
        if (!loaded_[character]) {
            glyphs_[character] = Render(UnicodeOf1252(character));
            loaded_[character] = true;
        }
        return glyphs_[character];
    }

    const Glyph& GlyphForCode(char32_t code) override {
        // Characters of the code page share GlyphFor's cache, so both ways of asking yield the
        // same glyph.
        if (std::optional<char> ansi = Windows1252Of(code)) return GlyphFor(BYTE(*ansi));
        auto found = others_.find(code);
        if (found == others_.end()) found = others_.emplace(code, Render(code)).first;
        // References to unordered_map elements survive later insertions, so glyphs handed out
        // earlier stay valid.
        return found->second;
    }

private:
    // Changes the face's current size as a side effect; SetSize sets the final one after its
    // trials. Descenders are negative in FreeType, hence the minus.
    int CellAt(int pixels) {
        FT_Set_Pixel_Sizes(face_, 0, FT_UInt(pixels));
        const FT_Size_Metrics& m = face_->size->metrics;
        return CeilPixels(m.ascender) + CeilPixels(-m.descender);
    }

    // A positive height is the cell (ascent + descent), a negative one the em.
    void SetSize(int height) {
        if (height < 0) {
            em_ = -height;
        } else {
            // Starts with the em as large as the cell and shrinks it until the cell fits. With an
            // ascent of 0.9 em and a descent of 0.2 em, a cell of 16 tries 16 (15 + 4 = 19), 15
            // (14 + 3 = 17) and settles on 14 (13 + 3 = 16).
            em_ = height;
            while (em_ > 1 && CellAt(em_) > height) --em_;
            cell_ = height;
        }
        // Needed after the trials as well: the loop can end at 1 without having tried it. FreeType
        // also needs a size of at least 1.
        FT_Set_Pixel_Sizes(face_, 0, FT_UInt(std::max(1, em_)));
    }

    void ReadMetrics() {
        const FT_Size_Metrics& m = face_->size->metrics;
        metrics_.ascent = CeilPixels(m.ascender);
        metrics_.descent = CeilPixels(-m.descender);
        // A cell height asked for is the height, the face fitting inside it.
        if (cell_ > metrics_.ascent + metrics_.descent) metrics_.descent = cell_ - metrics_.ascent;
        // Computed after the descent has been stretched, so a cell larger than the face's own adds
        // its spare rows below the baseline.
        metrics_.height = metrics_.ascent + metrics_.descent;
        metrics_.internalLeading = std::max(0, metrics_.height - em_);
        metrics_.externalLeading = std::max(0, CeilPixels(m.height) - metrics_.height);
        // The advance of 'x' serves as the average width.
        metrics_.averageWidth = GlyphFor('x').advance;
        // Renders every character from 0x20 to 0xFF, so making a face is the costly step and later
        // calls for these find them cached.
        for (int c = 0x20; c < 0x100; ++c) metrics_.maxWidth = std::max(metrics_.maxWidth, GlyphFor(BYTE(c)).advance);
    }

    // On failure the glyph comes back empty with advance 0, taking no room in the text. A code the
    // font lacks has index 0, the font's own missing-character glyph.
    Glyph Render(char32_t code) {
        Glyph glyph;
        const FT_UInt index = FT_Get_Char_Index(face_, code);
        // Loads the outline without rasterizing it, so that it can still be emboldened before
        // FT_Render_Glyph makes the bitmap.
        if (FT_Load_Glyph(face_, index, FT_LOAD_TARGET_MONO) != 0) return glyph;
        if (synthesizeBold_) FT_GlyphSlot_Embolden(face_->glyph);
        if (FT_Render_Glyph(face_->glyph, FT_RENDER_MODE_MONO) != 0) return glyph;
        const FT_GlyphSlot slot = face_->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        // Rounds to the nearest pixel: 6.5 pixels are 416, and (416 + 32) >> 6 is 7.
        glyph.advance = int((slot->advance.x + 32) >> 6);
        glyph.left = slot->bitmap_left;
        glyph.top = slot->bitmap_top;
        glyph.width = int(bitmap.width);
        glyph.rows = int(bitmap.rows);
        glyph.ink.resize(std::size_t(glyph.width) * std::size_t(glyph.rows));
        for (int y = 0; y < glyph.rows; ++y) {
            // Rows are pitch bytes apart, which may be more than the width needs.
            const unsigned char* row = bitmap.buffer + std::ptrdiff_t(y) * bitmap.pitch;
            for (int x = 0; x < glyph.width; ++x) {
                // Eight pixels to a byte, leftmost in the highest bit: x 10 is in byte 1, shifted
                // down by 5.
                glyph.ink[std::size_t(y * glyph.width + x)] = (row[x >> 3] >> (7 - (x & 7))) & 1;
            }
        }
        return glyph;
    }

    FT_Face face_;
    bool synthesizeBold_;
    int em_ = 0;
    int cell_ = 0;  // the cell height asked for, 0 when the em was
    FontMetrics metrics_;
    std::array<Glyph, 256> glyphs_{};
    std::array<bool, 256> loaded_{};
    std::unordered_map<char32_t, Glyph> others_;
};

// Stands in when no font is installed: the text takes room but shows nothing.
class BlankFace : public FontFace {
public:
    explicit BlankFace(const FontSpec& desc) {
        // An em height is enlarged by a fifth to make a cell: -10 gives height 12, ascent 9,
        // descent 3 and an average width of 6.
        const int height = desc.height < 0 ? -desc.height * 6 / 5 : std::max(1, desc.height);
        metrics_.height = height;
        metrics_.ascent = height * 4 / 5;
        metrics_.descent = height - metrics_.ascent;
        metrics_.averageWidth = std::max(1, height / 2);
        metrics_.maxWidth = height;
        blank_.advance = metrics_.averageWidth;
    }
    const FontMetrics& Metrics() const override { return metrics_; }
    const Glyph& GlyphFor(BYTE) override { return blank_; }
    const Glyph& GlyphForCode(char32_t) override { return blank_; }

private:
    FontMetrics metrics_;
    Glyph blank_;
};

void ReportMissingFonts() {
    static bool reported = false;
    if (reported) return;
    reported = true;
    std::fprintf(stderr, "platform: no font file found; install the Debian package %s\n", kFontPackages);
}

std::unique_ptr<FontFace> MakeFace(const FontSpec& desc) {
    bool synthesizeBold = false;
    const std::string path = FontFileFor(desc.family, desc.bold, &synthesizeBold);
    FT_Face face = nullptr;
    // A missing file, a failed library and an unreadable font all end in the blank face.
    if (path.empty() || !Library() || FT_New_Face(Library(), path.c_str(), 0, &face) != 0) {
        ReportMissingFonts();
        return std::make_unique<BlankFace>(desc);
    }
    return std::make_unique<FreeTypeFace>(face, desc, synthesizeBold);
}

// Underline is not compared, so specs that differ only there share a face.
struct SpecLess {
    bool operator()(const FontSpec& a, const FontSpec& b) const {
        return std::tie(a.family, a.height, a.bold) < std::tie(b.family, b.height, b.bold);
    }
};

bool NameIs(const char* name, std::initializer_list<const char*> candidates) {
    for (const char* c : candidates) {
        if (strcasecmp(name, c) == 0) return true;
    }
    return false;
}

constexpr BYTE kFixedPitch = 0x01;
constexpr BYTE kFamilyMask = 0xF0;
constexpr BYTE kFamilyRoman = 0x10;
constexpr BYTE kFamilyModern = 0x30;

// A name that is given decides alone, and an unlisted one means Sans even if the pitch bits say
// fixed. Those bits count only when the name is null or empty.
FontFamily FamilyFor(BYTE pitchAndFamily, const char* faceName) {
    if (faceName && *faceName) {
        if (NameIs(faceName, {"Courier", "Courier New", "Fixedsys", "Terminal", "System Fixed"})) {
            return FontFamily::Mono;
        }
        if (NameIs(faceName, {"Times New Roman", "Tms Rmn", "Times", "MS Serif", "Roman"})) {
            return FontFamily::Serif;
        }
        return FontFamily::Sans;
    }
    if ((pitchAndFamily & 0x03) == kFixedPitch || (pitchAndFamily & kFamilyMask) == kFamilyModern) {
        return FontFamily::Mono;
    }
    return (pitchAndFamily & kFamilyMask) == kFamilyRoman ? FontFamily::Serif : FontFamily::Sans;
}

}  // namespace

int FontFace::TextWidth(std::string_view text) {
    int width = 0;
    for (char c : text) width += GlyphFor(BYTE(c)).advance;
    return width;
}

int FontFace::TextWidth(std::u32string_view text) {
    int width = 0;
    for (char32_t c : text) width += GlyphForCode(c).advance;
    return width;
}

// Entries are never removed and map nodes do not move, so the reference remains valid while the
// map exists.
FontFace& FaceFor(const FontSpec& desc) {
    static std::map<FontSpec, std::unique_ptr<FontFace>, SpecLess> faces;
    FontSpec key = desc;
    key.underline = false;  // drawn by the text code, not by the face
    auto& face = faces[key];
    if (!face) face = MakeFace(key);
    return *face;
}

FontSpec SpecForRequest(int height, int weight, bool underline, BYTE pitchAndFamily, const char* faceName) {
    constexpr int kBold = 700;
    constexpr int kDefaultHeight = 16;
    FontSpec desc;
    desc.family = FamilyFor(pitchAndFamily, faceName);
    desc.height = height == 0 ? kDefaultHeight : std::clamp(height, -512, 512);
    // The classic dialog faces are bitmap faces whose letters are narrower
    // than the free face's at the same character height: one pixel less
    // gives the same cell (13 pixels at 8 points) and letters no wider
    // (6 pixels a character on average), so dialog texts fit as they did.
    if (desc.height < -1 && faceName && NameIs(faceName, {"MS Sans Serif", "Helv"})) desc.height += 1;
    // Weight 700 and up is bold and 600 is not; "System" is bold at any weight.
    desc.bold = weight >= kBold || (faceName && strcasecmp(faceName, "System") == 0);
    desc.underline = underline;
    return desc;
}

}  // namespace platform::gdi
