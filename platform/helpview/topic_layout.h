// A topic's body laid out for a width: words wrapped into lines, each line a
// row of pieces in one style, links with the rectangles a click finds them by.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "help_book.h"

namespace platform::helpview {

enum class TextStyle { Body, Link, Heading };

// How wide a text is and how tall a line is, in each style (the viewer
// measures with its fonts, tests with a fixed grid).
class TextMeasure {
public:
    virtual int Width(TextStyle style, std::string_view text) = 0;
    virtual int LineHeight(TextStyle style) = 0;

protected:
    ~TextMeasure() = default;
};

struct Piece {
    int x = 0;
    int y = 0;  // the top of its line
    int width = 0;
    int height = 0;
    TextStyle style = TextStyle::Body;
    std::string text;
    std::string link;  // the target of a link piece
};

struct TopicLayout {
    std::vector<Piece> pieces;
    int height = 0;  // from the first line's top to below the last one

    // The link at a point of the layout, or nullptr.
    const Piece* LinkAt(int x, int y) const;
};

// The character that marks a bullet item, and the indent of its text.
inline constexpr char kBulletMark = '\x95';
inline constexpr int kBulletIndent = 16;

// Lays out `topic`'s blocks within `width` pixels: words break at blanks, a
// word wider than a line breaks where it must; blocks are apart by half a
// line, and a heading has a whole line above it.
TopicLayout LayOutTopic(const Topic& topic, int width, TextMeasure& measure);

}  // namespace platform::helpview
