// The screen of this process as a picture, and text drawn by the platform's
// GDI as a picture, so that a test can find where a text stands in a
// snapshot (of this process or of another program of the platform, whose
// fonts are the same).
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "picture.h"
#include "platform/gdi.h"

namespace testing_support {

// What the screen shows now; what it shows of a window's client area.
Picture ScreenPicture();
Picture ClientPicture(HWND window);

// A font as CreateFont makes it: `pixels` < 0 is the character height.
struct TextFont {
    const char* face = "MS Sans Serif";
    INT16 pixels = -13;
    bool bold = false;
    bool underline = false;
};

// `text` in `font` and `ink` on `paper`, its whole text cell (the width of
// its advance, the font's height).
// Wide text is drawn with TextOutW.
Picture TextPicture(const std::string& text, const TextFont& font, COLORREF ink, COLORREF paper);
Picture TextPicture(std::u16string_view text, const TextFont& font, COLORREF ink, COLORREF paper);

// Where that text cell stands in `picture`.
std::optional<Offset> FindText(const Picture& picture, const std::string& text, const TextFont& font, COLORREF ink,
                               COLORREF paper);
std::optional<Offset> FindText(const Picture& picture, std::u16string_view text, const TextFont& font, COLORREF ink,
                               COLORREF paper);

// Whether a picture of a control's client area shows `text` black on white,
// its cell `left` pixels from the left edge, and no other black.
::testing::AssertionResult ShowsTextAlone(const Picture& picture, std::u16string_view text, const TextFont& font,
                                          int left);

}  // namespace testing_support
