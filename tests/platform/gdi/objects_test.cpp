// Device contexts and GDI objects: defaults, stock objects, selection and
// deletion, bitmaps, device capabilities.
#include "gdi/objects.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "gdi_fixture.h"

namespace gdi_test {
namespace {

class ObjectsTest : public BothDepths {};

TEST_P(ObjectsTest, FreshMemoryDCHoldsAOneByOneStockBitmap) {
    HDC dc = CreateCompatibleDC(HDC());
    ASSERT_TRUE(dc);
    HBITMAP own = CreateBitmap(8, 8, 1, 1, nullptr);
    // Selecting another bitmap is how the test gets hold of the stock one: SelectObject returns
    // the handle it displaces.
    HBITMAP stock = HBITMAP(SelectObject(dc, own));
    ASSERT_TRUE(stock);
    BITMAP info;
    ASSERT_EQ(INT16(sizeof info), GetObject(stock, sizeof info, &info));
    EXPECT_EQ(1, info.bmWidth);
    EXPECT_EQ(1, info.bmHeight);
    EXPECT_EQ(1, info.bmBitsPixel);
    EXPECT_TRUE(DeleteObject(stock));  // a stock object: nothing happens
    // Shows that the stock handle outlived the DeleteObject above, and takes `own` out of the DC
    // so that it can be deleted.
    EXPECT_EQ(own, HBITMAP(SelectObject(dc, stock)));
    EXPECT_TRUE(DeleteObject(own));
    EXPECT_TRUE(DeleteDC(dc));
    // The handle is stale after the first DeleteDC, so a second one is refused.
    EXPECT_FALSE(DeleteDC(dc));
}

TEST_P(ObjectsTest, CompatibleBitmapsHaveTheScreensFormat) {
    ScreenDC screen;
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 30, 20);
    BITMAP info;
    ASSERT_EQ(INT16(sizeof info), GetObject(bitmap, sizeof info, &info));
    EXPECT_EQ(30, info.bmWidth);
    EXPECT_EQ(20, info.bmHeight);
    EXPECT_EQ(1, info.bmPlanes);
    EXPECT_EQ(GetDeviceCaps(screen, BITSPIXEL), info.bmBitsPixel);
    DeleteObject(bitmap);
    // Compatible with a fresh memory DC means monochrome, as classic code expects.
    HDC memory = CreateCompatibleDC(screen);
    // The memory DC still holds its one-bit stock bitmap, and the format is taken from that, not
    // from the screen DC it was created from.
    HBITMAP mono = CreateCompatibleBitmap(memory, 4, 4);
    GetObject(mono, sizeof info, &info);
    EXPECT_EQ(1, info.bmBitsPixel);
    DeleteObject(mono);
    DeleteDC(memory);
    // A negative size and a null DC both yield a null handle.
    EXPECT_FALSE(CreateCompatibleBitmap(screen, -1, 4));
    EXPECT_FALSE(CreateCompatibleBitmap(HDC(), 4, 4));
}

TEST_P(ObjectsTest, SelectedObjectsAreNotDeletedUntilDeselected) {
    MemoryDC memory(4, 4);
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    HGDIOBJ previous = SelectObject(memory, brush);
    // A fresh DC has the stock white brush selected, so that is the handle the first selection
    // gives back.
    EXPECT_EQ(GetStockObject(WHITE_BRUSH), previous);
    EXPECT_FALSE(DeleteObject(brush));
    // MemoryDC selected this bitmap in its constructor, so it is held in the same way as the
    // brush.
    EXPECT_FALSE(DeleteObject(memory.bitmap()));
    // Putting the old brush back has to come before the deletion, which is refused while the brush
    // is in use.
    SelectObject(memory, previous);
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_FALSE(DeleteObject(brush));
    EXPECT_FALSE(SelectObject(memory, brush));  // stale handle
}

TEST_P(ObjectsTest, ABitmapIsSelectedIntoOneDCAtATime) {
    ScreenDC screen;
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 4, 4);
    HDC a = CreateCompatibleDC(HDC());
    HDC b = CreateCompatibleDC(HDC());
    HGDIOBJ previous = SelectObject(a, bitmap);
    EXPECT_TRUE(previous);
    // A refused selection returns null, and the bitmap stays with the first DC.
    EXPECT_FALSE(SelectObject(b, bitmap));
    EXPECT_FALSE(SelectObject(screen, bitmap));  // not into a window DC either
    DeleteDC(a);                                 // releases the bitmap
    EXPECT_TRUE(SelectObject(b, bitmap));
    // The DC goes first, because the bitmap cannot be deleted while it is selected there.
    DeleteDC(b);
    EXPECT_TRUE(DeleteObject(bitmap));
}

