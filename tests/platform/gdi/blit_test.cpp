// BitBlt: exact copies between the screen and memory bitmaps, clipped at
// every edge of source and destination, with negative coordinates.
#include <gtest/gtest.h>

#include <functional>

#include "gdi/colour.h"
#include "gdi_fixture.h"

namespace gdi_test {
namespace {

// Paints a known pattern on the screen or in a memory bitmap, copies it with BitBlt and compares
// the result with what simple arithmetic predicts, at both screen depths. CheckBlit holds that
// prediction for the edge and overlap cases: it reads source and destination before the copy, so
// it also works when they are the same surface. Tests that loop over cases repaint the destination
// before each one. The last two tests cover monochrome sources and refused calls.
constexpr COLORREF kWhite = RGB(255, 255, 255);

// A pattern of the static colours other than white, exact on both depths.
COLORREF PatternAt(int x, int y) {
    // One step right moves the index by 7 and one step down by 13, modulo 19, so neighbours differ
    // and a copy that is off by one pixel shows. At 3,0 the index is 21 % 19 = 2.
    const auto c = platform::gdi::kStaticColours[std::size_t((x * 7 + y * 13) % 19)];
    return RGB(c.r, c.g, c.b);
}

void PaintPattern(HDC dc, int width, int height) {
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) SetPixel(dc, INT16(x), INT16(y), PatternAt(x, y));
    }
}

// White does not occur in the pattern, so a pixel that is white after a copy was not written.
void PaintWhite(HDC dc, int width, int height) {
    const RECT all{0, 0, INT16(width), INT16(height)};
    FillRect(dc, &all, HBRUSH(GetStockObject(WHITE_BRUSH)));
}

// The size must be that of the surface behind the DC, because the model in CheckBlit takes it as
// the limit for clipping.
struct Area {
    HDC dc;
    int width;
    int height;
};

using Pixels = std::vector<COLORREF>;

// Stores row after row, so the pixel at x,y is at y * width + x; CheckBlit indexes the result that
// way.
Pixels Read(const Area& a) {
    Pixels p;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) p.push_back(GetPixel(a.dc, INT16(x), INT16(y)));
    }
    return p;
}

// The numbers are in the order of BitBlt's arguments: destination corner, size, source corner.
struct BlitCase {
    const char* name;
    int x, y, width, height, xSrc, ySrc;
};

// Copies and checks every destination pixel against a model: a pixel takes
// the source pixel when both lie inside their surfaces, else keeps its value.
void CheckBlit(const Area& dest, const Area& source, const BlitCase& c) {
    SCOPED_TRACE(c.name);
    // Both are read before the copy. With one surface as source and destination, reading later
    // would give pixels the copy had already changed.
    const Pixels before = Read(dest);
    const Pixels from = Read(source);
    ASSERT_TRUE(BitBlt(dest.dc, INT16(c.x), INT16(c.y), INT16(c.width), INT16(c.height), source.dc, INT16(c.xSrc),
                       INT16(c.ySrc), SRCCOPY));
    const Pixels after = Read(dest);
    for (int y = 0; y < dest.height; ++y) {
        for (int x = 0; x < dest.width; ++x) {
            // Maps a destination pixel back to its source. With x = 3 and xSrc = -8, column 11 is
            // the first one copied, as 11 - 3 - 8 = 0; columns 3 to 10 keep their old values.
            const int sx = x - c.x + c.xSrc;
            const int sy = y - c.y + c.ySrc;
            const bool copied = x >= c.x && x < c.x + c.width && y >= c.y && y < c.y + c.height && sx >= 0 &&
                                sx < source.width && sy >= 0 && sy < source.height;
            const COLORREF expected =
                copied ? from[std::size_t(sy * source.width + sx)] : before[std::size_t(y * dest.width + x)];
            ASSERT_EQ(expected, after[std::size_t(y * dest.width + x)]) << "at " << x << "," << y;
        }
    }
}

// Meant for a destination of 64 by 48. The case at 50,40 writes only columns 50 to 63 and rows 40
// to 47. The last two cases copy nothing, yet BitBlt must still return TRUE, as CheckBlit asserts.
const BlitCase kEdgeCases[] = {
    {"inside", 5, 6, 30, 20, 10, 20},
    {"negative destination", -10, -5, 30, 20, 40, 30},
    {"past the right and bottom of the destination", 50, 40, 30, 20, 0, 0},
    {"negative source", 3, 4, 30, 20, -8, -4},
    {"past the right and bottom of the source", 2, 2, 40, 30, kScreenWidth - 20, kScreenHeight - 10},
    {"nothing overlaps", 100, 100, 10, 10, 0, 0},
    {"zero size", 0, 0, 0, 10, 0, 0},
};

class BitBltTest : public BothDepths {};

TEST_P(BitBltTest, ScreenToMemoryClipsAtEveryEdge) {
    ScreenDC screen;
    PaintPattern(screen, kScreenWidth, kScreenHeight);
    MemoryDC memory(64, 48);
    for (const BlitCase& c : kEdgeCases) {
        // Each case leaves part of the pattern behind, which could pass for a copy in the next
        // one.
        PaintWhite(memory, 64, 48);
        CheckBlit({memory, 64, 48}, {screen, kScreenWidth, kScreenHeight}, c);
    }
}

