/*
 * Creates the viewer's fonts and does the measuring and drawing of text with them. Layout and
 * painting both choose a font through ForStyle, so a piece is drawn with the font it was measured
 * in.
 */
#include "viewer_fonts.h"

namespace platform::helpview {
namespace {

// A negative height asks for the size of the characters themselves, without the internal leading.
constexpr INT16 kBodyPixels = -13;  // 10 points at 96 pixels an inch
constexpr INT16 kTitlePixels = -16;
constexpr INT16 kNormal = 400;
constexpr INT16 kBold = 700;

HFONT Make(INT16 pixels, INT16 weight, bool underline) {
    return CreateFont(pixels, 0, 0, 0, weight, 0, underline ? 1 : 0, 0, 0, 0, 0, 0, 0, "MS Sans Serif");
}

}  // namespace

ViewerFonts::ViewerFonts()
    : body_(Make(kBodyPixels, kNormal, false)),
      link_(Make(kBodyPixels, kNormal, true)),
      heading_(Make(kBodyPixels, kBold, false)),
      title_(Make(kTitlePixels, kBold, false)) {}

ViewerFonts::~ViewerFonts() {
    // A font must not be selected in a device context when it is deleted, which is why the
    // functions below put the old font back.
    for (HFONT font : {body_, link_, heading_, title_}) DeleteObject(font);
}

HFONT ViewerFonts::ForStyle(TextStyle style) const {
    switch (style) {
        case TextStyle::Link:
            return link_;
        case TextStyle::Heading:
            return heading_;
        case TextStyle::Body:
            break;
    }
    return body_;
}

int GdiMeasure::Width(TextStyle style, std::string_view text) {
    HGDIOBJ old = SelectObject(dc_, fonts_.ForStyle(style));
    DWORD extent = GetTextExtent(dc_, text.data(), INT16(text.size()));
    SelectObject(dc_, old);
    // The extent packs the width in the low word and the height in the high word.
    return LOWORD(extent);
}

int GdiMeasure::LineHeight(TextStyle style) {
    HGDIOBJ old = SelectObject(dc_, fonts_.ForStyle(style));
    TEXTMETRIC metrics;
    GetTextMetrics(dc_, &metrics);
    SelectObject(dc_, old);
    // External leading is not part of tmHeight, so it is added to keep lines apart.
    return metrics.tmHeight + metrics.tmExternalLeading;
}

void PaintText(HDC dc, HFONT font, COLORREF colour, int x, int y, std::string_view text) {
    HGDIOBJ old = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, colour);
    SetTextAlign(dc, TA_LEFT | TA_TOP);
    TextOut(dc, INT16(x), INT16(y), text.data(), INT16(text.size()));
    SelectObject(dc, old);
}

}  // namespace platform::helpview
