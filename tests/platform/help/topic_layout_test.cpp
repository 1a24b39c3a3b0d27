// Topics laid out on a grid measure (every character 6 pixels wide, lines 10
// high), so each case reads as character columns.
#include "topic_layout.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::helpview::BlockKind;
using platform::helpview::LayOutTopic;
using platform::helpview::Piece;
using platform::helpview::TextMeasure;
using platform::helpview::TextStyle;
using platform::helpview::Topic;
using platform::helpview::TopicLayout;

constexpr int kColumn = 6;
constexpr int kLine = 10;

class GridMeasure final : public TextMeasure {
public:
    int Width(TextStyle, std::string_view text) override { return int(text.size()) * kColumn; }
    int LineHeight(TextStyle) override { return kLine; }
};

Topic Parsed(const std::string& body) {
    Topic topic;
    std::string error;
    EXPECT_TRUE(platform::helpview::ParseTopic("title: T\n\n" + body, "t", &topic, &error)) << error;
    return topic;
}

// The pieces as "column,line:text" (links "column,line:[text>target]").
std::string Describe(const TopicLayout& layout) {
    std::string out;
    for (const Piece& p : layout.pieces) {
        std::string text = p.link.empty() ? p.text : "[" + p.text + ">" + p.link + "]";
        std::string place = std::to_string(p.x / kColumn) + "," + std::to_string(p.y / kLine) + ":";
        out += (out.empty() ? "" : " ") + place + text;
        if (p.y % kLine != 0) out += "(y " + std::to_string(p.y) + ")";
    }
    return out;
}

TEST(TopicLayoutTest, WordsWrapAtBlanksAndPiecesJoinWithinALine) {
    struct Case {
        const char* body;
        int columns;
        const char* pieces;
    };
    const Case cases[] = {
        {"one two three", 20, "0,0:one two three"},
        {"one two three", 8, "0,0:one two 0,1:three"},
        {"one two three", 7, "0,0:one two 0,1:three"},
        {"one two three", 6, "0,0:one 0,1:two 0,2:three"},
        // A word wider than the line breaks where it must.
        {"abcdefghij", 4, "0,0:abcd 0,1:efgh 0,2:ij"},
        // A link is a piece of its own, without the blanks around it.
        {"see [the setup](setup) now", 40, "0,0:see 4,0:[the setup>setup] 14,0:now"},
        {"see [the setup](setup) now", 8, "0,0:see 4,0:[the>setup] 0,1:[setup>setup] 0,2:now"},
        {"a[b](x)c", 10, "0,0:a 1,0:[b>x] 2,0:c"},
    };
    for (const Case& c : cases) {
        GridMeasure measure;
        EXPECT_EQ(c.pieces, Describe(LayOutTopic(Parsed(c.body), c.columns * kColumn, measure)))
            << c.body << " in " << c.columns;
    }
}

TEST(TopicLayoutTest, BlocksStandApartAndBulletsIndent) {
    GridMeasure measure;
    TopicLayout layout = LayOutTopic(Parsed("First.\n\n== Head\n- an item that wraps"), 15 * kColumn, measure);
    // Half a line between blocks, a whole one above a heading; the bullet's
    // text starts at the indent and its second line does too.
    EXPECT_EQ("0,0:First. 0,2:Head 0,3:\x95(y 35) 2,3:an item that(y 35) 2,4:wraps(y 45)", Describe(layout));
    EXPECT_EQ(55, layout.height);
    EXPECT_EQ(TextStyle::Heading, layout.pieces[1].style);
}

TEST(TopicLayoutTest, LinksAreFoundWhereTheyAreDrawn) {
    GridMeasure measure;
    TopicLayout layout = LayOutTopic(Parsed("go [there](target) or not"), 60 * kColumn, measure);
    const Piece* link = layout.LinkAt(3 * kColumn, 5);
    ASSERT_NE(nullptr, link);
    EXPECT_EQ("target", link->link);
    EXPECT_NE(nullptr, layout.LinkAt(8 * kColumn - 1, kLine - 1));
    EXPECT_EQ(nullptr, layout.LinkAt(2 * kColumn, 5));      // the blank before it
    EXPECT_EQ(nullptr, layout.LinkAt(8 * kColumn, 5));      // the blank after it
    EXPECT_EQ(nullptr, layout.LinkAt(3 * kColumn, kLine));  // below its line
}

}  // namespace
