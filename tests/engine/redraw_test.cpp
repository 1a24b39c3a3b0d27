// The redraw of a motion step on both screen depths: the trail strips of the
// four cases, long runs of every motion that must leave nothing but the
// picture and the banner, and the palette the step realizes.
#include "redraw.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine_state.h"
#include "motion_fixture.h"
#include "platform/gdi.h"
#include "platform/host.h"
#include "platform/host_input.h"
#include "platform/window.h"
#include "quillom/quillom.h"

namespace quillom {
namespace {

using motion_test::Expectation;
using motion_test::kSentinel;
using motion_test::kXrgbSentinel;
using motion_test::MotionTest;

class RedrawTest : public MotionTest, public ::testing::WithParamInterface<int> {};

struct TrailCase {
    const char* name;
    POINT from;
    POINT to;
    std::vector<RECT> strips;
};

// On a screen filled with a sentinel colour, exactly the strips turn black.
TEST_P(RedrawTest, FillsExactlyTheStripsOfEachCase) {
    StartScreen(GetParam(), 640, 480);
    MakePicture(200, 100);
    const TrailCase cases[] = {
        {"case 1, right and up", {100, 100}, {105, 95}, {{100, 100, 105, 200}, {105, 195, 300, 200}}},
        {"case 2, down-right", {100, 100}, {105, 105}, {{100, 100, 105, 200}, {105, 100, 300, 105}}},
        {"case 3, up-left", {100, 100}, {95, 95}, {{295, 100, 300, 200}, {100, 195, 295, 200}}},
        {"case 4, left and down", {100, 100}, {95, 105}, {{295, 100, 300, 200}, {100, 100, 295, 105}}},
        {"pure move right: no second strip", {100, 100}, {105, 100}, {{100, 100, 105, 200}}},
        {"no move: no strip", {100, 100}, {100, 100}, {}},
        {"apart, right and down: the first strip covers the old place", {100, 100}, {400, 300}, {{100, 100, 400, 200}}},
        {"apart, left and up", {400, 300}, {100, 100}, {{300, 300, 600, 400}}},
    };
    for (const TrailCase& c : cases) {
        SCOPED_TRACE(c.name);
        Fill(kSentinel);
        engine.placement.prevX = c.from.x;
        engine.placement.prevY = c.from.y;
        engine.placement.posX = c.to.x;
        engine.placement.posY = c.to.y;
        EXPECT_EQ(0, RedrawMoved(window_));
        Expectation expected;
        expected.picture = c.to;
        expected.black = c.strips;
        expected.elsewhere = kXrgbSentinel;
        EXPECT_EQ("", FirstDifference(expected));
    }
}

// The palette is made from the DIB once and kept from step to step (PAINTDIB
// deletes it after a paint); a DIB without a colour table gets the stock one.
TEST_P(RedrawTest, MakesThePaletteOnceAndKeepsIt) {
    StartScreen(GetParam(), 320, 240);
    MakePicture(64, 48);
    MOVETHEWINDOW(window_);
    const HPALETTE made = engine.picture.palette;
    ASSERT_TRUE(made);
    EXPECT_EQ(GetParam() != 8, made == HPALETTE(GetStockObject(DEFAULT_PALETTE)));
    for (int i = 0; i < 5; ++i) MOVETHEWINDOW(window_);
    EXPECT_EQ(made, engine.picture.palette);
}

// "Banner" 0: a step draws the picture and its trail, and nothing in the
// corner.
TEST_P(RedrawTest, WithoutTheBannerTheCornerStaysAsItWas) {
    StartScreen(GetParam(), 320, 240);
    MakePicture(64, 48);
    engine.settings.banner = 0;
    Fill(kSentinel);
    engine.placement.prevX = engine.placement.posX = 200;
    engine.placement.prevY = engine.placement.posY = 150;
    EXPECT_EQ(0, RedrawMoved(window_));
    Expectation expected;
    expected.picture = {200, 150};
    expected.elsewhere = kXrgbSentinel;
    expected.banner = false;
    EXPECT_EQ("", FirstDifference(expected));
}

INSTANTIATE_TEST_SUITE_P(Depths, RedrawTest, ::testing::Values(8, 24), engine_test::DepthName);

struct RunCase {
    const char* name;
    INT16 moveType;
    INT16 step;
    POINT start;
    int steps;
};

const RunCase kRuns[] = {
    {"Float", kMoveFloat, 7, {0, 0}, 200},
    {"RandomPositions", kMoveRandomPositions, 1, {10, 10}, 100},
    {"Parade", kMoveParade, 9, {-64, 0}, 200},
};

class LongRunTest : public MotionTest, public ::testing::WithParamInterface<std::tuple<RunCase, int>> {};

// After every step of a long run: the picture at its place, the banner, and
// black everywhere else. Float and Parade pass over the banner's corner.
TEST_P(LongRunTest, LeavesOnlyThePictureAndTheBanner) {
    const auto& [run, depth] = GetParam();
    StartScreen(depth, 320, 240);
    MakePicture(64, 48);
    engine.settings.moveType = run.moveType;
    engine.settings.step = run.step;
    engine.placement.posX = run.start.x;
    engine.placement.posY = run.start.y;
    for (int i = 0; i < run.steps; ++i) {
        ASSERT_EQ(1, MOVETHEWINDOW(window_));
        ASSERT_EQ("", CheckStep()) << "after step " << i + 1 << " at (" << engine.placement.posX << ", "
                                   << engine.placement.posY << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(Motions, LongRunTest, ::testing::Combine(::testing::ValuesIn(kRuns), ::testing::Values(8, 24)),
                         [](const ::testing::TestParamInfo<std::tuple<RunCase, int>>& info) {
                             return std::string(std::get<0>(info.param).name) + "Depth" +
                                    std::to_string(std::get<1>(info.param));
                         });

class RedrawPaletteTest : public MotionTest {};

// On the 256-colour screen the picture's palette is realized in the
// foreground: its grays take the free entries of the system palette.
TEST_F(RedrawPaletteTest, RealizesThePaletteInTheForeground) {
    StartScreen(8, 320, 240);
    MakePicture(64, 48);
    MOVETHEWINDOW(window_);
    HDC dc = GetDC(window_);
    PALETTEENTRY entries[256];
    ASSERT_EQ(256, GetSystemPaletteEntries(dc, 0, 256, entries));
    ReleaseDC(window_, dc);
    int grays = 0;
    for (const PALETTEENTRY& e : entries) grays += e.peRed == e.peGreen && e.peGreen == e.peBlue;
    EXPECT_GT(grays, 200);
}

// A palette that cannot be made (here: no memory for its block) ends the step
// after the banner: the picture is neither copied nor its trail erased, and
// the next step, with memory back, makes the palette and draws again.
TEST_F(RedrawPaletteTest, WithoutAPaletteOnlyTheBannerIsDrawnAndTheNextStepTriesAgain) {
    StartScreen(8, 320, 240);
    MakePicture(64, 48);
    engine.placement.posX = 100;
    engine.placement.posY = 100;
    MOVETHEWINDOW(window_);
    ASSERT_EQ("", CheckStep());
    DeleteObject(engine.picture.palette);
    engine.picture.palette = HPALETTE();

    platform::HostOptions options = platform::Options();
    const platform::HostOptions roomy = options;
    options.memoryCap = 64;
    platform::SetOptions(options);
    // The step tells the failure in a message box; Enter answers it.
    platform::InjectKey(VK_RETURN, true, '\r');
    platform::InjectKey(VK_RETURN, false, '\r');
    MOVETHEWINDOW(window_);
    platform::SetOptions(roomy);
    EXPECT_FALSE(engine.picture.palette);
    Expectation unchanged;
    unchanged.picture = {101, 101};
    EXPECT_EQ("", FirstDifference(unchanged));

    MOVETHEWINDOW(window_);
    EXPECT_TRUE(engine.picture.palette);
    EXPECT_EQ(103, engine.placement.posX);
}

// Without a DIB block to make the palette from (DOSTARTUP could not get one),
// the step ends quietly after the banner; a palette already made still lets
// it draw.
TEST_F(RedrawPaletteTest, WithoutADibBlockOnlyAnExistingPaletteLetsTheStepDraw) {
    StartScreen(24, 320, 240);
    MakePicture(64, 48);
    engine.placement.posX = 100;
    engine.placement.posY = 100;
    const HGLOBAL block = engine.picture.dibHandle;
    engine.picture.dibHandle = HGLOBAL();

    MOVETHEWINDOW(window_);
    EXPECT_FALSE(engine.picture.palette);
    Expectation nothingButTheBanner;
    nothingButTheBanner.picture = {-1000, -1000};
    EXPECT_EQ("", FirstDifference(nothingButTheBanner));

    engine.picture.palette = HPALETTE(GetStockObject(DEFAULT_PALETTE));
    MOVETHEWINDOW(window_);
    EXPECT_EQ("", CheckStep());
    engine.picture.dibHandle = block;
}

}  // namespace
}  // namespace quillom
