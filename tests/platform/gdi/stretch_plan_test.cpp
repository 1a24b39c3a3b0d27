// The sampling plan of StretchDIBits against NearestSource for every column
// and row, across calls that keep the column map and calls that change it.
#include "gdi/stretch_plan.h"

#include <gtest/gtest.h>

namespace {

using platform::gdi::Box;
using platform::gdi::DibView;
using platform::gdi::NearestSource;
using platform::gdi::PlanStretch;
using platform::gdi::StretchPlan;
using platform::gdi::StretchRequest;

// Turns one set of sizes into a stretch request and a DIB view, and checks the resulting plan
// entry by entry against NearestSource. Columns are planned as byte offsets and rows as row
// numbers. The tests cover scaling both ways, sources reaching outside the DIB, and a sequence of
// calls whose order matters because a column map may be carried from one call to the next.
struct Case {
    int destWidth, destHeight, srcX, srcY, srcWidth, srcHeight, dibWidth, dibHeight, bytesPerPixel;
    bool bottomUp;
};

void ExpectMatchesReference(const Case& c) {
    SCOPED_TRACE(testing::Message() << "dest " << c.destWidth << "x" << c.destHeight << " src " << c.srcX << ","
                                    << c.srcY << " " << c.srcWidth << "x" << c.srcHeight << " dib " << c.dibWidth << "x"
                                    << c.dibHeight << " step " << c.bytesPerPixel);
    StretchRequest request;
    // The corner is away from the origin, so a plan that used absolute positions instead of
    // offsets within the rectangle would fail.
    request.dest = Box{5, 7, 5 + c.destWidth, 7 + c.destHeight};
    request.srcX = c.srcX;
    request.srcY = c.srcY;
    request.srcWidth = c.srcWidth;
    request.srcHeight = c.srcHeight;
    DibView dib;
    dib.width = c.dibWidth;
    dib.height = c.dibHeight;
    dib.bottomUp = c.bottomUp;
    const StretchPlan plan = PlanStretch(request, dib, c.bytesPerPixel);
    ASSERT_TRUE(plan.columns);
    ASSERT_EQ(plan.columns->size(), std::size_t(c.destWidth));
    // These starting values stay if no column falls inside the DIB, which makes the expected range
    // empty.
    int first = c.destWidth, end = 0;
    for (int i = 0; i < c.destWidth; ++i) {
        const int x = c.srcX + NearestSource(i, c.destWidth, c.srcWidth);
        const bool inside = x >= 0 && x < c.dibWidth;
        // Outside columns hold 0, which is also the offset of DIB column 0, so only firstColumn
        // and endColumn tell the two apart.
        ASSERT_EQ((*plan.columns)[std::size_t(i)], inside ? x * c.bytesPerPixel : 0) << "column " << i;
        if (inside && i < first) first = i;
        if (inside) end = i + 1;
    }
    EXPECT_EQ(plan.firstColumn, first);
    EXPECT_EQ(plan.endColumn, end);
    EXPECT_EQ(plan.oneToOne, c.destWidth == c.srcWidth);
    ASSERT_EQ(plan.rows.size(), std::size_t(c.destHeight));
    for (int j = 0; j < c.destHeight; ++j) {
        const int v = NearestSource(j, c.destHeight, c.srcHeight);
        // Bottom-up DIBs store the lowest row first, so the band's top row is the last one: srcY 0
        // and srcHeight 26 give row 25 for v = 0. Rows outside the DIB are marked -1, as 0 is a
        // real row.
        const int y = c.bottomUp ? c.srcY + c.srcHeight - 1 - v : c.srcY + v;
        ASSERT_EQ(plan.rows[std::size_t(j)], y >= 0 && y < c.dibHeight ? y : -1) << "row " << j;
    }
}

TEST(StretchPlan, EveryColumnAndRowIsTheNearestSource) {
    for (int dest : {1, 2, 3, 7, 17, 64, 241}) {
        for (int src : {1, 2, 5, 16, 63, 240, 1000}) {
            // Width and height scale in opposite directions: with 7 and 240, 240 columns shrink to
            // 7 while 7 rows grow to 240.
            ExpectMatchesReference({dest, src, 0, 0, src, dest, src, dest, 3, true});
            ExpectMatchesReference({dest, dest, 0, 0, src, src, src, src, 1, false});
        }
    }
}

TEST(StretchPlan, SourcesOutsideTheDibAreMarked) {
    // Here x is v - 10, so only v from 10 to 24 lies inside the 15 columns; y is 14 - v, so the
    // top three source rows are marked -1.
    ExpectMatchesReference({50, 40, -10, -5, 30, 20, 15, 12, 4, true});
    ExpectMatchesReference({50, 40, 8, 6, 30, 20, 15, 12, 3, false});
}

// Bands of one picture reuse the column map; any change of what it depends
// on gives a new one.
TEST(StretchPlan, AKeptColumnMapIsRebuiltWhenItsInputsChange) {
    const Case band{1728, 18, 0, 0, 2560, 26, 2560, 1600, 3, true};
    ExpectMatchesReference(band);
    ExpectMatchesReference(band);
    // Each variation starts again from `band` and changes one input of the column map. A stale map
    // would show: another destWidth changes its size, srcX 3 moves the offsets by 9 bytes, and 4
    // bytes per pixel moves column 10 from 30 to 40.
    Case c = band;
    c.destWidth = 1727;
    ExpectMatchesReference(c);
    c = band;
    c.srcX = 3;
    ExpectMatchesReference(c);
    c = band;
    c.srcWidth = 2000;
    ExpectMatchesReference(c);
    c = band;
    c.dibWidth = 1000;
    ExpectMatchesReference(c);
    c = band;
    c.bytesPerPixel = 4;
    ExpectMatchesReference(c);
    // Going back to the first band must not return the map of the 4-byte case just before.
    ExpectMatchesReference(band);
}

}  // namespace