TEST_P(BitBltTest, MemoryToScreenClipsAtEveryEdge) {
    ScreenDC screen;
    MemoryDC memory(64, 48);
    PaintPattern(memory, 64, 48);
    // In the last case source columns 30 to 63 and rows 0 to 27 exist, so only 10 to 43 across and
    // 30 to 57 down are written.
    const BlitCase cases[] = {
        {"inside", 100, 100, 64, 48, 0, 0},
        {"over the top left corner", -20, -30, 64, 48, 0, 0},
        {"over the bottom right corner", kScreenWidth - 10, kScreenHeight - 7, 64, 48, 0, 0},
        {"source partly outside", 10, 10, 64, 48, 30, -20},
    };
    for (const BlitCase& c : cases) {
        PaintWhite(screen, kScreenWidth, kScreenHeight);
        CheckBlit({screen, kScreenWidth, kScreenHeight}, {memory, 64, 48}, c);
    }
}

TEST_P(BitBltTest, ScreenToMemoryAndBackIsExact) {
    ScreenDC screen;
    PaintPattern(screen, kScreenWidth, kScreenHeight);
    const Pixels original = Read({screen, kScreenWidth, kScreenHeight});
    MemoryDC memory(kScreenWidth, kScreenHeight);
    ASSERT_TRUE(BitBlt(memory, 0, 0, kScreenWidth, kScreenHeight, screen, 0, 0, SRCCOPY));
    // Wipes the screen, so that the pattern found at the end must have come back from memory.
    PaintWhite(screen, kScreenWidth, kScreenHeight);
    ASSERT_TRUE(BitBlt(screen, 0, 0, kScreenWidth, kScreenHeight, memory, 0, 0, SRCCOPY));
    EXPECT_EQ(original, Read({screen, kScreenWidth, kScreenHeight}));
}

TEST_P(BitBltTest, OverlappingCopiesWithinOneSurface) {
    MemoryDC memory(64, 48);
    const BlitCase cases[] = {
        {"down and right", 5, 7, 40, 30, 0, 0},
        {"up and left", 0, 0, 40, 30, 6, 3},
    };
    // Source and destination are the same bitmap, so a copy running in the wrong direction would
    // read pixels it had already written. In the first case 10,14 must get the original 5,7,
    // although 5,7 itself receives 0,0.
    for (const BlitCase& c : cases) {
        PaintPattern(memory, 64, 48);
        CheckBlit({memory, 64, 48}, {memory, 64, 48}, c);
    }
}

TEST_P(BitBltTest, ScreenScrollThroughSeveralClipBoxesReadsTheOriginal) {
    ScreenDC whole;
    PaintPattern(whole, kScreenWidth, kScreenHeight);
    const Pixels original = Read({whole, kScreenWidth, kScreenHeight});
    // Two clip boxes, the second one's source lying inside the first one's destination.
    ScreenDC clipped({{0, 0, 100, 50}, {0, 50, 100, 100}});
    // Moves everything down by 10. Row 50, the first of the second box, needs the original row 40,
    // which the copy for the first box replaces with row 30; the copy must therefore not read the
    // source again box by box.
    ASSERT_TRUE(BitBlt(clipped, 0, 10, 100, 90, clipped, 0, 0, SRCCOPY));
    for (int y = 10; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            ASSERT_EQ(original[std::size_t((y - 10) * kScreenWidth + x)], platform::ScreenPixel(x, y))
                << DescribePixel(x, y);
        }
    }
}

TEST_P(BitBltTest, MonochromeSourceTakesTextAndBackgroundColours) {
    // CreateBitmap expects rows padded to 16 bits, so a row of 4 pixels still takes two bytes.
    const BYTE bits[] = {0xA0, 0x00};  // one row: 1 0 1 0 then zeros (white, black, white, black)
    HBITMAP mono = CreateBitmap(4, 1, 1, 1, bits);
    ASSERT_TRUE(mono);
    HDC source = CreateCompatibleDC(HDC());
    HBITMAP previous = HBITMAP(SelectObject(source, mono));
    MemoryDC dest(4, 1);
    // The colours are set on the destination's DC: a 1 in the source takes the background colour,
    // a 0 the text colour. So 1 0 1 gives blue, red, blue.
    SetTextColor(dest, RGB(255, 0, 0));
    SetBkColor(dest, RGB(0, 0, 255));
    ASSERT_TRUE(BitBlt(dest, 0, 0, 4, 1, source, 0, 0, SRCCOPY));
    EXPECT_EQ(RGB(0, 0, 255), GetPixel(dest, 0, 0));
    EXPECT_EQ(RGB(255, 0, 0), GetPixel(dest, 1, 0));
    EXPECT_EQ(RGB(0, 0, 255), GetPixel(dest, 2, 0));
    // The earlier bitmap goes back in first, so that `mono` is no longer selected when it is
    // deleted.
    SelectObject(source, previous);
    DeleteDC(source);
    DeleteObject(mono);
}

TEST_P(BitBltTest, RefusesUnknownDCsAndRasterOperations) {
    MemoryDC memory(8, 8);
    EXPECT_FALSE(BitBlt(memory, 0, 0, 8, 8, HDC(), 0, 0, SRCCOPY));
    EXPECT_FALSE(BitBlt(HDC(), 0, 0, 8, 8, memory, 0, 0, SRCCOPY));
    // Both DCs are valid here, so the raster operation alone is the reason for the refusal.
    EXPECT_FALSE(BitBlt(memory, 0, 0, 8, 8, memory, 0, 0, 0x00EE0086));
}

GDI_BOTH_DEPTHS(BitBltTest);

}  // namespace
}  // namespace gdi_test