TEST_P(ObjectsTest, StockObjects) {
    for (INT16 which : {WHITE_BRUSH, LTGRAY_BRUSH, GRAY_BRUSH, DKGRAY_BRUSH, BLACK_BRUSH, NULL_BRUSH, WHITE_PEN,
                        BLACK_PEN, NULL_PEN, SYSTEM_FONT, ANSI_VAR_FONT, DEFAULT_PALETTE}) {
        EXPECT_TRUE(GetStockObject(which)) << which;
        // Asking again must give the same handle, so callers may compare stock handles and need
        // not keep them.
        EXPECT_EQ(GetStockObject(which), GetStockObject(which));
    }
    // 9 is a gap in the stock numbering, between NULL_PEN (8) and OEM_FIXED_FONT (10); -1 is below
    // its start.
    EXPECT_FALSE(GetStockObject(9));
    EXPECT_FALSE(GetStockObject(-1));
    MemoryDC dc(2, 2);
    const RECT all{0, 0, 2, 2};
    FillRect(dc, &all, HBRUSH(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(RGB(0, 0, 0), GetPixel(dc, 1, 1));
    FillRect(dc, &all, HBRUSH(GetStockObject(LTGRAY_BRUSH)));
    // Light grey must come out exactly at either depth, so on the 8-bit screen it has to be one of
    // the colours available without realizing a palette.
    EXPECT_EQ(RGB(192, 192, 192), GetPixel(dc, 1, 1));
}

TEST_P(ObjectsTest, DeviceCapsDescribeTheScreen) {
    ScreenDC dc;
    EXPECT_EQ(Indexed() ? 8 : 24, GetDeviceCaps(dc, BITSPIXEL));
    EXPECT_EQ(1, GetDeviceCaps(dc, PLANES));
    EXPECT_EQ(kScreenWidth, GetDeviceCaps(dc, HORZRES));
    EXPECT_EQ(kScreenHeight, GetDeviceCaps(dc, VERTRES));
    // Palette support goes with the depth: the 8-bit screen reports 256 entries, 20 of them
    // reserved, while the 24-bit one reports none and gives -1 for its number of colours.
    EXPECT_EQ(Indexed(), (GetDeviceCaps(dc, RASTERCAPS) & RC_PALETTE) != 0);
    EXPECT_EQ(Indexed() ? 256 : 0, GetDeviceCaps(dc, SIZEPALETTE));
    EXPECT_EQ(Indexed() ? 20 : 0, GetDeviceCaps(dc, NUMRESERVED));
    EXPECT_EQ(Indexed() ? 20 : -1, GetDeviceCaps(dc, NUMCOLORS));
    MemoryDC memory(2, 2);
    EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), GetDeviceCaps(memory, BITSPIXEL));
    EXPECT_EQ(0, GetDeviceCaps(HDC(), BITSPIXEL));
}

