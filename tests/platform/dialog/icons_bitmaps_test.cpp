// Icons and bitmaps: the system's icons and a module's, drawn with their
// transparent pixels left alone, and a module's bitmaps of 1, 4, 8 and 24
// bits per pixel loaded as bitmaps of the screen, at both screen depths.
#include <algorithm>
#include <cstring>
#include <vector>

#include "dialog_fixture.h"
#include "platform/gdi.h"
#include "platform/host_screen.h"

namespace dialog_tests {
namespace {

// Loads icons and bitmaps, draws them on a 320 by 240 screen and reads pixels back, running each
// test at 8 and at 24 bits per pixel. The fixture paints the screen grey first, so a pixel that is
// still grey is one the drawing left alone. A module's resources are registered under a number and
// then loaded by that number. PackedDib builds the bitmap bytes in memory, so one set of expected
// colours serves the different bitmap depths.
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kGrey = RGB(128, 128, 128);

class IconsBitmapsTest : public DialogTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        // The depth is set before the DC is taken, so that the DC and the grey fill belong to the
        // screen under test.
        UseScreen(320, 240, GetParam());
        screen = GetDC(HWND());
        RECT all{0, 0, 320, 240};
        FillRect(screen, &all, HBRUSH(GetStockObject(GRAY_BRUSH)));
    }
    void TearDown() override {
        ReleaseDC(HWND(), screen);
        DialogTest::TearDown();
    }
    HDC screen;
};

TEST_P(IconsBitmapsTest, TheSystemsIconsAreThirtyTwoSquareAndDrawn) {
    const LPCSTR names[] = {IDI_HAND, IDI_EXCLAMATION, IDI_QUESTION, IDI_ASTERISK, IDI_APPLICATION};
    std::vector<WORD> handles;
    for (LPCSTR name : names) {
        HICON icon = LoadIcon(HINSTANCE(), name);
        ASSERT_TRUE(icon);
        // Loading the same icon twice has to give the same handle; the check for five different
        // icons further down compares handles and relies on it.
        EXPECT_EQ(icon, LoadIcon(HINSTANCE(), name)) << "one handle per icon";
        handles.push_back(icon.value);
        // Repainted for each icon, so that pixels of the one before are not counted. The area is
        // 40 pixels square and leaves a margin of 4 on each side of the icon, where stray drawing
        // would show.
        RECT clear{0, 0, 40, 40};
        FillRect(screen, &clear, HBRUSH(GetStockObject(GRAY_BRUSH)));
        EXPECT_TRUE(DrawIcon(screen, 4, 4, icon));
        int changed = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) {
                // The icon covers 4 up to but not including 4 + 32 = 36 in both directions.
                bool inside = x >= 4 && x < 36 && y >= 4 && y < 36;
                bool drawn = platform::ScreenPixel(x, y) != kGrey;
                if (!inside) {
                    EXPECT_FALSE(drawn) << x << "," << y;
                }
                changed += drawn;
            }
        // Pixels of the icon that happen to be this very grey count as not drawn, so the test asks
        // for a modest part of the 32 * 32 = 1024 and not for an exact number.
        EXPECT_GT(changed, 200);
    }
    // adjacent_find only sees equal neighbours, so the handles are sorted first.
    std::sort(handles.begin(), handles.end());
    EXPECT_EQ(handles.end(), std::adjacent_find(handles.begin(), handles.end())) << "five different icons";
    EXPECT_FALSE(LoadIcon(HINSTANCE(), MAKEINTRESOURCE(32600)));
    EXPECT_FALSE(DrawIcon(screen, 0, 0, HICON()));
}

// One character is one pixel. Its place in "rb" picks the colour from kArtColours, so r is red and
// b is blue; a blank is in neither and leaves the screen as it was.
constexpr const char* kArtRows[3] = {"rb ", " r ", "bbr"};
constexpr COLORREF kArtColours[] = {kRed, kBlue};
constexpr IconResource kArt{3, 3, "rb", kArtColours, kArtRows};

TEST_P(IconsBitmapsTest, AModulesIconDrawsItsColoursAndLeavesBlanks) {
    platform::RegisterResource(Module(), platform::ResourceType::Icon, 7, &kArt);
    HICON icon = LoadIcon(Module(), MAKEINTRESOURCE(7));
    ASSERT_TRUE(icon);
    // The string "#7" names the same resource as the number 7, and so must give the same handle.
    EXPECT_EQ(icon, LoadIcon(Module(), "#7"));
    EXPECT_FALSE(LoadIcon(Module(), MAKEINTRESOURCE(8)));
    DrawIcon(screen, 10, 10, icon);
    EXPECT_EQ(kRed, platform::ScreenPixel(10, 10));
    EXPECT_EQ(kBlue, platform::ScreenPixel(11, 10));
    EXPECT_EQ(kGrey, platform::ScreenPixel(12, 10)) << "blank";
    // Row 1 of the art is " r ", so its first pixel is blank too. The next check reads row 2,
    // "bbr", whose third pixel is red.
    EXPECT_EQ(kGrey, platform::ScreenPixel(10, 11));
    EXPECT_EQ(kRed, platform::ScreenPixel(12, 12));
}

