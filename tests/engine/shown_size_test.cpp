// The shown size of a picture in the box, and the size check of a pass.
#include "shown_size.h"

#include <gtest/gtest.h>

namespace {

using quillom::ComputeShownSize;
using quillom::ShownSize;
using quillom::TooLargeForShownSize;

struct ShownCase {
    WORD width, height;
    INT16 xMax, yMax;
    bool stretch;
    INT16 shownWidth, shownHeight;
};

TEST(ShownSizeTest, Table) {
    const ShownCase cases[] = {
        {100, 100, 640, 480, false, 100, 100},
        // Whole-number quotients: qy = 4 < qx = 6.
        {100, 100, 640, 480, true, 480, 480},
        // Equal real ratios: the height governs.
        {1600, 1200, 640, 480, false, 640, 480},
        {1600, 1200, 640, 480, true, 640, 480},
        // qy = qx = 2: the width governs and the picture comes out taller.
        {300, 230, 640, 480, true, 640, 490},
        {640, 480, 640, 480, false, 640, 480},
        {5640, 3172, 1920, 1080, false, 1920, 1079},
        // A picture thinner than a pixel at the shown scale keeps one pixel.
        {1, 20000, 640, 480, false, 1, 480},
        {20000, 1, 640, 480, false, 640, 1},
        // Sizes stay 16-bit.
        {1, 2, 32767, 32767, true, 16383, 32767},
        {2, 1, 32767, 32767, true, 32767, 16383},
    };
    for (const ShownCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + (c.stretch ? " stretched" : ""));
        ShownSize shown = ComputeShownSize(c.width, c.height, c.xMax, c.yMax, c.stretch);
        EXPECT_EQ(c.shownWidth, shown.width);
        EXPECT_EQ(c.shownHeight, shown.height);
    }
}

struct SkipCase {
    ShownSize shown;
    WORD width, height;
    INT16 scale;
    bool skips;
};

TEST(SizeCheckTest, Table) {
    const SkipCase cases[] = {
        {{640, 480}, 1600, 1200, 1, true},
        {{640, 480}, 1600, 1200, 2, false},
        {{640, 480}, 6400, 4800, 4, true},
        // One dimension at half the scaled size is enough to decode.
        {{800, 1}, 1600, 1200, 1, false},
        {{1, 600}, 1600, 1200, 1, false},
        // Pictures wider than 32 767 pixels are measured in 32 bits.
        {{640, 1}, 40000, 100, 1, true},
        {{640, 480}, 65500, 65500, 2, true},
    };
    for (const SkipCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " at 1/" + std::to_string(c.scale));
        EXPECT_EQ(c.skips, TooLargeForShownSize(c.shown, c.width, c.height, c.scale));
    }
}

}  // namespace
