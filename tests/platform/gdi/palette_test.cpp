// Palettes on the 8-bit screen: foreground realization takes free entries
// and tells the top-level windows, background realization maps to the
// nearest entries quietly; drawn pixels follow the system palette. On the
// true-colour screen palettes change nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <sstream>
#include <tuple>

#include "gdi/colour.h"
#include "gdi/realize.h"
#include "gdi_fixture.h"
#include "platform/host_input.h"
#include "platform/window.h"

namespace gdi_test {
namespace {

// One palette message as a window received it; wParam identifies the window that realized its
// palette.
struct Sent {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
};

// Shared by the window procedure, which has no access to the fixture, and the tests. It outlives
// each test, so SetUp clears it.
std::vector<Sent>& Log() {
    static std::vector<Sent> log;
    return log;
}

// Records the two palette messages and passes everything on, so the windows otherwise behave in
// the default way.
LRESULT CALLBACK_Recorder(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PALETTECHANGED || message == WM_PALETTEISCHANGING) Log().push_back({hwnd, message, wParam});
    return DefWindowProc(hwnd, message, wParam, lParam);
}

std::vector<PALETTEENTRY> GreyRamp() {
    std::vector<PALETTEENTRY> entries;
    for (int i = 0; i < 256; ++i) entries.push_back({BYTE(i), BYTE(i), BYTE(i), 0});
    return entries;
}

HPALETTE MakePalette(const std::vector<PALETTEENTRY>& entries) {
    // LOGPALETTE is two WORDs, version and count, followed by the entries, hence the 4 bytes ahead
    // of them. The count is a WORD, so it limits how many entries can be passed.
    std::vector<BYTE> block(4 + entries.size() * sizeof(PALETTEENTRY));
    auto* logical = reinterpret_cast<LOGPALETTE*>(block.data());
    logical->palVersion = 0x300;
    logical->palNumEntries = WORD(entries.size());
    std::memcpy(logical->palPalEntry, entries.data(), entries.size() * sizeof(PALETTEENTRY));
    return CreatePalette(logical);
}

// One row in which pixel x has index x, so that once painted at the origin, screen column x shows
// entry x. The index is a BYTE, which allows at most 256 entries.
Dib DibOf(const std::vector<PALETTEENTRY>& entries) {
    std::vector<COLORREF> table;
    for (const PALETTEENTRY& e : entries) table.push_back(RGB(e.peRed, e.peGreen, e.peBlue));
    Dib dib = Dib::Indexed(int(entries.size()), 1, table);
    for (int x = 0; x < dib.width(); ++x) dib.SetIndex(x, 0, BYTE(x));
    return dib;
}

// For the 8-bit screen only: the true-colour screen reports no system palette entries, and the
// check would fail.
std::vector<PALETTEENTRY> SystemEntries(HDC dc) {
    std::vector<PALETTEENTRY> entries(256);
    EXPECT_EQ(256, GetSystemPaletteEntries(dc, 0, 256, entries.data()));
    return entries;
}

// Leaves out peFlags, which is not part of the colour.
bool SameColours(const std::vector<PALETTEENTRY>& a, const std::vector<PALETTEENTRY>& b, int index) {
    return a[index].peRed == b[index].peRed && a[index].peGreen == b[index].peGreen &&
           a[index].peBlue == b[index].peBlue;
}

// Three top-level windows, whose palette messages go to the log, and a DC on the first of them.
// The tests realize palettes through that DC, or through one on the second window, and then look
// at the messages, the system palette and the screen.
class PaletteTest : public testing::TestWithParam<int> {
protected:
    void SetUp() override {
        UseScreen(GetParam());
        platform::ResetWindowManager();
        WNDCLASS wc;
        wc.lpfnWndProc = CALLBACK_Recorder;
        wc.lpszClassName = "GdiPaletteTest";
        wc.hbrBackground = HBRUSH(GetStockObject(BLACK_BRUSH));
        ASSERT_NE(0, RegisterClass(&wc));
        // The first window is wide enough for a 256-pixel DIB; the others lie below it.
        const RECT places[3] = {{0, 0, 300, 100}, {0, 120, 100, 170}, {100, 120, 200, 170}};
        for (int i = 0; i < 3; ++i) {
            const RECT& p = places[i];
            windows_[i] =
                CreateWindowEx(0, "GdiPaletteTest", "", WS_POPUP | WS_VISIBLE, p.left, p.top, INT16(p.right - p.left),
                               INT16(p.bottom - p.top), HWND(), HMENU(), HINSTANCE(), nullptr);
            ASSERT_TRUE(windows_[i]);
        }
        dc_ = GetDC(windows_[0]);
        ASSERT_TRUE(dc_);
        // Cleared last, so that messages caused by creating the windows do not count towards a
        // test.
        Log().clear();
    }
    void TearDown() override {
        ReleaseDC(windows_[0], dc_);
        platform::ResetWindowManager();
    }

