// DrawText: formatted text in a rectangle.
#include <cstring>

#include "gdi/drawing.h"
#include "gdi/text_draw.h"
#include "gdi/text_layout.h"

using namespace platform::gdi;

namespace {

// DT_CENTER wins when DT_RIGHT is set as well. A 40 pixel line between 10 and 110 starts at (120 -
// 40) / 2 = 40; a line wider than the rectangle starts left of it.
int LineLeft(const RECT& rect, int width, UINT format) {
    if (format & DT_CENTER) return (rect.left + rect.right - width) / 2;
    if (format & DT_RIGHT) return rect.right - width;
    return rect.left;
}

// Vertical placement applies to single lines only.
int FirstLineTop(const RECT& rect, int height, UINT format) {
    if (!(format & DT_SINGLELINE)) return rect.top;
    if (format & DT_VCENTER) return (rect.top + rect.bottom - height) / 2;
    if (format & DT_BOTTOM) return rect.bottom - height;
    return rect.top;
}

// Left and top stay as the caller set them; without lines the rectangle becomes empty.
void Measure(const std::vector<TextLine>& lines, int lineHeight, RECT* rect) {
    int widest = 0;
    for (const TextLine& line : lines) widest = std::max(widest, line.width);
    rect->right = INT16(rect->left + widest);
    rect->bottom = INT16(rect->top + lineHeight * int(lines.size()));
}

void Draw(Drawing& d, FontFace& face, const std::vector<TextLine>& lines, const RECT& rect, UINT format) {
    const int lineHeight = face.Metrics().height;
    const Box limit = d.target.ToDevice(rect.left, rect.top, rect.right, rect.bottom);
    const Box* clip = (format & DT_NOCLIP) ? nullptr : &limit;
    TextStyle style = StyleOf(*d.dc, d.Format());
    int top = FirstLineTop(rect, lineHeight * int(lines.size()), format);
    for (const TextLine& line : lines) {
        // One style serves all lines, so the underlined character must be set anew for each.
        style.underlinedCharacter = line.underlinedCharacter;
        // LineLeft and top are in the DC's coordinates; adding the origin makes them surface
        // positions.
        DrawTextLine(d.target, face, LineLeft(rect, line.width, format) + d.target.originX, top + d.target.originY,
                     line.text, style, clip);
        top += lineHeight;
    }
}

}  // namespace

INT16 DrawText(HDC hdc, LPCSTR text, INT16 length, RECT* rect, UINT format) {
    Drawing d(hdc);
    if (!d || !rect || !text) return 0;
    // A negative length means the text ends at its zero byte; otherwise the length is taken as
    // given.
    const std::size_t size = length < 0 ? std::strlen(text) : std::size_t(length);
    FontFace& face = FaceOf(*d.dc);
    const std::vector<TextLine> lines = LayOutText(face, {text, size}, format, rect->right - rect->left);
    const int lineHeight = face.Metrics().height;
    // Measuring changes the caller's rectangle and draws no text.
    if (format & DT_CALCRECT) {
        Measure(lines, lineHeight, rect);
    } else {
        Draw(d, face, lines, *rect, format);
    }
    // The height of the text, not its bottom edge: three lines of 16 pixels return 48, wherever
    // the rectangle lies.
    return INT16(lineHeight * int(lines.size()));
}
