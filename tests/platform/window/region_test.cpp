// Regions as rectangle lists: the pieces never overlap and cover exactly
// what was added, minus what was cut.
#include "window/region.h"

#include <gtest/gtest.h>

namespace {

using platform::wm::Region;

// Adds up the pieces one by one, so an area covered twice counts twice. The sum equals the covered
// area only while Overlaps is false.
long Area(const Region& region) {
    long area = 0;
    for (const RECT& r : region) area += long(r.right - r.left) * (r.bottom - r.top);
    return area;
}

// Pieces that merely share an edge have an empty intersection and do not count as overlapping.
bool Overlaps(const Region& region) {
    for (std::size_t i = 0; i < region.size(); ++i)
        for (std::size_t j = i + 1; j < region.size(); ++j)
            if (!platform::wm::IsEmpty(platform::wm::IntersectRects(region[i], region[j]))) return true;
    return false;
}

TEST(RegionTest, AddingKeepsPiecesApartAndCountsOverlapOnce) {
    Region region;
    platform::wm::AddRect(region, {0, 0, 10, 10});
    platform::wm::AddRect(region, {5, 5, 15, 15});
    platform::wm::AddRect(region, {0, 0, 10, 10});
    platform::wm::AddRect(region, {20, 20, 20, 30});  // empty
    EXPECT_FALSE(Overlaps(region));
    // The two squares share the 5 by 5 corner from (5,5) to (10,10). The repeated square and the
    // one of zero width add nothing, which leaves 175.
    EXPECT_EQ(100 + 100 - 25, Area(region));
    platform::wm::AddRect(region, {-5, -5, 20, 20});
    EXPECT_EQ(1u, region.size()) << "a rectangle holding all pieces replaces them";
}

TEST(RegionTest, CuttingAHoleLeavesTheRing) {
    Region ring = platform::wm::SubtractRect({{0, 0, 30, 30}}, {10, 10, 20, 20});
    EXPECT_FALSE(Overlaps(ring));
    EXPECT_EQ(900 - 100, Area(ring));
    EXPECT_EQ(0, Area(platform::wm::IntersectRegion(ring, {10, 10, 20, 20})));
}

TEST(RegionTest, ManySmallPiecesBecomeTheirBounds) {
    Region region;
    // The strips are 2 wide with gaps of 1, so no two touch. The last one, for i = 199, runs from
    // 597 to 599, which gives the right bound below.
    for (INT16 i = 0; i < 200; ++i) platform::wm::AddRect(region, {INT16(i * 3), 0, INT16(i * 3 + 2), 2});
    EXPECT_LE(region.size(), 65u);
    RECT bounds = platform::wm::Bounds(region);
    EXPECT_EQ(0, bounds.left);
    EXPECT_EQ(599, bounds.right);
}

}  // namespace
