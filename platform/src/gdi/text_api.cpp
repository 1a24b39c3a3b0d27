// TextOut, text extents and metrics, and fonts.
#include <cstring>
#include <optional>
#include <string_view>

#include "core/code_page.h"
#include "gdi/clip.h"
#include "gdi/drawing.h"
#include "gdi/font_face.h"
#include "gdi/text_draw.h"

using namespace platform::gdi;

namespace {

// TA_CENTER contains the bit of TA_RIGHT, and TA_BASELINE that of TA_BOTTOM, so the masked value
// must be compared as a whole; a test of the single bit would take centred text for right-aligned.
constexpr UINT kHorizontalMask = TA_CENTER;  // TA_LEFT 0, TA_RIGHT 2, TA_CENTER 6
constexpr UINT kVerticalMask = TA_BASELINE;  // TA_TOP 0, TA_BOTTOM 8, TA_BASELINE 24

// The length alone bounds the text and no terminator is looked for. A null pointer or a length of
// zero or less gives empty text.
std::string_view TextOf(LPCSTR text, INT16 length) {
    if (!text || length <= 0) return {};
    return {text, std::size_t(length)};
}

// The left edge of the text's box for a reference x and the alignment.
int BoxLeft(int x, int width, UINT align) {
    // For x = 100 and a width of 31, right alignment gives 69 and centring 85, as the half is
    // rounded down to 15.
    switch (align & kHorizontalMask) {
        case TA_RIGHT:
            return x - width;
        case TA_CENTER:
            return x - width / 2;
        default:
            return x;
    }
}

int BoxTop(int y, const FontMetrics& m, UINT align) {
    // For y = 50, a height of 16 and an ascent of 13, TA_BOTTOM puts the top at 34 and TA_BASELINE
    // at 37.
    switch (align & kVerticalMask) {
        case TA_BOTTOM:
            return y - m.height;
        case TA_BASELINE:
            return y - m.ascent;
        default:
            return y;
    }
}

// With TA_UPDATECP the text starts at the current position and moves it past
// the text (left aligned) or before it (right aligned); centred text leaves it.
void AdvancePosition(POINT& position, int width, UINT align) {
    // Only x moves. A position at 100 and a text 31 wide lead to 131 when left-aligned and 69 when
    // right-aligned.
    const UINT horizontal = align & kHorizontalMask;
    if (horizontal == TA_LEFT) position.x = INT16(position.x + width);
    if (horizontal == TA_RIGHT) position.x = INT16(position.x - width);
}

// TextOut for a text of either kind: Windows-1252 bytes or code points.
template <class Character>
BOOL DrawTextAt(HDC hdc, INT16 x, INT16 y, std::basic_string_view<Character> s) {
    Drawing d(hdc);
    if (!d) return FALSE;
    FontFace& face = FaceOf(*d.dc);
    const UINT align = d.dc->attributes.textAlign;
    // A reference into the DC, so that AdvancePosition changes the position the next call will
    // start from.
    POINT& position = d.dc->attributes.position;
    const bool useCurrent = (align & TA_UPDATECP) != 0;
    // With TA_UPDATECP the x and y arguments are ignored.
    const int refX = useCurrent ? position.x : x;
    const int refY = useCurrent ? position.y : y;
    const int width = face.TextWidth(s);
    // The origin is added only to the drawing coordinates; the current position stays relative to
    // the DC, or each call would add the origin again.
    const int left = BoxLeft(refX, width, align) + d.target.originX;
    const int top = BoxTop(refY, face.Metrics(), align) + d.target.originY;
    // Empty text draws nothing but still succeeds, and its width leaves the position where it was.
    if (!s.empty()) DrawTextLine(d.target, face, left, top, s, StyleOf(*d.dc, d.Format()));
    if (useCurrent) AdvancePosition(position, width, align);
    return TRUE;
}

// The length counts units of the input, not code points, so callers must measure and draw by the
// returned string's own size.
std::u32string CodePointsOf(LPCWSTR text, INT16 length) {
    if (!text || length <= 0) return {};
    return platform::CodePointsOfUtf16({text, std::size_t(length)});
}

// ExtTextOut for a text of either kind.
template <class Character>
BOOL ExtTextAt(HDC hdc, INT16 x, INT16 y, UINT options, const RECT* rect, std::basic_string_view<Character> s) {
    Drawing d(hdc);
    if (!d) return FALSE;
    FontFace& face = FaceOf(*d.dc);
    TextStyle style = StyleOf(*d.dc, d.Format());
    // Stays empty without a rectangle, and then both rectangle options have no effect. A rectangle
    // given without either option changes nothing either.
    std::optional<Box> limit;
    if (rect) limit = d.target.ToDevice(rect->left, rect->top, rect->right, rect->bottom);
    if (limit && (options & ETO_OPAQUE)) {
        // Comes before the text so that the glyphs land on top, and runs for empty text too, which
        // makes an opaque call with no characters a plain rectangle fill.
        FillClipped(d.target, *limit, d.Pixel(d.dc->attributes.backgroundColour));
        // The rectangle has already supplied the background, so the text line is drawn without one
        // of its own. `style` is a local copy and the DC keeps its settings.
        style.background.reset();
    }
    const UINT align = d.dc->attributes.textAlign;
    const int left = BoxLeft(x, face.TextWidth(s), align) + d.target.originX;
    const int top = BoxTop(y, face.Metrics(), align) + d.target.originY;
    // Points into `limit`, which lives until the drawing call below has returned.
    const Box* clip = limit && (options & ETO_CLIPPED) ? &*limit : nullptr;
    if (!s.empty()) DrawTextLine(d.target, face, left, top, s, style, clip);
    return TRUE;
}

}  // namespace

