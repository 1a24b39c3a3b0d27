// FillRect: right and bottom edges excluded, clipped to the bitmap and to a
// window DC's clip rectangles, with the DC's origin.
#include <gtest/gtest.h>

#include "gdi_fixture.h"

namespace gdi_test {
namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);

// Half-open test: the left and top edges belong to the rectangle, the right and bottom ones do
// not. An empty or inverted rectangle therefore holds no point, which is how {0, 0, 0, 0} below
// stands for a bitmap left all white.
bool Inside(const RECT& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

struct FillCase {
    const char* name;
    RECT rect;
    RECT expected;  // what turns red on a 16 x 16 bitmap
};

class FillRectTest : public BothDepths {};

TEST_P(FillRectTest, CoversLeftToRightMinusOneAndTopToBottomMinusOne) {
    const FillCase cases[] = {
        {"inside", {2, 3, 7, 9}, {2, 3, 7, 9}},
        {"one pixel", {5, 5, 6, 6}, {5, 5, 6, 6}},
        {"empty width", {4, 4, 4, 10}, {0, 0, 0, 0}},
        {"inverted", {9, 9, 4, 4}, {0, 0, 0, 0}},
        {"over the left and top edges", {-5, -3, 3, 2}, {0, 0, 3, 2}},
        {"over the right and bottom edges", {12, 13, 40, 30}, {12, 13, 16, 16}},
        {"wholly outside", {20, 0, 30, 16}, {0, 0, 0, 0}},
        {"whole bitmap and more", {-100, -100, 100, 100}, {0, 0, 16, 16}},
    };
    MemoryDC dc(16, 16);
    HBRUSH white = HBRUSH(GetStockObject(WHITE_BRUSH));
    HBRUSH red = CreateSolidBrush(kRed);
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a white bitmap; without this the red of the case before would
        // count as spill.
        const RECT all{0, 0, 16, 16};
        ASSERT_NE(0, FillRect(dc, &all, white));
        ASSERT_NE(0, FillRect(dc, &c.rect, red));
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                ASSERT_EQ(Inside(c.expected, x, y) ? kRed : kWhite, GetPixel(dc, INT16(x), INT16(y)))
                    << "at " << x << "," << y;
            }
        }
    }
    // Succeeds only if FillRect has not left the brush selected in the DC, since a selected object
    // cannot be deleted.
    EXPECT_TRUE(DeleteObject(red));
}

TEST_P(FillRectTest, ClipsToWindowClipAndHonoursOrigin) {
    // Two visible pieces of a window whose client area starts at (100, 50).
    const std::vector<RECT> clip = {{100, 50, 140, 70}, {150, 60, 170, 100}};
    const POINT origin{100, 50};
    {
        // Blackens the whole screen first, so that a pixel outside the clip or the fill has a
        // known colour to keep.
        ScreenDC black({{0, 0, kScreenWidth, kScreenHeight}});
        const RECT all{0, 0, kScreenWidth, kScreenHeight};
        FillRect(black, &all, HBRUSH(GetStockObject(BLACK_BRUSH)));
    }
    ScreenDC dc(clip, origin);
    HBRUSH red = CreateSolidBrush(kRed);
    const RECT rect{-10, -10, 65, 40};  // client coordinates: screen (90, 40) to (165, 90)
    ASSERT_NE(0, FillRect(dc, &rect, red));
    const RECT onScreen{90, 40, 165, 90};
    // Scans a margin around the fill to catch spill. (145, 65) lies in the gap between the pieces,
    // and (168, 65) lies in the second piece but past the fill's right edge of 165; both must stay
    // black.
    for (int y = 30; y < 110; ++y) {
        for (int x = 80; x < 180; ++x) {
            const bool visible = Inside(clip[0], x, y) || Inside(clip[1], x, y);
            const COLORREF expected = visible && Inside(onScreen, x, y) ? kRed : RGB(0, 0, 0);
            ASSERT_EQ(expected, platform::ScreenPixel(x, y)) << DescribePixel(x, y);
        }
    }
    DeleteObject(red);
}

TEST_P(FillRectTest, HollowBrushAndBadHandlesDrawNothing) {
    MemoryDC dc(4, 4);
    const RECT all{0, 0, 4, 4};
    FillRect(dc, &all, HBRUSH(GetStockObject(WHITE_BRUSH)));
    // The null brush is a valid brush that paints nothing, so the call reports success, while a
    // null brush handle, rectangle or DC gives 0. The white pixel at the end shows that none of
    // the four calls drew there.
    EXPECT_NE(0, FillRect(dc, &all, HBRUSH(GetStockObject(NULL_BRUSH))));
    EXPECT_EQ(0, FillRect(dc, &all, HBRUSH()));
    EXPECT_EQ(0, FillRect(dc, nullptr, HBRUSH(GetStockObject(BLACK_BRUSH))));
    EXPECT_EQ(0, FillRect(HDC(), &all, HBRUSH(GetStockObject(BLACK_BRUSH))));
    EXPECT_EQ(kWhite, GetPixel(dc, 1, 1));
}

GDI_BOTH_DEPTHS(FillRectTest);

}  // namespace
}  // namespace gdi_test