// A packed DIB of 4 by 2 pixels, left to right red, green, blue, red on the
// top row and the reverse on the bottom row, at `bits` per pixel.
std::vector<BYTE> PackedDib(int bits) {
    const COLORREF top[4] = {kRed, kGreen, kBlue, kRed};
    // The colour table has 2, 16 or 256 entries for 1, 4 or 8 bits; at 24 bits the pixels hold
    // their own colours and there is no table.
    const int colours = bits <= 8 ? 1 << bits : 0;
    // Rows of a DIB are padded to a multiple of 4 bytes: 4 pixels of 1 bit give (4 + 31) / 32 * 4
    // = 4, and 4 pixels of 24 bits give 127 / 32 * 4 = 12.
    const int stride = (4 * bits + 31) / 32 * 4;
    // The zero fill matters: table entries not set below stay black, and the packing of several
    // pixels into a byte ORs into bytes that must start at 0.
    std::vector<BYTE> dib(sizeof(BITMAPINFOHEADER) + colours * 4 + stride * 2, 0);
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = 4;
    header.biHeight = 2;
    header.biPlanes = 1;
    header.biBitCount = WORD(bits);
    std::memcpy(dib.data(), &header, sizeof header);
    BYTE* table = dib.data() + sizeof header;
    const COLORREF palette[3] = {kRed, kGreen, kBlue};
    for (int i = 0; i < std::min(colours, 3); ++i) {
        // A table entry is stored as blue, green, red and a spare byte, hence the step of 4.
        table[i * 4 + 0] = GetBValue(palette[i]);
        table[i * 4 + 1] = GetGValue(palette[i]);
        table[i * 4 + 2] = GetRValue(palette[i]);
    }
    BYTE* rows = table + colours * 4;
    // One bit per pixel has two colours: blue becomes the second, green.
    auto index = [&](COLORREF c) { return std::min(c == kRed ? 0 : c == kGreen ? 1 : 2, std::max(colours - 1, 0)); };
    for (int y = 0; y < 2; ++y) {
        BYTE* row = rows + stride * (1 - y);  // bottom-up
        for (int x = 0; x < 4; ++x) {
            // The bottom row mirrors the top one: red, blue, green, red.
            COLORREF c = y == 0 ? top[x] : top[3 - x];
            if (bits == 24) {
                row[x * 3 + 0] = GetBValue(c);
                row[x * 3 + 1] = GetGValue(c);
                row[x * 3 + 2] = GetRValue(c);
            } else if (bits == 8) {
                row[x] = BYTE(index(c));
            } else {
                // The leftmost pixel takes the highest bits of its byte. At 4 bits the top row has
                // indices 0, 1, 2, 0 and becomes 0x01, 0x20; at 1 bit it is 0, 1, 1, 0 and becomes
                // 0x60.
                int perByte = 8 / bits;
                row[x / perByte] |= BYTE(index(c) << ((perByte - 1 - x % perByte) * bits));
            }
        }
    }
    return dib;
}

TEST_P(IconsBitmapsTest, BitmapsOfEveryDepthLoadAsTheScreensBitmaps) {
    for (int bits : {1, 4, 8, 24}) {
        std::vector<BYTE> dib = PackedDib(bits);
        BitmapResource resource{dib.data(), dib.size()};
        platform::RegisterResource(Module(), platform::ResourceType::Bitmap, UINT(100 + bits), &resource);
        HBITMAP bitmap = LoadBitmap(Module(), MAKEINTRESOURCE(WORD(100 + bits)));
        ASSERT_TRUE(bitmap) << bits;
        BITMAP info;
        GetObject(bitmap, sizeof info, &info);
        EXPECT_EQ(4, info.bmWidth);
        EXPECT_EQ(2, info.bmHeight);
        HDC memory = CreateCompatibleDC(screen);
        HGDIOBJ old = SelectObject(memory, bitmap);
        BitBlt(screen, 0, 0, 4, 2, memory, 0, 0, SRCCOPY);
        // The bitmap is taken out of the DC first, because GDI does not delete a bitmap that is
        // still selected.
        SelectObject(memory, old);
        DeleteDC(memory);
        DeleteObject(bitmap);
        // One bit per pixel holds two colours: the table's red and green.
        const COLORREF third = bits == 1 ? kGreen : kBlue;
        EXPECT_EQ(kRed, platform::ScreenPixel(0, 0)) << bits;
        EXPECT_EQ(kGreen, platform::ScreenPixel(1, 0)) << bits;
        EXPECT_EQ(third, platform::ScreenPixel(2, 0)) << bits;
        EXPECT_EQ(third, platform::ScreenPixel(1, 1)) << bits << " bottom row";
    }
}

TEST_P(IconsBitmapsTest, AMissingOrShortBitmapLoadsNothing) {
    EXPECT_FALSE(LoadBitmap(Module(), MAKEINTRESOURCE(999)));
    std::vector<BYTE> dib = PackedDib(8);
    // One byte less than the header, table and rows need: 40 + 256 * 4 + 2 * 4 = 1072, so the
    // resource claims 1071 and must be refused.
    BitmapResource shortened{dib.data(), dib.size() - 1};
    platform::RegisterResource(Module(), platform::ResourceType::Bitmap, 300, &shortened);
    EXPECT_FALSE(LoadBitmap(Module(), MAKEINTRESOURCE(300)));
}

INSTANTIATE_TEST_SUITE_P(Depths, IconsBitmapsTest, ::testing::Values(8, 24),
                         [](const auto& info) { return "Depth" + std::to_string(info.param); });

}  // namespace
}  // namespace dialog_tests
