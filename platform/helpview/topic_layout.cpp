/*
 * Turns a topic's blocks into positioned pieces of text. LayOutTopic takes the blocks from top to
 * bottom, splits each into words with WordsOf and feeds them to a LineFiller, which appends to the
 * shared piece list and returns where the next block may start. Widths and heights come from the
 * TextMeasure, so the result holds only for the fonts and width it was made with.
 */
#include "topic_layout.h"

#include <algorithm>

namespace platform::helpview {
namespace {

// One word with the blank that follows it, in the style of its run.
struct Word {
    std::string text;
    bool blankAfter = false;
    TextStyle style = TextStyle::Body;
    std::string link;
};

// A blank is stored on the word before it, even when that word came from an earlier run, so "See
// the " followed by a link keeps its gap. Several blanks count as one, and blanks that open the
// block are dropped.
std::vector<Word> WordsOf(const Block& block) {
    std::vector<Word> words;
    for (const Run& run : block.runs) {
        TextStyle style = !run.link.empty()                  ? TextStyle::Link
                          : block.kind == BlockKind::Heading ? TextStyle::Heading
                                                             : TextStyle::Body;
        std::size_t at = 0;
        while (at < run.text.size()) {
            if (run.text[at] == ' ') {
                if (!words.empty()) words.back().blankAfter = true;
                ++at;
                continue;
            }
            std::size_t end = std::min(run.text.find(' ', at), run.text.size());
            words.push_back({run.text.substr(at, end - at), false, style, run.link});
            at = end;
        }
    }
    return words;
}

// Lays words into lines from `left` to `right`, starting at `top`.
class LineFiller {
public:
    LineFiller(TopicLayout& layout, TextMeasure& measure, int left, int right, int top)
        : layout_(layout), measure_(measure), left_(left), right_(right), top_(top), x_(left) {}

    // Moves to a new line if the word does not fit after the last one, then cuts it only if a
    // whole line is too short. With 10 pixels a character and a 50 pixel line, "abcdefg" is placed
    // as "abcde" and "fg". At least one character is placed on each pass, so the loop ends even
    // when the line is narrower than that.
    void Add(const Word& word) {
        std::string_view rest = word.text;
        while (!rest.empty()) {
            if (Start() + measure_.Width(word.style, rest) > right_ && x_ > left_) NewLine();
            std::size_t fits = rest.size();
            while (fits > 1 && Start() + measure_.Width(word.style, rest.substr(0, fits)) > right_) --fits;
            Place(word, rest.substr(0, fits));
            rest.remove_prefix(fits);
            if (!rest.empty()) NewLine();
        }
        // Set only after the whole word, so the parts of a cut word get no blank between them.
        blankPending_ = word.blankAfter;
    }

    // The top of the line below the last one.
    int Finish() {
        // A block without words has placed nothing and takes no height.
        if (lineHeight_ > 0) NewLine();
        return top_;
    }

private:
    // Where the next piece starts: after the blank that separates it.
    int Start() { return x_ + (blankPending_ && x_ > left_ ? measure_.Width(TextStyle::Body, " ") : 0); }

    // A piece that continues the last one in the same style takes the blank
    // between them into its text; a new piece starts after it.
    void Place(const Word& word, std::string_view text) {
        std::vector<Piece>& pieces = layout_.pieces;
        // The test of lineHeight_ keeps the first word off the bullet mark, which has the same
        // top, style and empty link but was not placed by this filler; joining them would lose the
        // indent.
        bool joins = lineHeight_ > 0 && !pieces.empty() && pieces.back().y == top_ &&
                     pieces.back().style == word.style && pieces.back().link == word.link;
        if (joins) {
            Piece& last = pieces.back();
            if (blankPending_) last.text += ' ';
            last.text += text;
            // The joined text is measured as a whole, since the widths of its parts need not add
            // up to it.
            last.width = measure_.Width(word.style, last.text);
        } else {
            pieces.push_back({Start(), top_, measure_.Width(word.style, text), measure_.LineHeight(word.style),
                              word.style, std::string(text), word.link});
        }
        x_ = pieces.back().x + pieces.back().width;
        blankPending_ = false;
        lineHeight_ = std::max(lineHeight_, measure_.LineHeight(word.style));
    }

    // Gives the line's pieces the line's height and moves below it.
    void NewLine() {
        int lineTop = top_;
        int height = std::max(lineHeight_, measure_.LineHeight(TextStyle::Body));
        // Walking back by the line's top also reaches the bullet mark. Equal heights make a link
        // clickable over the full height of its line.
        for (auto it = layout_.pieces.rbegin(); it != layout_.pieces.rend() && it->y == lineTop; ++it) {
            it->height = height;
        }
        top_ += height;
        x_ = left_;
        lineHeight_ = 0;
        blankPending_ = false;
    }

    TopicLayout& layout_;
    TextMeasure& measure_;
    int left_;
    int right_;
    int top_;
    int x_;
    int lineHeight_ = 0;
    bool blankPending_ = false;
};

}  // namespace

const Piece* TopicLayout::LinkAt(int x, int y) const {
    for (const Piece& piece : pieces) {
        if (piece.link.empty()) continue;
        if (x >= piece.x && x < piece.x + piece.width && y >= piece.y && y < piece.y + piece.height) return &piece;
    }
    return nullptr;
}

TopicLayout LayOutTopic(const Topic& topic, int width, TextMeasure& measure) {
    TopicLayout layout;
    int lineHeight = measure.LineHeight(TextStyle::Body);
    int top = 0;
    for (std::size_t i = 0; i < topic.blocks.size(); ++i) {
        const Block& block = topic.blocks[i];
        // With a body line of 13 pixels, a heading gets 13 above it and another block gets 6; the
        // first block gets none.
        if (i > 0) top += block.kind == BlockKind::Heading ? lineHeight : lineHeight / 2;
        int left = 0;
        if (block.kind == BlockKind::Bullet) {
            layout.pieces.push_back({0, top, measure.Width(TextStyle::Body, std::string(1, kBulletMark)), lineHeight,
                                     TextStyle::Body, std::string(1, kBulletMark), ""});
            left = kBulletIndent;
        }
        // The right edge stays at least one pixel past the left, even if the width is zero or
        // negative.
        LineFiller filler(layout, measure, left, std::max(width, left + 1), top);
        for (const Word& word : WordsOf(block)) filler.Add(word);
        top = filler.Finish();
    }
    layout.height = top;
    return layout;
}

}  // namespace platform::helpview
