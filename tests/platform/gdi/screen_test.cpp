// The screen itself: its desktop picture, what hosts read of it, snapshots.
#include <gtest/gtest.h>

#include <set>

#include "gdi_fixture.h"
#include "temp_dir.h"

namespace gdi_test {
namespace {

class ScreenTest : public BothDepths {};

TEST_P(ScreenTest, StartsWithTheSameManyColouredDesktopEveryTime) {
    std::vector<std::uint32_t> first(std::size_t(kScreenWidth) * kScreenHeight);
    platform::CopyScreenXrgb(first.data(), std::size_t(kScreenWidth) * 4);
    EXPECT_GT(std::set<std::uint32_t>(first.begin(), first.end()).size(), 20u);
    UseScreen(GetParam());
    std::vector<std::uint32_t> second(first.size());
    platform::CopyScreenXrgb(second.data(), std::size_t(kScreenWidth) * 4);
    EXPECT_EQ(first, second);
    EXPECT_EQ(GetParam(), platform::ScreenDepth());
}

TEST_P(ScreenTest, DrawingMovesTheChangeCount) {
    MemoryDC memory(4, 4);
    const std::uint64_t before = platform::ScreenChangeCount();
    const RECT r{0, 0, 4, 4};
    FillRect(memory, &r, HBRUSH(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(before, platform::ScreenChangeCount());  // a bitmap is not the screen
    ScreenDC screen;
    FillRect(screen, &r, HBRUSH(GetStockObject(BLACK_BRUSH)));
    EXPECT_GT(platform::ScreenChangeCount(), before);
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

GDI_BOTH_DEPTHS(ScreenTest);

}  // namespace
}  // namespace gdi_test