    // Paints the DIB 1:1 at the top left of the first window's client area.
    void Paint(const Dib& dib) {
        // StretchDIBits returns the number of rows it handled. A failed ASSERT leaves only this
        // helper; the calling test runs on.
        ASSERT_EQ(dib.height(),
                  StretchDIBits(dc_, 0, 0, INT16(dib.width()), INT16(dib.height()), 0, 0, INT16(dib.width()),
                                INT16(dib.height()), dib.bits(), dib.info(), DIB_RGB_COLORS, SRCCOPY));
    }

    // Turns the log into text with windows named by their place in windows_, such as "CHANGED to 1
    // from 0; ". A handle that is none of the three shows as 3.
    std::string Messages() const {
        std::ostringstream out;
        for (const Sent& s : Log()) {
            int who = 0;
            while (who < 3 && windows_[who] != s.hwnd) ++who;
            int from = 0;
            while (from < 3 && windows_[from].value != s.wParam) ++from;
            out << (s.message == WM_PALETTECHANGED ? "CHANGED" : "ISCHANGING") << " to " << who << " from " << from
                << "; ";
        }
        return out.str();
    }

    // Window 0 is the one painted on and the owner of dc_; 1 and 2 listen, and 1 also acts as the
    // competing window.
    HWND windows_[3];
    HDC dc_;
};

using IndexedPaletteTest = PaletteTest;

TEST_P(IndexedPaletteTest, ForegroundRealizationTakesFreeEntriesAndTellsTheWindows) {
    const std::vector<PALETTEENTRY> before = SystemEntries(dc_);
    HPALETTE greys = MakePalette(GreyRamp());
    // FALSE asks for a foreground palette. Selecting changes nothing on the screen yet;
    // RealizePalette does that and returns how many entries it changed.
    ASSERT_TRUE(SelectPalette(dc_, greys, FALSE));
    EXPECT_GT(RealizePalette(dc_), 0);

    const std::vector<PALETTEENTRY> after = SystemEntries(dc_);
    int changedFree = 0;
    for (int i = 0; i < 256; ++i) {
        // The 20 static entries must survive any realization, because the stock colours are drawn
        // with them. That leaves 236 entries which may change.
        if (platform::gdi::IsStaticIndex(i)) {
            EXPECT_TRUE(SameColours(before, after, i)) << "static entry " << i;
        } else {
            changedFree += !SameColours(before, after, i);
        }
    }
    EXPECT_GT(changedFree, 200);
    // Every top-level window hears of it, the change announced first, with
    // the realizing window in wParam.
    const std::string got = Messages();
    for (const char* line :
         {"ISCHANGING to 1 from 0", "ISCHANGING to 2 from 0", "CHANGED to 1 from 0", "CHANGED to 2 from 0"}) {
        EXPECT_NE(std::string::npos, got.find(line)) << got;
    }
    // Compares the last announcement with the first completed change. The search for "CHANGED"
    // cannot stop inside "ISCHANGING", as the two words part after "CHANG".
    EXPECT_LT(got.rfind("ISCHANGING"), got.find("CHANGED")) << got;

    // Without this the messages of the first realization would still be in the text compared
    // below.
    Log().clear();
    EXPECT_EQ(0, RealizePalette(dc_));  // the same palette again changes nothing
    EXPECT_EQ("", Messages());

    Paint(DibOf(GreyRamp()));
    std::set<COLORREF> greysShown;
    for (int x = 0; x < 256; ++x) greysShown.insert(platform::ScreenPixel(x, 0));
    // 256 greys compete for 236 free entries, so not each can be shown exactly, but each free
    // entry should contribute a grey of its own.
    EXPECT_GE(greysShown.size(), 236u);
    // The palette has to leave the DC before it can be deleted; the stock default takes its place.
    SelectPalette(dc_, HPALETTE(GetStockObject(DEFAULT_PALETTE)), FALSE);
    EXPECT_TRUE(DeleteObject(greys));
}

TEST_P(IndexedPaletteTest, BackgroundRealizationMapsToTheNearestEntriesQuietly) {
    std::vector<PALETTEENTRY> entries;
    for (int i = 0; i < 64; ++i) entries.push_back({BYTE(i * 4), BYTE(255 - i * 3), BYTE(i * 2 + 7), 0});
    const std::vector<PALETTEENTRY> system = SystemEntries(dc_);
    HPALETTE palette = MakePalette(entries);
    // TRUE makes it a background palette, which has to do with the colours already in the system
    // palette.
    SelectPalette(dc_, palette, TRUE);
    RealizePalette(dc_);
    EXPECT_EQ("", Messages());
    const std::vector<PALETTEENTRY> after = SystemEntries(dc_);
    for (int i = 0; i < 256; ++i) EXPECT_TRUE(SameColours(system, after, i)) << i;

    Paint(DibOf(entries));
    for (int x = 0; x < 64; ++x) {
        const platform::gdi::Rgb want{entries[x].peRed, entries[x].peGreen, entries[x].peBlue};
        int best = 1 << 30;
        for (const PALETTEENTRY& s : system) {
            best = std::min(best, platform::gdi::DistanceSquared({s.peRed, s.peGreen, s.peBlue}, want));
        }
        const COLORREF shown = platform::ScreenPixel(x, 0);
        // Compares distances and not colours, because two system entries may be equally near and
        // either is a right answer.
        EXPECT_EQ(best, platform::gdi::DistanceSquared(platform::gdi::RgbOf(shown), want)) << x;
    }
    SelectPalette(dc_, HPALETTE(GetStockObject(DEFAULT_PALETTE)), FALSE);
    DeleteObject(palette);
}

TEST_P(IndexedPaletteTest, DrawnPixelsChangeColourWithTheSystemPalette) {
    std::vector<PALETTEENTRY> reds, greens;
    for (int i = 0; i < 200; ++i) {
        // The reds run from 55 to 254, so RGB(100, 0, 0) is entry 45 and the brush can be matched
        // exactly.
        reds.push_back({BYTE(55 + i), 0, 0, 0});
        greens.push_back({0, BYTE(55 + i), 0, 0});
    }
    HPALETTE redPalette = MakePalette(reds);
    SelectPalette(dc_, redPalette, FALSE);
    RealizePalette(dc_);
    HBRUSH brush = CreateSolidBrush(RGB(100, 0, 0));
    const RECT r{0, 0, 10, 10};
    FillRect(dc_, &r, brush);
    EXPECT_EQ(RGB(100, 0, 0), platform::ScreenPixel(5, 5));  // the realized palette's colour, exactly
    const RECT beside{10, 0, 20, 10};
    FillRect(dc_, &beside, HBRUSH(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(RGB(0, 0, 0), platform::ScreenPixel(15, 5));  // a static colour, though the palette lacks it
    // Kept to show below that the stored pixel stays the same while the colour behind it changes.
    const int index = platform::ScreenIndex(5, 5);

    HDC other = GetDC(windows_[1]);
    HPALETTE greenPalette = MakePalette(greens);
    SelectPalette(other, greenPalette, FALSE);
    // A second window realizing in the foreground takes over the free entries for its greens.
    // Nothing is redrawn, so the old pixel now shows whatever colour its entry was given, one with
    // no red in it.
    RealizePalette(other);
    EXPECT_EQ(index, platform::ScreenIndex(5, 5));
    EXPECT_NE(RGB(100, 0, 0), platform::ScreenPixel(5, 5));
    EXPECT_EQ(0, GetRValue(platform::ScreenPixel(5, 5)));

    // Both DCs go back to the default palette before the palettes are deleted, as a selected
    // object cannot be.
    SelectPalette(other, HPALETTE(GetStockObject(DEFAULT_PALETTE)), FALSE);
    ReleaseDC(windows_[1], other);
    SelectPalette(dc_, HPALETTE(GetStockObject(DEFAULT_PALETTE)), FALSE);
    DeleteObject(brush);
    DeleteObject(redPalette);
    DeleteObject(greenPalette);
}

// Bands of one picture ask for the same colour table again and again; a
// repaint must still follow a changed table, a newly realized palette and a
// system palette changed by another window.
TEST_P(IndexedPaletteTest, RepaintsFollowTheTableThePaletteAndTheSystemPalette) {
    std::vector<PALETTEENTRY> reds, greens;
    for (int i = 0; i < 200; ++i) {
        reds.push_back({BYTE(55 + i), 0, 0, 0});
        greens.push_back({0, BYTE(55 + i), 0, 0});
    }
    // Relies on DibOf placing entry x at column x of the top row.
    const auto showsExactly = [](const std::vector<PALETTEENTRY>& entries, int x) {
        return platform::ScreenPixel(x, 0) == RGB(entries[x].peRed, entries[x].peGreen, entries[x].peBlue);
    };
    HPALETTE redPalette = MakePalette(reds);
    SelectPalette(dc_, redPalette, FALSE);
    RealizePalette(dc_);
    Dib dib = DibOf(reds);
    Paint(dib);
    EXPECT_TRUE(showsExactly(reds, 7));
    // Only the table changes, from red 62 to white, while the pixel indexes stay as they were. A
    // translation kept from the paint before would still show the red.
    dib.SetTableEntry(7, RGB(255, 255, 255));
    Paint(dib);
    EXPECT_EQ(RGB(255, 255, 255), platform::ScreenPixel(7, 0));  // a static colour

    const Dib greenDib = DibOf(greens);
    Paint(greenDib);
    EXPECT_FALSE(showsExactly(greens, 100));  // the reds cannot show it
    HDC other = GetDC(windows_[1]);
    HPALETTE greenPalette = MakePalette(greens);
    SelectPalette(other, greenPalette, FALSE);
    RealizePalette(other);
    // dc_ still has the red palette selected. Its entries lead to the same places in the system
    // palette as before, but the other window has filled those with greens.
    Paint(greenDib);  // through the same palette, whose entries now show greens
    int exact = 0;
    for (int x = 0; x < 200; ++x) exact += showsExactly(greens, x);
    // 150 and not 200, because 236 entries are free and some greens may sit in ones the red
    // palette does not lead to.
    EXPECT_GE(exact, 150);

    SelectPalette(dc_, greenPalette, FALSE);
    RealizePalette(dc_);
    Paint(greenDib);
    // With the greens selected and realized here, each of the 200 has an entry the DC can reach,
    // so now all must be exact.
    for (int x = 0; x < 200; ++x) EXPECT_TRUE(showsExactly(greens, x)) << x;

    SelectPalette(other, HPALETTE(GetStockObject(DEFAULT_PALETTE)), FALSE);
    ReleaseDC(windows_[1], other);
    SelectPalette(dc_, HPALETTE(GetStockObject(DEFAULT_PALETTE)), FALSE);
    DeleteObject(redPalette);
    DeleteObject(greenPalette);
}

TEST_P(IndexedPaletteTest, ASimilarPaletteRealizedLaterKeepsDrawnPixelsClose) {
    // Like a preview pass's palette followed by the final pass's: nearly the same colours.
    std::vector<PALETTEENTRY> first, second;
    // The second palette differs from the first by 2 in green and 1 in blue, and 4 + 1 = 5 is
    // within the limit of 6 used below.
    for (int i = 0; i < 200; ++i) {
        first.push_back({BYTE(55 + i), BYTE(i / 2), 0, 0});
        second.push_back({BYTE(55 + i), BYTE(i / 2 + 2), 1, 0});
    }
    HPALETTE palette = MakePalette(first);
    SelectPalette(dc_, palette, FALSE);
    RealizePalette(dc_);
    Paint(DibOf(first));
    HPALETTE next = MakePalette(second);
    // The picture is not painted again after this; the pixels keep their indexes and the check is
    // on how far their colours moved.
    SelectPalette(dc_, next, FALSE);
    RealizePalette(dc_);
    // Entries move to the nearest new colours, so nearly every pixel keeps
    // nearly its colour (a few entries go to colours left over at the end).
    int close = 0;
    for (int x = 0; x < 200; ++x) {
        const platform::gdi::Rgb drawn{first[x].peRed, first[x].peGreen, first[x].peBlue};
        close += platform::gdi::DistanceSquared(platform::gdi::RgbOf(platform::ScreenPixel(x, 0)), drawn) <= 6;
    }
    EXPECT_GE(close, 195);
    SelectPalette(dc_, HPALETTE(GetStockObject(DEFAULT_PALETTE)), FALSE);
    DeleteObject(palette);
    DeleteObject(next);
}

TEST_P(IndexedPaletteTest, DefaultPaletteDrawsTheNearestStaticColour) {
    HBRUSH brush = CreateSolidBrush(RGB(100, 100, 110));
    const RECT r{0, 0, 4, 4};
    FillRect(dc_, &r, brush);
    // Against (100, 100, 110) the squared distance of this grey is 28 * 28 + 28 * 28 + 18 * 18 =
    // 1892, less than that of the other static colours.
    EXPECT_EQ(RGB(128, 128, 128), platform::ScreenPixel(1, 1));
    DeleteObject(brush);
    // The default palette's colours are already in the static entries, so realizing it changes
    // nothing and no window is told.
    EXPECT_EQ(0, RealizePalette(dc_));
    EXPECT_EQ("", Messages());
}

// Both suite names are aliases of one fixture. Keeping them apart lets each set of tests run only
// at the depth it is written for, 8 bits here and 24 below.
INSTANTIATE_TEST_SUITE_P(Indexed8, IndexedPaletteTest, testing::Values(8));

using TrueColourPaletteTest = PaletteTest;

TEST_P(TrueColourPaletteTest, PalettesAreAcceptedAndChangeNothing) {
    HPALETTE greys = MakePalette(GreyRamp());
    ASSERT_TRUE(SelectPalette(dc_, greys, FALSE));
    RealizePalette(dc_);
    EXPECT_EQ("", Messages());
    // Zero entries are reported, so the null buffer is never written to.
    EXPECT_EQ(0, GetSystemPaletteEntries(dc_, 0, 256, nullptr));
    HBRUSH brush = CreateSolidBrush(RGB(100, 101, 102));
    const RECT r{0, 0, 4, 4};
    FillRect(dc_, &r, brush);
    // The three components differ by one each, so rounding to a nearby palette colour or swapping
    // channels would show.
    EXPECT_EQ(RGB(100, 101, 102), platform::ScreenPixel(1, 1));
    DeleteObject(brush);
    SelectPalette(dc_, HPALETTE(GetStockObject(DEFAULT_PALETTE)), FALSE);
    EXPECT_TRUE(DeleteObject(greys));
}

INSTANTIATE_TEST_SUITE_P(TrueColour, TrueColourPaletteTest, testing::Values(24));

// New colours take free entries closest pair first: checked against a plain
// sort of every (distance, colour, entry) triple, with as many new colours as
// free entries, more of them, and fewer.
TEST(ForegroundRealizationTest, NewColoursTakeFreeEntriesClosestPairFirst) {
    using platform::gdi::Rgb;
    // A fixed seed makes the colours the same on each run, so a failure can be repeated.
    std::uint32_t seed = 7;
    const auto next = [&seed] { return BYTE((seed = seed * 1664525u + 1013904223u) >> 24); };
    for (int count : {236, 256, 40}) {
        platform::gdi::SystemColours system{};
        // Braced lists are evaluated from left to right, so red, green and blue draw from the
        // sequence in a fixed order.
        for (Rgb& c : system) c = {next(), next(), next()};
        std::vector<PALETTEENTRY> entries;
        for (int k = 0; k < count; ++k) entries.push_back({next(), next(), next(), 0});

        // Tuples compare member by member, so equal distances are settled by the lower colour and
        // then by the lower entry. The function under test must settle ties in the same way.
        std::vector<std::tuple<int, int, int>> pairs;  // distance, colour, entry
        for (int k = 0; k < count; ++k) {
            // The static entries are split between the two ends of the system palette; the loop
            // runs over the free ones between them.
            for (int i = platform::gdi::kStaticHalf; i < platform::gdi::kSystemPaletteSize - platform::gdi::kStaticHalf;
                 ++i) {
                const Rgb c{entries[k].peRed, entries[k].peGreen, entries[k].peBlue};
                pairs.emplace_back(platform::gdi::DistanceSquared(system[i], c), k, i);
            }
        }
        std::sort(pairs.begin(), pairs.end());
        // -1 marks a colour that has no entry yet.
        std::vector<int> want(std::size_t(count), -1);
        std::set<int> taken;
        for (const auto& [d, k, i] : pairs) {
            // Going through the pairs from the closest, a pair counts only if both its colour and
            // its entry are still unused. An entry once given is never taken back, even if a later
            // colour then has to settle for a poorer one.
            if (want[std::size_t(k)] < 0 && !taken.count(i)) {
                want[std::size_t(k)] = i;
                taken.insert(i);
            }
        }

        const platform::gdi::Realization got = platform::gdi::RealizeForeground(entries, system);
        for (int k = 0; k < count; ++k) {
            // With 256 colours for 236 free entries, 20 are left without one. The plain search
            // does not say where those go, so they are not checked.
            if (want[std::size_t(k)] < 0) continue;
            EXPECT_EQ(want[std::size_t(k)], got.mapping[std::size_t(k)]) << count << " " << k;
        }
    }
}

// A colour some free entries show already keeps the lowest of them, a
// second entry of the same colour in the palette shares it, and the system
// palette does not change.
TEST(ForegroundRealizationTest, ColoursShownAlreadyKeepTheLowestEntryShowingThem) {
    using platform::gdi::Rgb;
    platform::gdi::SystemColours system{};
    // The red component equals the index, so each entry starts with a colour of its own and a
    // match can be traced to its place.
    for (int i = 0; i < platform::gdi::kSystemPaletteSize; ++i) system[std::size_t(i)] = {BYTE(i), 7, 9};
    const Rgb shown{1, 2, 3};
    // Three entries show the same colour, with the lowest, 40, neither first nor last in the list.
    for (int i : {200, 40, 120}) system[std::size_t(i)] = shown;
    const std::vector<PALETTEENTRY> entries = {{50, 7, 9, 0}, {1, 2, 3, 0}, {1, 2, 3, 0}};
    const platform::gdi::Realization got = platform::gdi::RealizeForeground(entries, system);
    EXPECT_EQ(50, got.mapping[0]);
    EXPECT_EQ(40, got.mapping[1]);
    EXPECT_EQ(40, got.mapping[2]);
    // All the colours asked for are there already, so no entry may be given up for them.
    EXPECT_TRUE(got.system == system);
}

TEST(PaletteObjectTest, EntriesNearestIndexAndStockPalette) {
    // A plain TEST without the fixture, so it chooses the 8-bit screen itself.
    UseScreen(8);
    std::vector<PALETTEENTRY> entries = {{0, 0, 0, 0}, {200, 10, 10, 0}, {10, 200, 10, 0}};
    HPALETTE palette = MakePalette(entries);
    ASSERT_TRUE(palette);
    PALETTEENTRY read[3] = {};
    EXPECT_EQ(3, GetPaletteEntries(palette, 0, 3, read));
    EXPECT_EQ(200, read[1].peRed);
    // Ten entries are asked for from index 1, but only two remain; the return value is the number
    // actually copied.
    EXPECT_EQ(2, GetPaletteEntries(palette, 1, 10, read));
    // A count of 0 asks for the size of the palette, and no buffer is needed.
    EXPECT_EQ(3, GetPaletteEntries(palette, 0, 0, nullptr));
    // By squared distance, (200, 10, 10) is 2500 + 100 + 100 = 2700 away and black 62500, so index
    // 1 wins.
    EXPECT_EQ(1, GetNearestPaletteIndex(palette, RGB(250, 0, 0)));
    EXPECT_EQ(2, GetNearestPaletteIndex(palette, RGB(0, 150, 0)));
    WORD count = 0;
    // For a palette GetObject delivers just the number of entries, as a 2-byte WORD.
    EXPECT_EQ(2, GetObject(palette, sizeof count, &count));
    EXPECT_EQ(3, count);
    EXPECT_TRUE(UnrealizeObject(palette));
    EXPECT_TRUE(DeleteObject(palette));
    EXPECT_FALSE(DeleteObject(palette));  // stale handle
    HGDIOBJ stock = GetStockObject(DEFAULT_PALETTE);
    EXPECT_TRUE(DeleteObject(stock));  // harmless
    // The stock palette still answers after DeleteObject, with its 20 entries.
    EXPECT_EQ(20, GetPaletteEntries(HPALETTE(stock), 0, 0, nullptr));
    LOGPALETTE empty{0x300, 0, {}};
    // A palette needs at least one entry; no entries and a null pointer both give a null handle.
    EXPECT_FALSE(CreatePalette(&empty));
    EXPECT_FALSE(CreatePalette(nullptr));
}

}  // namespace
}  // namespace gdi_test
