// Drawing DIBs beyond 16-bit painting coordinates: in tiles that land where
// the whole picture would.
#include "dib_draw.h"

#include <cstring>
#include <vector>

#include "dib.h"
#include "engine_fixture.h"
#include "platform/window.h"

namespace engine_test {
namespace {

using testing_support::Rgb;

// A 24-bit packed DIB whose pixel (x, y), y = 0 at the top, has colour(x, y).
template <class Colour>
std::vector<BYTE> MakeDib(std::uint32_t width, std::uint32_t height, Colour colour) {
    // 24 bits per pixel and no colour table, so the pixels directly follow the header.
    quillom::DibLayout layout = quillom::MakeDibLayout(width, height, 24, 0);
    std::vector<BYTE> block(layout.blockBytes);
    quillom::WriteDibHeader(block.data(), layout);
    for (std::uint32_t y = 0; y < height; ++y) {
        // The rows are stored bottom row first. In a DIB 4 rows high, the top row y = 0 goes to
        // stored row 3 and y = 3 to stored row 0.
        BYTE* row = block.data() + layout.bitsOffset + (height - 1 - y) * layout.rowStride;
        for (std::uint32_t x = 0; x < width; ++x) {
            Rgb c = colour(x, y);
            // A 24-bit DIB keeps blue first. Padding bytes at the end of a row keep the zero the
            // vector gave them.
            row[3 * x] = c.blue, row[3 * x + 1] = c.green, row[3 * x + 2] = c.red;
        }
    }
    return block;
}

class DibDrawTest : public EngineDepthTest {
protected:
    Rgb At(int x, int y) { return FromXrgb(ScreenXrgb(x, y)); }
};

TEST_P(DibDrawTest, AWideDibIsDrawnInPiecesOfRows) {
    Start(GetParam());
    // 40000 columns do not fit a signed 16-bit coordinate, which ends at 32767, so no single call
    // can name the whole width. The colour changes at column 30000, which lands at 10 + 30000 *
    // 400 / 40000 = 310 on the screen. The probes at 305 and 320 lie on either side of it.
    std::vector<BYTE> dib = MakeDib(40000, 4, [](std::uint32_t x, std::uint32_t) {
        return x < 30000 ? Rgb{250, 0, 0} : Rgb{0, 0, 250};
    });
    HDC dc = GetDC(window_);
    quillom::DrawWholeDib(dc, dib.data(), quillom::kDibHeaderBytes, {10, 20, 400, 8});
    ReleaseDC(window_, dc);
    EXPECT_EQ(8u, calls().size()) << "each of 4 rows in 2 pieces";
    EXPECT_TRUE(Near({250, 0, 0}, At(10, 20), 8)) << Describe(At(10, 20));
    EXPECT_TRUE(Near({250, 0, 0}, At(305, 27), 8)) << Describe(At(305, 27));
    EXPECT_TRUE(Near({0, 0, 250}, At(320, 20), 8)) << Describe(At(320, 20));
    EXPECT_TRUE(Near({0, 0, 250}, At(409, 27), 8)) << Describe(At(409, 27));
    // The picture covers columns 10 to 409 and rows 20 to 27, so these two probes are the first
    // column and the first row outside it.
    EXPECT_EQ(0u, ScreenXrgb(410, 20));
    EXPECT_EQ(0u, ScreenXrgb(10, 28));
}

TEST_P(DibDrawTest, ATallDibIsDrawnInBandsOfWholeRows) {
    Start(GetParam());
    // The colour changes at row 10000 of 40000, which is row 100 of the 400 shown. The probes at
    // 98 and 101 would notice a band drawn in the wrong place.
    std::vector<BYTE> dib = MakeDib(3, 40000, [](std::uint32_t, std::uint32_t y) {
        return y < 10000 ? Rgb{0, 250, 0} : Rgb{250, 250, 250};
    });
    HDC dc = GetDC(window_);
    quillom::DrawDibRows(dc, dib.data(), quillom::kDibHeaderBytes, 0, 40000, {5, 0, 6, 400});
    ReleaseDC(window_, dc);
    // 40000 rows make two bands of 16384 and a last one of 7232.
    EXPECT_EQ(3u, calls().size()) << "bands of 16384 rows";
    EXPECT_TRUE(Near({0, 250, 0}, At(5, 0), 8)) << Describe(At(5, 0));
    EXPECT_TRUE(Near({0, 250, 0}, At(10, 98), 8)) << Describe(At(10, 98));
    EXPECT_TRUE(Near({250, 250, 250}, At(5, 101), 8)) << Describe(At(5, 101));
    EXPECT_TRUE(Near({250, 250, 250}, At(10, 399), 8)) << Describe(At(10, 399));
    EXPECT_EQ(0u, ScreenXrgb(5, 400));
}

// 30 rows shown 100 high: bands of 26 and 4 rows would end at row 87 + 14 =
// 101, one row below the picture, where no trail erase ever reaches.
TEST_P(DibDrawTest, TheLastBandStopsAtThePicturesBottomEdge) {
    Start(GetParam());
    std::vector<BYTE> dib = MakeDib(3, 30, [](std::uint32_t, std::uint32_t) { return Rgb{250, 250, 250}; });
    HDC dc = GetDC(window_);
    quillom::ShownRect shown{5, 10, 10, 100};
    quillom::DrawDibRows(dc, dib.data(), quillom::kDibHeaderBytes, 0, 26, shown);
    // The second call carries on at row 26 with the same shown rectangle, as a load does that
    // draws its bands while they arrive.
    quillom::DrawDibRows(dc, dib.data(), quillom::kDibHeaderBytes, 26, 4, shown);
    ReleaseDC(window_, dc);
    ASSERT_EQ(2u, calls().size());
    // The first band ends at 26 * 100 / 30 = 86.7, rounded to 87. The second begins there and gets
    // the 100 - 87 = 13 rows that are left.
    EXPECT_EQ(10 + 87, calls()[1].y);
    EXPECT_EQ(13, calls()[1].height);
    EXPECT_TRUE(Near({250, 250, 250}, At(5, 109), 8)) << Describe(At(5, 109));
    EXPECT_EQ(0u, ScreenXrgb(5, 110));
}

INSTANTIATE_TEST_SUITE_P(BothScreens, DibDrawTest, ::testing::Values(8, 24), DepthName);

}  // namespace
}  // namespace engine_test
