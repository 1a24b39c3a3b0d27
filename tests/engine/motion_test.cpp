// The motion step: Float's drift with its clamps and reversals, Parade's
// scroll and restart, RandomPositions' range, and MOVETHEWINDOW's refusal
// while a load runs.
#include "motion.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine_state.h"
#include "motion_fixture.h"
#include "platform/host_screen.h"
#include "platform/runtime.h"
#include "quillom/quillom.h"

namespace quillom {
namespace {

using motion_test::MotionTest;

// The default direction is right and down, so a case that doesn't depend on it can give the
// position alone.
struct Placement {
    INT16 x = 0;
    INT16 y = 0;
    INT16 dirX = 1;
    INT16 dirY = 1;
};

// Comparing strings such as "(5, 5) dir +1 +1" makes one failure message show position and
// direction together.
std::string Text(const Placement& p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%d, %d) dir %+d %+d", p.x, p.y, p.dirX, p.dirY);
    return text;
}

Placement Current() {
    return {engine.placement.posX, engine.placement.posY, engine.placement.dirX, engine.placement.dirY};
}

// The engine as a load leaves it: a w × h picture at `from` in a 640 × 480
// client area.
void Place(INT16 moveType, INT16 step, INT16 w, INT16 h, Placement from) {
    // The reset comes before all settings, so that each case starts from the same state whatever
    // the last one left.
    ResetEngineState();
    engine.placement.clientRect = {0, 0, 640, 480};
    engine.settings.moveType = moveType;
    engine.settings.step = step;
    engine.placement.shownWidth = w;
    engine.placement.shownHeight = h;
    engine.placement.posX = from.x;
    engine.placement.posY = from.y;
    engine.placement.dirX = from.dirX;
    engine.placement.dirY = from.dirY;
    rtl::srand(1);
}

// There is no height, because the tests using these cases place a picture 100 high. In the
// 480-high client area the lowest y is then 380, and the rightmost x that still shows the whole
// picture is 640 - w.
struct StepCase {
    const char* name;
    INT16 w;
    INT16 step;
    Placement from;
    Placement to;
};

// The direction must turn in the very step that reaches a limit, so that the next one already
// leads away: from x 435 with step 5 the picture lands on 440 = 640 - 200 with dirX -1. Standing
// on an edge while heading inwards turns nothing, as the first case shows. At width 640 the only
// possible x is 0, so x stays, dirX keeps its sign, and y drifts on.
TEST(MoveStepTest, FloatClampsAtTheEdgesAndTurnsAway) {
    const StepCase cases[] = {
        {"first step from the corner", 200, 5, {0, 0, 1, 1}, {5, 5, 1, 1}},
        {"corner with -1, -1 clamps and flips both", 200, 5, {0, 0, -1, -1}, {0, 0, 1, 1}},
        {"reaching the bottom turns up", 200, 5, {375, 375, 1, 1}, {380, 380, 1, -1}},
        {"overshooting the bottom stops on it", 200, 5, {100, 378, 1, 1}, {105, 380, 1, -1}},
        {"reaching the right edge turns left", 200, 5, {435, 325, 1, -1}, {440, 320, -1, -1}},
        {"overshooting the left edge stops on it", 200, 5, {3, 200, -1, 1}, {0, 205, 1, 1}},
        {"overshooting the top stops on it", 200, 5, {200, 2, 1, -1}, {205, 0, 1, 1}},
        {"bottom-right corner turns both", 200, 5, {438, 378, 1, 1}, {440, 380, -1, -1}},
        {"as wide as the client area, going right: stays at 0", 640, 5, {0, 50, 1, 1}, {0, 55, 1, 1}},
        {"as wide as the client area, going left: stays at 0", 640, 5, {0, 50, -1, 1}, {0, 55, -1, 1}},
        {"the largest step", 200, 25, {100, 100, -1, 1}, {75, 125, -1, 1}},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.name);
        Place(kMoveFloat, c.step, c.w, 100, c.from);
        MoveStep();
        EXPECT_EQ(Text(c.to), Text(Current()));
    }
}

