// The viewer's fonts, one per text style and one for titles, and the
// measure that lays topics out with them.
#pragma once

#include "platform/gdi.h"
#include "topic_layout.h"

namespace platform::helpview {

inline constexpr COLORREF kLinkColour = RGB(0, 128, 0);
inline constexpr COLORREF kTextColour = RGB(0, 0, 0);

class ViewerFonts {
public:
    ViewerFonts();
    ~ViewerFonts();
    ViewerFonts(const ViewerFonts&) = delete;
    ViewerFonts& operator=(const ViewerFonts&) = delete;

    HFONT ForStyle(TextStyle style) const;
    HFONT Title() const { return title_; }

private:
    HFONT body_;
    HFONT link_;
    HFONT heading_;
    HFONT title_;
};

// Measures with the fonts on a device context (the caller's to release).
class GdiMeasure final : public TextMeasure {
public:
    GdiMeasure(HDC dc, const ViewerFonts& fonts) : dc_(dc), fonts_(fonts) {}
    int Width(TextStyle style, std::string_view text) override;
    int LineHeight(TextStyle style) override;

private:
    HDC dc_;
    const ViewerFonts& fonts_;
};

// Draws `text` in `font` and `colour` at (x, y), without a background.
void PaintText(HDC dc, HFONT font, COLORREF colour, int x, int y, std::string_view text);

}  // namespace platform::helpview