TEST_P(ObjectsTest, SaveAndRestoreBringBackAttributes) {
    MemoryDC dc(2, 2);
    HBRUSH brush = CreateSolidBrush(RGB(9, 9, 9));
    const INT16 saved = SaveDC(dc);
    // SaveDC returns the depth of the saved stack, which is 1 after the first save on a new DC.
    ASSERT_EQ(1, saved);
    SetTextColor(dc, RGB(1, 2, 3));
    SetBkMode(dc, TRANSPARENT);
    SelectObject(dc, brush);
    // -1 names the most recent save, here level 1. Restoring removes that level, so the
    // RestoreDC(dc, 1) at the end finds nothing to restore.
    ASSERT_TRUE(RestoreDC(dc, -1));
    EXPECT_EQ(RGB(0, 0, 0), GetTextColor(dc));
    EXPECT_EQ(OPAQUE, GetBkMode(dc));
    // The brush was selected after the save, so restoring put the earlier brush back and released
    // this one.
    EXPECT_TRUE(DeleteObject(brush));  // no longer selected
    EXPECT_FALSE(RestoreDC(dc, 1));
}

TEST_P(ObjectsTest, PixelsLinesAndRectangles) {
    MemoryDC dc(12, 12);
    const RECT all{0, 0, 12, 12};
    FillRect(dc, &all, HBRUSH(GetStockObject(WHITE_BRUSH)));
    EXPECT_EQ(RGB(255, 0, 0), SetPixel(dc, 3, 4, RGB(255, 0, 0)));
    EXPECT_EQ(RGB(255, 0, 0), GetPixel(dc, 3, 4));
    // On a 12 x 12 bitmap the valid coordinates are 0 to 11, so x = 12 and x = -1 lie just outside
    // on either side.
    EXPECT_EQ(CLR_INVALID, SetPixel(dc, 12, 0, RGB(255, 0, 0)));
    EXPECT_EQ(CLR_INVALID, GetPixel(dc, -1, 0));

    FillRect(dc, &all, HBRUSH(GetStockObject(WHITE_BRUSH)));
    MoveTo(dc, 1, 1);
    LineTo(dc, 6, 1);  // the end point is not drawn
    EXPECT_EQ(RGB(0, 0, 0), GetPixel(dc, 1, 1));
    EXPECT_EQ(RGB(0, 0, 0), GetPixel(dc, 5, 1));
    EXPECT_EQ(RGB(255, 255, 255), GetPixel(dc, 6, 1));
    // The current position moves to the end point even though that pixel is not drawn, so a
    // following LineTo would start there. It comes packed with x in the low word and y in the high
    // word.
    EXPECT_EQ(MAKELONG(6, 1), GetCurrentPosition(dc));

    SelectObject(dc, GetStockObject(GRAY_BRUSH));
    // Right and bottom are exclusive: the figure covers columns 2 to 7 and rows 3 to 8, which puts
    // its last outline pixel at (7, 8).
    Rectangle(dc, 2, 3, 8, 9);
    EXPECT_EQ(RGB(0, 0, 0), GetPixel(dc, 2, 3));        // outline with the pen
    EXPECT_EQ(RGB(0, 0, 0), GetPixel(dc, 7, 8));        // right and bottom edges inside
    EXPECT_EQ(RGB(128, 128, 128), GetPixel(dc, 4, 5));  // inside with the brush
    EXPECT_EQ(RGB(255, 255, 255), GetPixel(dc, 8, 9));
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
}

TEST_P(ObjectsTest, PatBltOperations) {
    MemoryDC dc(4, 4);
    SelectObject(dc, GetStockObject(GRAY_BRUSH));
    // The order of the cases matters, because each works on what the one before left. The two
    // inversions take the white of the first case to black and back to white, so both directions
    // are tried.
    struct Case {
        DWORD rop;
        COLORREF expected;
    } cases[] = {{WHITENESS, RGB(255, 255, 255)},
                 {DSTINVERT, RGB(0, 0, 0)},
                 {DSTINVERT, RGB(255, 255, 255)},
                 {BLACKNESS, RGB(0, 0, 0)},
                 {PATCOPY, RGB(128, 128, 128)}};
    for (const Case& c : cases) {
        // The 2 x 2 block at (1, 1) covers columns and rows 1 and 2, so (2, 2) is its last pixel
        // and (3, 3) the first one diagonally outside.
        ASSERT_TRUE(PatBlt(dc, 1, 1, 2, 2, c.rop));
        EXPECT_EQ(c.expected, GetPixel(dc, 2, 2)) << std::hex << c.rop;
        EXPECT_EQ(RGB(0, 0, 0), GetPixel(dc, 3, 3));  // outside: as the bitmap started
    }
    // SRCCOPY needs a source, which PatBlt does not have, so the call is refused.
    EXPECT_FALSE(PatBlt(dc, 0, 0, 4, 4, SRCCOPY));
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
}

