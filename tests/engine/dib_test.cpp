// The packed DIB: its layout, its colour tables, its block and its palette.
#include "dib.h"

#include <set>

#include "engine_fixture.h"
#include "engine_state.h"
#include "platform/memory.h"

namespace engine_test {
namespace {

using quillom::engine;
using testing_support::JpegColour;
using testing_support::JpegSpec;
using testing_support::Rgb;

// One picture size and the layout expected for it. The stride is the row's bytes rounded up to a
// multiple of 4, and bitsOffset is the 40 header bytes plus 4 for each colour.
struct LayoutCase {
    std::uint32_t width, height;
    WORD bitCount, colours;
    std::uint64_t stride, sizeImage;
    WORD bitsOffset;
    std::uint64_t blockBytes;
};

// For 5 x 3 at 8 bits with 256 colours, a row of 5 bytes is padded to 8, three rows take 24, the
// pixels start at 40 + 4 * 256 = 1064 and the block has 1088 bytes. The last case needs 64-bit
// arithmetic: 196500 * 65500 does not fit in 32 bits.
TEST(DibLayoutTest, Table) {
    const LayoutCase cases[] = {
        {640, 480, 24, 0, 1920, 921600, 40, 921640},
        {5, 3, 8, 256, 8, 24, 1064, 1088},
        {1, 1, 24, 0, 4, 4, 40, 44},
        {10, 10, 8, 200, 12, 120, 840, 960},
        // Rows of more than 32 767 bytes and blocks of more than 4 GB.
        {10922, 2, 24, 0, 32768, 65536, 40, 65576},
        {65500, 65500, 24, 0, 196500, 12870750000ULL, 40, 12870750040ULL},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + "x" + std::to_string(c.bitCount));
        quillom::DibLayout layout = quillom::MakeDibLayout(c.width, c.height, c.bitCount, c.colours);
        EXPECT_EQ(c.stride, layout.rowStride);
        EXPECT_EQ(c.sizeImage, layout.sizeImage);
        EXPECT_EQ(c.bitsOffset, layout.bitsOffset);
        EXPECT_EQ(c.blockBytes, layout.blockBytes);
    }
}

class DibTest : public EngineTest {};
class DibDepthTest : public EngineDepthTest {};

// Four flat quarters: what quantisation keeps as four clear colours.
Rgb Quarters(int x, int y) {
    static const Rgb colours[4] = {{255, 0, 0}, {0, 200, 0}, {0, 0, 255}, {255, 255, 255}};
    // Column and row each give one bit of the index. Pixel (40, 10) gives 1 + 0, which is green,
    // and (40, 30) gives 1 + 2, which is white.
    return colours[(x >= 32 ? 1 : 0) + (y >= 24 ? 2 : 0)];
}

TEST_F(DibTest, ATrueColourPictureHasTheExactBlockAndTheDecodersRows) {
    Start(24);
    JpegSpec desc;
    desc.width = 640;
    desc.height = 480;
    std::string path = WriteJpeg("a.jpg", desc);
    ASSERT_EQ(1, Load(path));
    // The view locks the block the engine holds at this moment, so it is made after the load.
    DibView dib;
    const BITMAPINFOHEADER& h = dib.header();
    EXPECT_EQ(40u, h.biSize);
    EXPECT_EQ(640, h.biWidth);
    EXPECT_EQ(480, h.biHeight);
    EXPECT_EQ(1, h.biPlanes);
    EXPECT_EQ(24, h.biBitCount);
    EXPECT_EQ(0u, h.biCompression);
    EXPECT_EQ(921600u, h.biSizeImage);
    EXPECT_EQ(11808, h.biXPelsPerMeter);
    EXPECT_EQ(11808, h.biYPelsPerMeter);
    EXPECT_EQ(0u, h.biClrUsed);
    EXPECT_EQ(0u, h.biClrImportant);
    EXPECT_EQ(40, engine.picture.bitsOffset);
    EXPECT_EQ(921640u, dib.blockBytes());
    EXPECT_EQ(testing_support::ReferenceDecode(testing_support::ReadFile(path), 1).rows, dib.rowsTopFirst());
    // Without a colour table there is nothing to build a palette from, and the stock palette comes
    // back. A stock object needs no DeleteObject, unlike the palettes in the tests below.
    EXPECT_EQ(HPALETTE(GetStockObject(DEFAULT_PALETTE)), quillom::PaletteFromDib(dib.block()));
}

TEST_P(DibDepthTest, AGrayscalePictureGetsTheRampOnEitherScreen) {
    Start(GetParam());
    JpegSpec desc;
    desc.colour = JpegColour::Gray;
    // A width that is not a multiple of 4 brings the padding into play: rows of 5 bytes take 8,
    // and 48 rows make the 384 bytes expected below.
    desc.width = 5;
    std::string path = WriteJpeg("gray.jpg", desc);
    ASSERT_EQ(1, Load(path));
    DibView dib;
    EXPECT_EQ(8, dib.header().biBitCount);
    EXPECT_EQ(256u, dib.header().biClrUsed);
    EXPECT_EQ(1064, engine.picture.bitsOffset);
    EXPECT_EQ(8u * 48, dib.header().biSizeImage);
    // Entry i is grey level i, so an index is also its own brightness. The comparison of indexes
    // with the plain decode further down rests on this.
    for (int i = 0; i < 256; ++i) {
        ASSERT_EQ((Rgb{BYTE(i), BYTE(i), BYTE(i)}), dib.entry(i)) << "entry " << i;
    }
    // The library's 256-level quantiser, dithering included, keeps every
    // gray within a step or two of the plain decode.
    std::string reference = testing_support::ReferenceDecode(testing_support::ReadFile(path), 1).rows;
    std::string indexes = dib.rowsTopFirst();
    ASSERT_EQ(reference.size(), indexes.size());
    for (std::size_t i = 0; i < reference.size(); ++i) {
        ASSERT_LE(std::abs(BYTE(reference[i]) - BYTE(indexes[i])), 2) << "pixel " << i;
    }

    HPALETTE palette = quillom::PaletteFromDib(dib.block());
    PALETTEENTRY entries[256];
    ASSERT_EQ(256, GetPaletteEntries(palette, 0, 256, entries));
    EXPECT_EQ(0, entries[0].peRed);
    EXPECT_EQ(255, entries[255].peBlue);
    EXPECT_EQ(77, entries[77].peGreen);
    DeleteObject(palette);
}

TEST_F(DibTest, AQuantisedPicturesTableIsBlueGreenRedLikeItsPixels) {
    Start(8);
    JpegSpec desc;
    desc.pixel = Quarters;
    ASSERT_EQ(1, Load(WriteJpeg("quarters.jpg", desc)));
    DibView dib;
    const BITMAPINFOHEADER& h = dib.header();
    EXPECT_EQ(8, h.biBitCount);
    ASSERT_GT(h.biClrUsed, 0u);
    EXPECT_LE(h.biClrUsed, 256u);
    // The quantiser decides how many colours it uses, so the pixels' offset is worked out from the
    // count in the header and not from a fixed 256.
    EXPECT_EQ(40 + 4 * h.biClrUsed, engine.picture.bitsOffset);
    EXPECT_EQ(engine.picture.bitsOffset + h.biSizeImage, dib.blockBytes());
    // The middle of each 32 x 24 quarter, well away from the borders where JPEG compression blends
    // neighbouring colours.
    const struct { int x, y; } centres[] = {{16, 12}, {48, 12}, {16, 36}, {48, 36}};
    for (auto [x, y] : centres) {
        EXPECT_TRUE(Near(Quarters(x, y), dib.pixel(x, y), 24))
            << "at " << x << "," << y << ": " << Describe(dib.pixel(x, y));
    }

    HPALETTE palette = quillom::PaletteFromDib(dib.block());
    std::vector<PALETTEENTRY> entries(h.biClrUsed);
    ASSERT_EQ(h.biClrUsed, GetPaletteEntries(palette, 0, WORD(h.biClrUsed), entries.data()));
    // The palette names its channels while the table stores them as blue, green, red. Comparing
    // every entry shows a swap of red and blue that a grey ramp would hide.
    for (WORD i = 0; i < h.biClrUsed; ++i) {
        Rgb e = dib.entry(i);
        ASSERT_EQ((Rgb{entries[i].peRed, entries[i].peGreen, entries[i].peBlue}), e) << "entry " << i;
    }
    DeleteObject(palette);
}

TEST_F(DibTest, NarrowRowsArePaddedToWholeWords) {
    Start(24);
    JpegSpec oneColumn;
    oneColumn.width = 1;
    ASSERT_EQ(1, Load(WriteJpeg("one.jpg", oneColumn)));
    // One pixel of 3 bytes is padded to 4. In the second picture, five pixels of 1 byte are padded
    // to 8.
    EXPECT_EQ(4u, engine.runningPass.rowStride);
    JpegSpec fiveGray;
    fiveGray.width = 5;
    fiveGray.colour = JpegColour::Gray;
    ASSERT_EQ(1, Load(WriteJpeg("five.jpg", fiveGray)));
    EXPECT_EQ(8u, engine.runningPass.rowStride);
}

TEST_F(DibTest, ASmallPictureAfterALargeOneShrinksTheBlockToItsExactSize) {
    // The screen is as large as the first picture, so that one loads at full size, with rows of
    // 1600 * 3 = 4800 bytes.
    Start(24, 1600, 1200);
    JpegSpec large;
    large.width = 1600;
    large.height = 1200;
    ASSERT_EQ(1, Load(WriteJpeg("large.jpg", large)));
    EXPECT_EQ(40u + 4800 * 1200, GlobalSize(engine.picture.dibHandle));
    JpegSpec small;
    small.width = 30;
    small.height = 20;
    std::string path = WriteJpeg("small.jpg", small);
    ASSERT_EQ(1, Load(path));
    DibView dib;
    // 30 pixels take 90 bytes, padded to 92. A block kept at the large picture's size would fail
    // here even if its pixels were right.
    EXPECT_EQ(40u + 92 * 20, dib.blockBytes());
    EXPECT_EQ(30, dib.header().biWidth);
    EXPECT_EQ(testing_support::ReferenceDecode(testing_support::ReadFile(path), 1).rows, dib.rowsTopFirst());
}

// Runs the DibDepthTest cases on a 256-colour and on a 24-bit screen. The DibTest cases choose
// their own depth in Start.
INSTANTIATE_TEST_SUITE_P(BothScreens, DibDepthTest, ::testing::Values(8, 24), DepthName);

}  // namespace
}  // namespace engine_test
