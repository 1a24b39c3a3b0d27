// The screen itself: its desktop picture, what hosts read of it, snapshots.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>

#include "gdi_fixture.h"
#include "temp_dir.h"

namespace gdi_test {
namespace {

// Draws on a simulated screen and reads it back by the routes a host has: a pixel copy, a change
// count, damage rectangles, a PNG file and memory lent by the host. The tests run at 8 and 24
// bits, each on a fresh 320 by 240 screen from the fixture's SetUp, so none sees another's
// drawing. Drawing goes through a ScreenDC, while a MemoryDC serves as the counterpart that must
// leave the screen's records alone. Where the depths differ, GetParam() or Indexed() picks the
// expected outcome.
class ScreenTest : public BothDepths {};

TEST_P(ScreenTest, StartsWithTheSameManyColouredDesktopEveryTime) {
    std::vector<std::uint32_t> first(std::size_t(kScreenWidth) * kScreenHeight);
    platform::CopyScreenXrgb(first.data(), std::size_t(kScreenWidth) * 4);
    // Without this check two blank screens would also compare equal below.
    EXPECT_GT(std::set<std::uint32_t>(first.begin(), first.end()).size(), 20u);
    UseScreen(GetParam());
    std::vector<std::uint32_t> second(first.size());
    platform::CopyScreenXrgb(second.data(), std::size_t(kScreenWidth) * 4);
    EXPECT_EQ(first, second);
    EXPECT_EQ(GetParam(), platform::ScreenDepth());
}

TEST_P(ScreenTest, DrawingMovesTheChangeCount) {
    // Built before the count is read, because its constructor opens a DC on the screen and must
    // stay outside the comparison.
    MemoryDC memory(4, 4);
    const std::uint64_t before = platform::ScreenChangeCount();
    const RECT r{0, 0, 4, 4};
    FillRect(memory, &r, HBRUSH(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(before, platform::ScreenChangeCount());  // a bitmap is not the screen
    ScreenDC screen;
    FillRect(screen, &r, HBRUSH(GetStockObject(BLACK_BRUSH)));
    EXPECT_GT(platform::ScreenChangeCount(), before);
}

// Gives "left,top-right,bottom" with blanks between, right and bottom exclusive, so {10, 20, 30,
// 25} reads "10,20-30,25" and no damage reads "".
std::string Rects(const std::vector<RECT>& rects) {
    std::string text;
    for (const RECT& r : rects) {
        text += (text.empty() ? "" : " ") + std::to_string(r.left) + "," + std::to_string(r.top) + "-" +
                std::to_string(r.right) + "," + std::to_string(r.bottom);
    }
    return text;
}

// What hosts present: the rectangles drawn since they last looked, a still
// screen nothing, a new screen or (on the 8-bit screen) a new system
// palette the whole of it.
TEST_P(ScreenTest, TheDamageIsWhatWasDrawnSinceTheHostLastLooked) {
    // The fresh screen counts as wholly damaged, and taking the damage also clears it, so the
    // second call finds nothing.
    EXPECT_EQ("0,0-320,240", Rects(platform::TakeScreenDamage()));
    EXPECT_EQ("", Rects(platform::TakeScreenDamage()));
    ScreenDC screen;
    MemoryDC memory(8, 8);
    HBRUSH black = HBRUSH(GetStockObject(BLACK_BRUSH));
    const RECT small{10, 20, 30, 25}, inside{12, 21, 14, 22}, over{300, 230, 400, 300}, bitmap{0, 0, 8, 8};
    FillRect(memory, &bitmap, black);
    EXPECT_EQ("", Rects(platform::TakeScreenDamage()));
    FillRect(screen, &small, black);
    FillRect(screen, &inside, black);  // within what is already there
    FillRect(screen, &over, black);    // cut at the screen's edge
    BitBlt(screen, 100, 50, 8, 8, memory, 0, 0, SRCCOPY);
    EXPECT_EQ("10,20-30,25 300,230-320,240 100,50-108,58", Rects(platform::TakeScreenDamage()));
    // The dots never touch, each being 3 columns right of and 1 row below the last. The final one,
    // i = 32, covers 96,32-97,33, which gives the box its right and bottom edges.
    for (int i = 0; i < 33; ++i) {
        const RECT dot{INT16(i * 3), INT16(i), INT16(i * 3 + 1), INT16(i + 1)};
        FillRect(screen, &dot, black);
    }
    EXPECT_EQ("0,0-97,33", Rects(platform::TakeScreenDamage()));  // many become their bounding box
    // LOGPALETTE already ends in one entry, so this holds the four used with one to spare.
    LOGPALETTE* logical = static_cast<LOGPALETTE*>(std::malloc(sizeof(LOGPALETTE) + 4 * sizeof(PALETTEENTRY)));
    logical->palVersion = 0x300;
    logical->palNumEntries = 4;
    for (int i = 0; i < 4; ++i) logical->palPalEntry[i] = {BYTE(40 + i), BYTE(90 + i), BYTE(7 * i), 0};
    HPALETTE palette = CreatePalette(logical);
    std::free(logical);
    HPALETTE old = SelectPalette(screen, palette, FALSE);
    RealizePalette(screen);
    // The palette must be out of the DC before it is deleted.
    SelectPalette(screen, old, FALSE);
    DeleteObject(palette);
    // Realizing changes what indices stand for, so an 8-bit screen can look different with no
    // pixel drawn; 24-bit pixels hold their own colours.
    EXPECT_EQ(GetParam() == 8 ? "0,0-320,240" : "", Rects(platform::TakeScreenDamage()));
}

TEST_P(ScreenTest, SnapshotEqualsTheScreenThroughTheSystemPalette) {
    testing_support::TempDir dir;
    const std::string path = dir.file("screen.png");
    ASSERT_TRUE(platform::WriteScreenPng(path.c_str()));
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
    ASSERT_TRUE(platform::ReadPngXrgb(path.c_str(), &width, &height, &pixels));
    ASSERT_EQ(kScreenWidth, width);
    ASSERT_EQ(kScreenHeight, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const COLORREF c = platform::ScreenPixel(x, y);
            // COLORREF keeps red in the low byte and XRGB keeps blue there: RGB(255, 0, 0) is
            // 0x0000FF as the first and 0xFF0000 as the second.
            const std::uint32_t xrgb = (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
            ASSERT_EQ(xrgb, pixels[std::size_t(y * width + x)]) << DescribePixel(x, y);
        }
    }
    if (Indexed()) {
        // What the pixel shows is the system palette entry of its index.
        PALETTEENTRY entry;
        ScreenDC dc;
        GetSystemPaletteEntries(dc, UINT(platform::ScreenIndex(5, 5)), 1, &entry);
        EXPECT_EQ(RGB(entry.peRed, entry.peGreen, entry.peBlue), platform::ScreenPixel(5, 5));
    }
}

TEST_P(ScreenTest, FailedSnapshotLeavesNothingBehind) {
    testing_support::TempDir dir;
    const std::string path = dir.file("missing/dir/screen.png");
    EXPECT_FALSE(platform::WriteScreenPng(path.c_str()));
    EXPECT_FALSE(platform::WriteScreenPng(""));
    int w, h;
    std::vector<std::uint32_t> p;
    EXPECT_FALSE(platform::ReadPngXrgb(path.c_str(), &w, &h, &p));
}

// Rows are packed without padding, so the result compares directly with lent memory of the same
// size.
std::vector<std::uint32_t> ScreenCopy() {
    std::vector<std::uint32_t> pixels(std::size_t(kScreenWidth) * kScreenHeight);
    platform::CopyScreenXrgb(pixels.data(), std::size_t(kScreenWidth) * 4);
    return pixels;
}

// A host's window memory of the screen's layout: the true-colour screen is
// drawn there until the host takes it back, a reset or resize gives it its
// own memory again, and afterwards the lent memory is never touched.
TEST_P(ScreenTest, ScreenIsDrawnInLentMemoryUntilTakenBack) {
    const std::size_t pitch = std::size_t(kScreenWidth) * 4;
    // Held by pointer so that it can be freed mid-test. The 0xAB filling shows that lending copies
    // the current picture in, since the buffer must equal the desktop right afterwards.
    auto lent = std::make_unique<std::vector<std::uint32_t>>(std::size_t(kScreenWidth) * kScreenHeight, 0xABu);
    // The layout must match exactly: a pitch of 1284 bytes instead of 1280, or 239 rows instead of
    // 240, is refused at either depth.
    EXPECT_FALSE(platform::DrawScreenInto(lent->data(), kScreenWidth, kScreenHeight, pitch + 4));
    EXPECT_FALSE(platform::DrawScreenInto(lent->data(), kScreenWidth, kScreenHeight - 1, pitch));
    const std::vector<std::uint32_t> desktop = ScreenCopy();
    if (Indexed()) {
        EXPECT_FALSE(platform::DrawScreenInto(lent->data(), kScreenWidth, kScreenHeight, pitch));
        return;
    }
    ASSERT_TRUE(platform::DrawScreenInto(lent->data(), kScreenWidth, kScreenHeight, pitch));
    EXPECT_TRUE(platform::ScreenDrawnInto(lent->data()));
    EXPECT_EQ(desktop, *lent);

    ScreenDC screen;
    const RECT r{10, 20, 30, 25};
    FillRect(screen, &r, HBRUSH(GetStockObject(BLACK_BRUSH)));
    // Pixel (15, 22) lies inside r; its index is 22 * 320 + 15 = 7055.
    EXPECT_EQ(0u, (*lent)[std::size_t(22 * kScreenWidth + 15)]);
    EXPECT_EQ(ScreenCopy(), *lent);

    platform::TakeScreenBack(lent->data());
    EXPECT_FALSE(platform::ScreenDrawnInto(lent->data()));
    const std::vector<std::uint32_t> shown = *lent;
    // Scribbling over the buffer proves that the screen took its picture along and no longer reads
    // from here.
    std::fill(lent->begin(), lent->end(), 0xCDu);
    EXPECT_EQ(shown, ScreenCopy());

    ASSERT_TRUE(platform::DrawScreenInto(lent->data(), kScreenWidth, kScreenHeight, pitch));
    // This time the resize ends the loan, without TakeScreenBack. The 230 rows left still contain
    // r, so the same rectangle can be drawn again.
    platform::ResizeScreen(kScreenWidth, kScreenHeight - 10);
    EXPECT_FALSE(platform::ScreenDrawnInto(lent->data()));
    lent.reset();  // freed: the sanitizers catch any later touch
    FillRect(screen, &r, HBRUSH(GetStockObject(WHITE_BRUSH)));
    // With nothing lent, this call must leave the screen as it is; the white pixel is read only
    // afterwards.
    platform::TakeScreenBack(nullptr);
    EXPECT_EQ(RGB(255, 255, 255), platform::ScreenPixel(15, 22));
}

// The TEST_P bodies run only through this instantiation, under names ending in Indexed8 and
// TrueColour.
GDI_BOTH_DEPTHS(ScreenTest);

}  // namespace
}  // namespace gdi_test