BOOL TextOut(HDC hdc, INT16 x, INT16 y, LPCSTR text, INT16 length) {
    return DrawTextAt(hdc, x, y, TextOf(text, length));
}

BOOL TextOutW(HDC hdc, INT16 x, INT16 y, LPCWSTR text, INT16 length) {
    // The string needs a name here: the view passed on does not own the characters and must not
    // outlive them.
    const std::u32string codes = CodePointsOf(text, length);
    return DrawTextAt(hdc, x, y, std::u32string_view(codes));
}

BOOL ExtTextOut(HDC hdc, INT16 x, INT16 y, UINT options, const RECT* rect, LPCSTR text, UINT length, const INT16*) {
    return ExtTextAt(hdc, x, y, options, rect, TextOf(text, INT16(length)));
}

BOOL ExtTextOutW(HDC hdc, INT16 x, INT16 y, UINT options, const RECT* rect, LPCWSTR text, UINT length, const INT16*) {
    const std::u32string codes = CodePointsOf(text, INT16(length));
    return ExtTextAt(hdc, x, y, options, rect, std::u32string_view(codes));
}

// The width goes in the low word and the height in the high word: 100 by 16 returns 16 * 65536 +
// 100 = 1048676. Empty text still reports the font's height, while 0 as a whole means the DC was
// not found.
DWORD GetTextExtent(HDC hdc, LPCSTR text, INT16 length) {
    DeviceContext* dc = FindDC(hdc);
    if (!dc) return 0;
    FontFace& face = FaceOf(*dc);
    return MAKELONG(WORD(face.TextWidth(TextOf(text, length))), WORD(face.Metrics().height));
}

BOOL GetTextExtentPointW(HDC hdc, LPCWSTR text, INT16 length, SIZE* size) {
    DeviceContext* dc = FindDC(hdc);
    if (!dc || !size) return FALSE;
    FontFace& face = FaceOf(*dc);
    // The temporary string lives until the end of this full expression, so the view is valid
    // throughout the measuring.
    size->cx = INT16(face.TextWidth(std::u32string_view(CodePointsOf(text, length))));
    size->cy = INT16(face.Metrics().height);
    return TRUE;
}

// Reports the metrics of the font the DC currently holds, each narrowed to 16 bits. An unknown DC
// or a null pointer returns FALSE with nothing written.
BOOL GetTextMetrics(HDC hdc, TEXTMETRIC* metrics) {
    DeviceContext* dc = FindDC(hdc);
    if (!dc || !metrics) return FALSE;
    const FontMetrics& m = FaceOf(*dc).Metrics();
    metrics->tmHeight = INT16(m.height);
    metrics->tmAscent = INT16(m.ascent);
    metrics->tmDescent = INT16(m.descent);
    metrics->tmInternalLeading = INT16(m.internalLeading);
    metrics->tmExternalLeading = INT16(m.externalLeading);
    metrics->tmAveCharWidth = INT16(m.averageWidth);
    metrics->tmMaxCharWidth = INT16(m.maxWidth);
    return TRUE;
}

HFONT CreateFont(INT16 height, INT16, INT16, INT16, INT16 weight, BYTE, BYTE underline, BYTE, BYTE, BYTE, BYTE, BYTE,
                 BYTE pitchAndFamily, LPCSTR faceName) {
    auto font = std::make_unique<Font>();
    // The request is resolved to a font description here, without a DC; of the arguments only
    // height, weight, underline, pitch and family, and the face name take part. Any non-zero
    // underline counts as set.
    font->desc = SpecForRequest(height, weight, underline != 0, pitchAndFamily, faceName);
    // Ownership of the object moves into Register, and the caller holds only the handle.
    return HFONT(Register(std::move(font)));
}