// Unlike Float, x may pass 440 and run up to 640, where no column is visible any more. The
// direction plays no part: with dirX -1 the picture still moves right, and y and both directions
// stay as they were.
TEST(MoveStepTest, ParadeScrollsRightUntilThePictureHasLeft) {
    const StepCase cases[] = {
        {"one step right", 200, 1, {100, 50, 1, 1}, {101, 50, 1, 1}},
        {"drawn at the right edge, entirely off-screen", 200, 1, {639, 50, -1, 1}, {640, 50, -1, 1}},
        {"a large step lands exactly on the edge", 200, 25, {615, 50, 1, 1}, {640, 50, 1, 1}},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.name);
        Place(kMoveParade, c.step, c.w, 100, c.from);
        MoveStep();
        EXPECT_EQ(Text(c.to), Text(Current()));
    }
}

TEST(MoveStepTest, ParadeRestartsJustLeftOfTheScreenOnANewRow) {
    // Each start would pass 640 with its step, to 641, 645 and 642. Landing exactly on 640 is not
    // yet a restart.
    const std::pair<INT16, INT16> fromAndStep[] = {{640, 1}, {620, 25}, {641, 1}};
    std::set<INT16> rows;
    for (int round = 0; round < 4; ++round) {
        for (auto [from, step] : fromAndStep) {
            SCOPED_TRACE(from);
            Place(kMoveParade, step, 200, 100, {from, 50, 1, -1});
            // Place seeds the generator with 1, so the new seed must follow it. The seeds run from
            // 1 to 55 and differ between rounds; otherwise each round would repeat the same rows.
            rtl::srand(unsigned(round * 10 + step));
            MoveStep();
            // Minus the picture's width, so its last column is at x -1, just out of sight.
            EXPECT_EQ(-200, engine.placement.posX);
            EXPECT_GE(engine.placement.posY, 0);
            EXPECT_LE(engine.placement.posY, 380);
            EXPECT_EQ(from, engine.placement.prevX);
            EXPECT_EQ(50, engine.placement.prevY);
            EXPECT_EQ(1, engine.placement.dirX);
            EXPECT_EQ(-1, engine.placement.dirY);
            rows.insert(engine.placement.posY);
        }
    }
    // Rows may coincide by chance, so only a second distinct row is required.
    EXPECT_GT(rows.size(), 1u);
}

TEST(MoveStepTest, RandomPositionsJumpsWithinTheClientArea) {
    Place(kMoveRandomPositions, 5, 200, 100, {0, 0});
    std::set<std::pair<INT16, INT16>> seen;
    for (int i = 0; i < 300; ++i) {
        const Placement before = Current();
        MoveStep();
        ASSERT_GE(engine.placement.posX, 0);
        ASSERT_LE(engine.placement.posX, 440);
        ASSERT_GE(engine.placement.posY, 0);
        ASSERT_LE(engine.placement.posY, 380);
        ASSERT_EQ(before.x, engine.placement.prevX);
        ASSERT_EQ(before.y, engine.placement.prevY);
        seen.insert({engine.placement.posX, engine.placement.posY});
    }
    // There are 441 × 381 = 168021 possible places, so few of 300 jumps should repeat one. The
    // bound leaves room for 49 repeats, yet catches a generator stuck in a short cycle.
    EXPECT_GT(seen.size(), 250u);
}

TEST(MoveStepTest, OtherMoveTypesStayPut) {
    for (INT16 moveType : {INT16(0), INT16(1), INT16(5), INT16(-2)}) {
        SCOPED_TRACE(moveType);
        // The start is clear of every edge, so a wrongly applied drift would show at once as (95,
        // 125).
        Place(moveType, 5, 200, 100, {100, 120, -1, 1});
        MoveStep();
        EXPECT_EQ(Text({100, 120, -1, 1}), Text(Current()));
    }
}

// The whole run of the Float example, through the entry point and on the
// screen: down the diagonal to the bottom, up to the right edge, and back.
class MoveTheWindowTest : public MotionTest {
protected:
    void SetUp() override {
        // The screen comes first: MakePicture reads the window's client rectangle and the screen's
        // depth. A 200 × 100 picture can then lie at x 0 to 440 and y 0 to 380 without leaving the
        // screen.
        StartScreen(24, 640, 480);
        MakePicture(200, 100);
    }
};