// Large bitmaps reuse the storage of freed ones; a reused one must still
// start out all zero, whatever the bitmap before it held, except where a copy
// has written it.
constexpr INT16 kLargeWidth = 1200, kLargeHeight = 1000;  // over a MiB at either depth

// The handle must name a live bitmap, since the result of Find is dereferenced at once.
const platform::gdi::Surface& SurfaceOf(HBITMAP bitmap) {
    return *platform::gdi::Find<platform::gdi::Bitmap>(bitmap)->surface;
}

// Whether every pixel of columns [x0, x1) of the bitmap is `pixel`.
bool ColumnsHold(HBITMAP bitmap, int x0, int x1, platform::gdi::DevicePixel pixel) {
    // Compares raw device pixels, which are palette indexes at 8 bits and colours at 24. An empty
    // range, x0 equal to x1, holds trivially; the copy test below relies on that.
    const platform::gdi::Surface& s = SurfaceOf(bitmap);
    for (int y = 0; y < s.Height(); ++y) {
        for (int x = x0; x < x1; ++x) {
            if (s.Get(x, y) != pixel) return false;
        }
    }
    return true;
}

// A large bitmap painted white and freed, so that its storage is cached.
void PaintAndFree(HDC screen) {
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, kLargeWidth, kLargeHeight);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    PatBlt(memory, 0, 0, kLargeWidth, kLargeHeight, WHITENESS);
    // The bitmap leaves the DC before it is deleted; otherwise the deletion would be refused and
    // its storage would not reach the cache. White is used because it is not the zero pixel, so
    // anything left over is noticed.
    SelectObject(memory, previous);
    DeleteDC(memory);
    DeleteObject(bitmap);
    EXPECT_GT(platform::gdi::SurfaceCacheBytes(), 0u);
}

TEST_P(ObjectsTest, BitmapsOnReusedStorageStartZeroed) {
    ScreenDC screen;
    // The new bitmap is the same size as the freed one, then smaller both ways, then a single row
    // shorter. White is painted and freed anew each time, so each size meets dirty storage.
    for (const auto& [w, h] : {std::pair<INT16, INT16>{kLargeWidth, kLargeHeight}, {1100, 900}, {kLargeWidth, 999}}) {
        SCOPED_TRACE(testing::Message() << w << "x" << h);
        PaintAndFree(screen);
        HBITMAP bitmap = CreateCompatibleBitmap(screen, w, h);
        ASSERT_TRUE(bitmap);
        EXPECT_TRUE(ColumnsHold(bitmap, 0, w, 0));
        DeleteObject(bitmap);
    }
    // Remaking the screen must also let go of the cached storage.
    platform::ResetScreen();
    EXPECT_EQ(platform::gdi::SurfaceCacheBytes(), 0u);
}

