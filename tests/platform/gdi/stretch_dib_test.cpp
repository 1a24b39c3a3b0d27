// StretchDIBits: bands of bottom-up DIBs (8-bit with a colour table, 24-bit
// blue-green-red) painted into larger and smaller rectangles with nearest
// sampling, equal to a reference computed here.
#include <gtest/gtest.h>

#include "gdi/colour.h"
#include "gdi_fixture.h"

namespace gdi_test {
namespace {

// Paints a patterned DIB with StretchDIBits into a memory bitmap and onto a clipped screen, and
// compares the pixels with a sampling computed separately by Expected. PatternDib supplies the
// same picture for both bit counts, and kCases the rectangles. White is the background before each
// case and also what Expected returns for pixels that must stay unpainted; this works because the
// pattern has no white. Further tests cover refused calls and CreateDIBitmap, and the suite runs
// for each pairing of screen depth and DIB bit count.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr int kDibWidth = 40;
constexpr int kDibHeight = 30;
constexpr INT16 kDestWidth = 128;
constexpr INT16 kDestHeight = 64;

COLORREF StaticColour(int i) {
    const auto c = platform::gdi::kStaticColours[std::size_t(i % 19)];  // never white
    return RGB(c.r, c.g, c.b);
}

// A DIB whose every pixel tells its position apart from its neighbours'.
Dib PatternDib(int bitCount) {
    std::vector<COLORREF> table;
    for (int i = 0; i < 19; ++i) table.push_back(StaticColour(i));
    // Both kinds show the same picture: entry i of the table is the colour that the 24-bit DIB
    // stores directly.
    Dib dib = bitCount == 8 ? Dib::Indexed(kDibWidth, kDibHeight, table) : Dib::TrueColour(kDibWidth, kDibHeight);
    for (int y = 0; y < kDibHeight; ++y) {
        for (int x = 0; x < kDibWidth; ++x) {
            // A step right adds 3, a step down 5 and diagonal steps 8 or 2, none a multiple of 19,
            // so touching pixels have different indices. A source position off by one pixel
            // therefore shows.
            const int i = (x * 3 + y * 5) % 19;
            if (bitCount == 8) {
                dib.SetIndex(x, y, BYTE(i));
            } else {
                dib.SetColour(x, y, StaticColour(i));
            }
        }
    }
    return dib;
}

// One call's rectangles. Destination rows count downwards from the top, and either rectangle may
// reach past its surface.
struct StretchCase {
    const char* name;
    int xDest, yDest, destWidth, destHeight;
    int xSrc, ySrc, srcWidth, srcHeight;  // ySrc counts from the bottom row
};

// The colour the reference sampling gives destination pixel (x, y), or
// `keep` when the pixel is outside the rectangle or its source outside the DIB.
COLORREF Expected(const Dib& dib, const StretchCase& c, int x, int y, COLORREF keep) {
    // Position within the destination rectangle. Both are known to be non-negative after the range
    // check, so the divisions below round down.
    const int i = x - c.xDest;
    const int j = y - c.yDest;
    if (i < 0 || j < 0 || i >= c.destWidth || j >= c.destHeight) return keep;
    // Samples at the centre of the destination pixel. With 40 columns into 17, i = 0 gives 40 / 34
    // = 1 and i = 16 gives 1320 / 34 = 38.
    const int sx = c.xSrc + (2 * i + 1) * c.srcWidth / (2 * c.destWidth);
    const int fromTop = (2 * j + 1) * c.srcHeight / (2 * c.destHeight);
    // fromTop counts down from the band's upper edge, while ySrc names its lowest row. With ySrc
    // 10 and srcHeight 8, the first painted row is DIB row 17 from the bottom, which ColourAt
    // takes as 30 - 1 - 17 = 12 from the top.
    const int dibRow = c.ySrc + c.srcHeight - 1 - fromTop;  // counted from the bottom
    if (sx < 0 || sx >= dib.width() || dibRow < 0 || dibRow >= dib.height()) return keep;
    return dib.ColourAt(sx, dib.height() - 1 - dibRow);
}

// In the case with the source past the DIB's edges, columns 0 to 8 sample x below 0 and rows 0 to
// 31 sample above the top DIB row, so both must stay white.
const StretchCase kCases[] = {
    {"band one to one", 3, 4, 40, 8, 0, 10, 40, 8},
    {"band into a larger rectangle", 5, 7, 100, 37, 0, 10, 40, 8},
    {"band enlarged eight times", 0, 0, 120, 56, 2, 20, 15, 7},
    {"band into a smaller rectangle", 9, 2, 17, 3, 0, 10, 40, 8},
    {"whole DIB halved", 1, 1, 20, 15, 0, 0, 40, 30},
    {"destination over the top left edge", -30, -9, 100, 37, 0, 3, 40, 20},
    {"destination over the bottom right edge", 90, 40, 80, 60, 0, 0, 40, 30},
    {"source past the DIB's edges", 0, 0, 64, 64, -8, 22, 56, 16},
    // 1:1 spans of lengths the row conversions split in rounds and a tail.
    {"odd band one to one up to the DIB's last column", 2, 3, 37, 5, 3, 11, 37, 5},
    {"one to one over the left edge", -7, 1, 40, 30, 0, 0, 40, 30},
    {"one to one with the source past the right edge", 0, 0, 50, 9, 5, 0, 50, 9},
    {"single column one to one", 4, 4, 1, 6, 39, 0, 1, 6},
};

// The first parameter is the depth of the screen, the second the bit count of the DIB.
class StretchDIBitsTest : public testing::TestWithParam<std::tuple<int, int>> {
protected:
    void SetUp() override { UseScreen(std::get<0>(GetParam())); }
    int BitCount() const { return std::get<1>(GetParam()); }
};

TEST_P(StretchDIBitsTest, PaintsBandsWithNearestSampling) {
    const Dib dib = PatternDib(BitCount());
    MemoryDC dc(kDestWidth, kDestHeight);
    SetStretchBltMode(dc, COLORONCOLOR);
    for (const StretchCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const RECT all{0, 0, kDestWidth, kDestHeight};
        // The cases share one bitmap, so what the previous case painted has to be cleared or it
        // would show where this one must paint nothing.
        FillRect(dc, &all, HBRUSH(GetStockObject(WHITE_BRUSH)));
        // The result is the full source height even when part of a rectangle lies outside the DIB
        // or the bitmap.
        ASSERT_EQ(c.srcHeight, StretchDIBits(dc, INT16(c.xDest), INT16(c.yDest), INT16(c.destWidth),
                                             INT16(c.destHeight), INT16(c.xSrc), INT16(c.ySrc), INT16(c.srcWidth),
                                             INT16(c.srcHeight), dib.bits(), dib.info(), DIB_RGB_COLORS, SRCCOPY));
        for (int y = 0; y < kDestHeight; ++y) {
            for (int x = 0; x < kDestWidth; ++x) {
                ASSERT_EQ(Expected(dib, c, x, y, kWhite), GetPixel(dc, INT16(x), INT16(y))) << "at " << x << "," << y;
            }
        }
    }
}

TEST_P(StretchDIBitsTest, PaintsTheScreenWithinItsClip) {
    const Dib dib = PatternDib(BitCount());
    const RECT visible{20, 10, 60, 30};
    ScreenDC dc({visible}, POINT{10, 5});
    const StretchCase c{"", 0, 0, 80, 60, 0, 0, 40, 30};
    ASSERT_EQ(30, StretchDIBits(dc, 0, 0, 80, 60, 0, 0, 40, 30, dib.bits(), dib.info(), DIB_RGB_COLORS, SRCCOPY));
    for (int y = visible.top; y < visible.bottom; ++y) {
        for (int x = visible.left; x < visible.right; ++x) {
            // The clip is in screen coordinates and the device context's origin lies at (10, 5),
            // so screen pixel (20, 10) is pixel (10, 5) of the painted rectangle. The whole clip
            // falls inside that rectangle, so the fallback colour 0 is never used here.
            ASSERT_EQ(Expected(dib, c, x - 10, y - 5, 0), platform::ScreenPixel(x, y)) << DescribePixel(x, y);
        }
    }
    EXPECT_NE(Expected(dib, c, 5, 5, 0), 0u);  // the reference is not trivially black
}

TEST_P(StretchDIBitsTest, RefusesWhatItCannotPaint) {
    Dib dib = PatternDib(BitCount());
    MemoryDC dc(8, 8);
    // Varies one argument at a time from a call that is otherwise well formed; 0 is the result
    // that means nothing was painted.
    const auto paint = [&](const BITMAPINFO* info, INT16 w, DWORD rop) {
        return StretchDIBits(dc, 0, 0, w, 8, 0, 0, 8, 8, dib.bits(), info, DIB_RGB_COLORS, rop);
    };
    EXPECT_EQ(0, paint(nullptr, 8, SRCCOPY));
    EXPECT_EQ(0, paint(dib.info(), 0, SRCCOPY));
    EXPECT_EQ(0, paint(dib.info(), 8, 0x00EE0086));
    // Only the header is copied, with no colour table behind it, so the call has to refuse on the
    // header's fields alone.
    BITMAPINFOHEADER compressed = dib.info()->bmiHeader;
    compressed.biCompression = 1;
    EXPECT_EQ(0, paint(reinterpret_cast<const BITMAPINFO*>(&compressed), 8, SRCCOPY));
    EXPECT_EQ(0, StretchDIBits(HDC(), 0, 0, 8, 8, 0, 0, 8, 8, dib.bits(), dib.info(), DIB_RGB_COLORS, SRCCOPY));
}

TEST_P(StretchDIBitsTest, CreateDIBitmapHoldsTheDibsPixels) {
    const Dib dib = PatternDib(BitCount());
    ScreenDC screen;
    HBITMAP bitmap = CreateDIBitmap(screen, &dib.info()->bmiHeader, CBM_INIT, dib.bits(), dib.info(), DIB_RGB_COLORS);
    ASSERT_TRUE(bitmap);
    HDC memory = CreateCompatibleDC(screen);
    // GetPixel reads through a device context, so the bitmap is selected into one. It must be
    // deselected again below, because DeleteObject fails on a bitmap that is still selected.
    HGDIOBJ previous = SelectObject(memory, bitmap);
    for (int y = 0; y < kDibHeight; ++y) {
        for (int x = 0; x < kDibWidth; ++x) ASSERT_EQ(dib.ColourAt(x, y), GetPixel(memory, INT16(x), INT16(y)));
    }
    SelectObject(memory, previous);
    DeleteDC(memory);
    EXPECT_TRUE(DeleteObject(bitmap));
    EXPECT_FALSE(CreateDIBitmap(screen, nullptr, CBM_INIT, dib.bits(), dib.info(), DIB_RGB_COLORS));
}

// Test names may hold only letters, digits and underscores and must be unique: (8, 24) becomes
// Indexed8Screen24BitDib.
std::string CaseName(const testing::TestParamInfo<std::tuple<int, int>>& info) {
    return std::string(std::get<0>(info.param) == 8 ? "Indexed8" : "TrueColour") + "Screen" +
           std::to_string(std::get<1>(info.param)) + "BitDib";
}

INSTANTIATE_TEST_SUITE_P(DepthsAndDibs, StretchDIBitsTest,
                         testing::Combine(testing::Values(8, 24), testing::Values(8, 24)), CaseName);

}  // namespace
}  // namespace gdi_test
