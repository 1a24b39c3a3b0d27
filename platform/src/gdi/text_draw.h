// Drawing one line of text on a target: the opaque box, the glyphs' ink and
// underlines, clipped once per call.
#pragma once

#include <optional>
#include <string_view>

#include "gdi/dc.h"
#include "gdi/font_face.h"

namespace platform::gdi {

struct TextStyle {
    DevicePixel ink = 0;
    std::optional<DevicePixel> background;  // set: fill the text's box first
    bool underline = false;                 // the whole line
    int underlinedCharacter = -1;           // one character (a & prefix), -1 none
};

// The line's cell box has its top-left corner at (left, top) in device
// coordinates. `limit`, when given, clips further (DrawText's rectangle).
void DrawTextLine(const DrawTarget& target, FontFace& face, int left, int top, std::string_view text,
                  const TextStyle& style, const Box* limit = nullptr);
// The same for code points (wide text).
void DrawTextLine(const DrawTarget& target, FontFace& face, int left, int top, std::u32string_view text,
                  const TextStyle& style, const Box* limit = nullptr);

// The style a DC's attributes give: its text colour, and its background
// colour when the background mode is OPAQUE.
TextStyle StyleOf(const DeviceContext& dc, PixelFormat format);

// The face of the DC's font (the system font when it has none).
FontFace& FaceOf(const DeviceContext& dc);
bool UnderlinedFont(const DeviceContext& dc);

}  // namespace platform::gdi
