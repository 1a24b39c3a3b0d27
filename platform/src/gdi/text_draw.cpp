/*
 * Paints one line of text by turning each character into a glyph and placing it from a pen that
 * starts at the left edge and moves by the glyph's advance. Both DrawTextLine overloads end in the
 * DrawLine template, which works out the clip boxes once and passes them to the fill and ink
 * helpers. The background goes down before the glyphs, since a later fill would erase them.
 * StyleOf and FaceOf turn a device context's attributes into the style and face that such a call
 * needs.
 */
#include "gdi/text_draw.h"

#include "gdi/device_colour.h"
#include "gdi/stock.h"

namespace platform::gdi {
namespace {

// The target's clip boxes, narrowed by `limit`.
std::vector<Box> ClipBoxes(const DrawTarget& target, const Box* limit) {
    std::vector<Box> boxes;
    for (const Box& clip : target.clip) {
        const Box box = limit ? Intersect(clip, *limit) : clip;
        // Empty boxes are dropped, so an empty result means nothing can show; DrawLine relies on
        // that to stop early.
        if (!box.Empty()) boxes.push_back(box);
    }
    return boxes;
}

void FillBoxes(Surface& surface, const std::vector<Box>& clip, const Box& box, DevicePixel pixel) {
    for (const Box& c : clip) surface.Fill(Intersect(c, box), pixel);
}

void DrawInk(Surface& surface, const std::vector<Box>& clip, const Glyph& glyph, int x, int y, DevicePixel ink) {
    const Box glyphBox{x, y, x + glyph.width, y + glyph.rows};
    for (const Box& c : clip) {
        const Box part = Intersect(c, glyphBox);
        for (int py = part.top; py < part.bottom; ++py) {
            // The ink holds one byte per pixel, row after row, nonzero where the glyph is set.
            // `part` lies within the glyph's box, so py - y and px - x stay within the array.
            const BYTE* row = glyph.ink.data() + std::size_t(py - y) * std::size_t(glyph.width);
            for (int px = part.left; px < part.right; ++px) {
                if (row[px - x]) surface.Put(px, py, ink);
            }
        }
    }
}

// Where char is signed, byte 0xE9 would arrive as -23; the cast makes it 233.
const Glyph& GlyphOf(FontFace& face, char c) { return face.GlyphFor(BYTE(c)); }
const Glyph& GlyphOf(FontFace& face, char32_t c) { return face.GlyphForCode(c); }

template <class Character>
void DrawLine(const DrawTarget& target, FontFace& face, int left, int top, std::basic_string_view<Character> text,
              const TextStyle& style, const Box* limit) {
    const std::vector<Box> clip = ClipBoxes(target, limit);
    const FontMetrics& m = face.Metrics();
    const int width = face.TextWidth(text);
    const Box line{left, top, left + width, top + m.height};
    // The touched box is cut by `limit` but not by the target's clip, and is reported before the
    // early return, so a wholly clipped line still counts.
    target.Touch(limit ? Intersect(line, *limit) : line);
    if (clip.empty()) return;
    Surface& surface = *target.surface;
    if (style.background) FillBoxes(surface, clip, line, *style.background);
    const int baseline = top + m.ascent;
    // With top 10 and ascent 12 the baseline is row 22; a descent of 3 puts the underline on row
    // 23, a descent of 1 on row 22.
    const int underlineY = m.descent >= 2 ? baseline + 1 : baseline;
    int pen = left;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const Glyph& glyph = GlyphOf(face, text[i]);
        DrawInk(surface, clip, glyph, pen + glyph.left, baseline - glyph.top, style.ink);
        // The default of -1 matches no index. The mark spans the character's advance, not just its
        // ink.
        if (int(i) == style.underlinedCharacter) {
            FillBoxes(surface, clip, {pen, underlineY, pen + glyph.advance, underlineY + 1}, style.ink);
        }
        pen += glyph.advance;
    }
    if (style.underline) FillBoxes(surface, clip, {left, underlineY, left + width, underlineY + 1}, style.ink);
}

}  // namespace

void DrawTextLine(const DrawTarget& target, FontFace& face, int left, int top, std::string_view text,
                  const TextStyle& style, const Box* limit) {
    DrawLine(target, face, left, top, text, style, limit);
}

void DrawTextLine(const DrawTarget& target, FontFace& face, int left, int top, std::u32string_view text,
                  const TextStyle& style, const Box* limit) {
    DrawLine(target, face, left, top, text, style, limit);
}

TextStyle StyleOf(const DeviceContext& dc, PixelFormat format) {
    TextStyle style;
    style.ink = PixelForColour(dc, format, dc.attributes.textColour);
    // In another mode the background stays unset, and DrawLine leaves the pixels between the
    // strokes as they were.
    if (dc.attributes.backgroundMode == OPAQUE) {
        style.background = PixelForColour(dc, format, dc.attributes.backgroundColour);
    }
    style.underline = UnderlinedFont(dc);
    return style;
}

FontFace& FaceOf(const DeviceContext& dc) {
    const Font* font = Find<Font>(dc.attributes.font);
    return FaceFor(font ? font->desc : SystemFontSpec());
}

bool UnderlinedFont(const DeviceContext& dc) {
    const Font* font = Find<Font>(dc.attributes.font);
    // A DC without a font counts as not underlined; the system font's own description is not
    // consulted.
    return font && font->desc.underline;
}

}  // namespace platform::gdi