TEST_F(MoveTheWindowTest, FloatRunBouncesOffTheBottomThenTheRight) {
    engine.settings.moveType = kMoveFloat;
    engine.settings.step = 5;
    std::vector<Placement> expected;
    // From (0, 0), 76 steps of 5 reach y 380, where dirY turns. Twelve more go up to (440, 320),
    // where dirX turns, and the last entry shows the way back, 89 steps in all.
    for (INT16 k = 1; k <= 76; ++k) expected.push_back({INT16(5 * k), INT16(5 * k), 1, INT16(k == 76 ? -1 : 1)});
    for (INT16 k = 1; k <= 12; ++k)
        expected.push_back({INT16(380 + 5 * k), INT16(380 - 5 * k), INT16(k == 12 ? -1 : 1), -1});
    expected.push_back({435, 315, -1, -1});

    Placement before = Current();
    for (const Placement& want : expected) {
        ASSERT_EQ(1, MOVETHEWINDOW(window_));
        ASSERT_EQ(Text(want), Text(Current()));
        // The old position is checked before the screen, because CheckStep derives from it where
        // the trail may have blacked out the banner.
        ASSERT_EQ(before.x, engine.placement.prevX);
        ASSERT_EQ(before.y, engine.placement.prevY);
        ASSERT_EQ("", CheckStep()) << "at " << Text(want);
        before = want;
    }
}

TEST_F(MoveTheWindowTest, ParadeLeavesOnTheRightAndComesBackFromTheLeft) {
    engine.settings.moveType = kMoveParade;
    engine.settings.step = 1;
    engine.placement.posX = 639;
    engine.placement.posY = 50;

    MOVETHEWINDOW(window_);
    EXPECT_EQ(640, engine.placement.posX);
    EXPECT_EQ(50, engine.placement.posY);
    EXPECT_EQ("", CheckStep()) << "off the right edge";

    MOVETHEWINDOW(window_);
    // The new row is random, so only x is compared; CheckStep reads the row from the engine.
    EXPECT_EQ(-200, engine.placement.posX);
    EXPECT_EQ(640, engine.placement.prevX);
    // The old place at 640 and the new one at -200 span the whole screen width, so within the rows
    // between them the banner may be black at any x.
    EXPECT_EQ("", CheckStep()) << "just left of the screen";

    MOVETHEWINDOW(window_);
    EXPECT_EQ(-199, engine.placement.posX);
    EXPECT_EQ("", CheckStep()) << "its last column at x 0";
}

TEST_F(MoveTheWindowTest, OtherMoveTypesStillRedraw) {
    engine.settings.moveType = 9;
    engine.placement.posX = 100;
    engine.placement.posY = 120;
    EXPECT_EQ(1, MOVETHEWINDOW(window_));
    EXPECT_EQ(100, engine.placement.prevX);
    EXPECT_EQ(120, engine.placement.prevY);
    // Nothing has drawn the picture before this call, so a match proves that it was painted
    // although it did not move.
    EXPECT_EQ("", CheckStep());
}

TEST_F(MoveTheWindowTest, RefusesWhileALoadRuns) {
    for (WORD busy : {WORD(1), WORD(2)}) {
        engine.flags.busy = busy;
        engine.placement.posX = 100;
        engine.placement.posY = 120;
        // Values unlike the current position, so that a refused call which still copied the
        // position into prevX and prevY would be noticed.
        engine.placement.prevX = 7;
        engine.placement.prevY = 8;
        engine.placement.dirX = -1;
        const std::uint64_t drawn = platform::ScreenChangeCount();
        EXPECT_EQ(0, MOVETHEWINDOW(window_));
        EXPECT_EQ(Text({100, 120, -1, 1}), Text(Current()));
        EXPECT_EQ(7, engine.placement.prevX);
        EXPECT_EQ(8, engine.placement.prevY);
        // An unchanged count shows that nothing was drawn at all, which comparing pixels would
        // miss if the same image were painted again.
        EXPECT_EQ(drawn, platform::ScreenChangeCount());
    }
}

}  // namespace
}  // namespace quillom