// A copy of the screen into a new bitmap on reused storage: a copy of all of
// it holds the screen's pixels only, one that leaves a column out leaves
// that column zero.
TEST_P(ObjectsTest, CopiesIntoBitmapsOnReusedStorage) {
    // The screen is made as large as the bitmap so that the copy has a source pixel for each
    // destination pixel. This comes before the DC is created, since its default clip is taken from
    // the current screen size.
    UseScreen(GetParam(), kLargeWidth, kLargeHeight);
    ScreenDC screen;
    const RECT area{0, 0, kLargeWidth, kLargeHeight};
    FillRect(screen, &area, HBRUSH(GetStockObject(GRAY_BRUSH)));
    const platform::gdi::DevicePixel grey = Indexed() ? platform::ScreenIndex(0, 0) : platform::ScreenPixel(0, 0);
    // At the full width of 1200 the zero check below covers no columns. At 1199 it covers column
    // 1199 alone, which the copy does not write and which must not show the white of the freed
    // bitmap.
    for (INT16 width : {kLargeWidth, INT16(kLargeWidth - 1)}) {
        SCOPED_TRACE(width);
        PaintAndFree(screen);
        HDC memory = CreateCompatibleDC(screen);
        HBITMAP bitmap = CreateCompatibleBitmap(screen, kLargeWidth, kLargeHeight);
        HGDIOBJ previous = SelectObject(memory, bitmap);
        ASSERT_TRUE(BitBlt(memory, 0, 0, width, kLargeHeight, screen, 0, 0, SRCCOPY));
        EXPECT_TRUE(ColumnsHold(bitmap, 0, width, grey));
        EXPECT_TRUE(ColumnsHold(bitmap, width, kLargeWidth, 0));
        SelectObject(memory, previous);
        DeleteDC(memory);
        DeleteObject(bitmap);
    }
}

// Black fills of large bitmaps, fresh or on reused storage, after white has
// been painted into some of their rows: every pixel the fill covers turns
// black, every other keeps its colour.
TEST_P(ObjectsTest, BlackFillsOfLargeBitmaps) {
    struct Case {
        const char* name;
        bool reused;
        RECT white;
        INT16 blackRight;  // the black fill covers columns [0, blackRight) of every row
    };
    // In the part black cases white covers columns 100 to 299 of rows 400 to 899, and black then
    // covers columns 0 to 199. What stays white is columns 200 to 299 of those rows, 50,000
    // pixels.
    const Case cases[] = {
        {"fresh, all black", false, {0, 10, kLargeWidth, 20}, kLargeWidth},
        {"fresh, part black", false, {100, 400, 300, 900}, 200},
        {"fresh, nothing white", false, {0, 0, 0, 0}, 500},
        {"reused, part black", true, {100, 400, 300, 900}, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the storage cache, so that a "fresh" case does not get the storage the case
        // before it freed.
        platform::ResetScreen();
        UseScreen(GetParam());
        ScreenDC screen;
        // One white pixel on the screen is enough to learn which device pixel white is at this
        // depth, for comparing with the bitmap's raw pixels.
        const RECT paper{0, 0, 1, 1};
        FillRect(screen, &paper, HBRUSH(GetStockObject(WHITE_BRUSH)));
        const platform::gdi::DevicePixel paperWhite =
            Indexed() ? platform::ScreenIndex(0, 0) : platform::ScreenPixel(0, 0);
        if (c.reused) PaintAndFree(screen);
        HDC memory = CreateCompatibleDC(screen);
        HBITMAP bitmap = CreateCompatibleBitmap(screen, kLargeWidth, kLargeHeight);
        HGDIOBJ previous = SelectObject(memory, bitmap);
        FillRect(memory, &c.white, HBRUSH(GetStockObject(WHITE_BRUSH)));
        const RECT black{0, 0, c.blackRight, kLargeHeight};
        FillRect(memory, &black, HBRUSH(GetStockObject(BLACK_BRUSH)));
        const platform::gdi::Surface& s = SurfaceOf(bitmap);
        // Wrong pixels are counted and checked once, as a failure message for each of 1.2 million
        // pixels would be unreadable.
        int wrong = 0;
        for (int y = 0; y < s.Height(); ++y) {
            for (int x = 0; x < s.Width(); ++x) {
                // White survives only to the right of the black fill and inside the white
                // rectangle; elsewhere the pixel is zero, whether painted black or never touched.
                const bool whiteLeft = x >= c.blackRight && x >= c.white.left && x < c.white.right &&
                                       y >= c.white.top && y < c.white.bottom;
                wrong += s.Get(x, y) != (whiteLeft ? paperWhite : 0);
            }
        }
        EXPECT_EQ(wrong, 0);
        SelectObject(memory, previous);
        DeleteDC(memory);
        DeleteObject(bitmap);
    }
}

GDI_BOTH_DEPTHS(ObjectsTest);

}  // namespace
}  // namespace gdi_test
