// The scroll bar control: where its parts are, what mouse and keys tell its
// parent, and the position calls. The parent here moves the position as an
// owner does: a line is 1, a page 3.
#include <gtest/gtest.h>

#include <string>

#include "dialog/scroll_bar_geometry.h"
#include "headless_platform.h"
#include "platform/controls.h"
#include "platform/host.h"
#include "platform/host_input.h"
#include "temp_dir.h"

namespace {

using platform::dlg::ScrollGeometry;
using platform::dlg::ScrollPart;

TEST(ScrollGeometryTest, PartsAndThumbPlaces) {
    ScrollGeometry g = ScrollGeometry::Of(17, 117);  // arrows of 17, a trough of 83, a thumb of 17
    EXPECT_EQ(17, g.arrow);
    EXPECT_EQ(17, g.thumb);
    EXPECT_EQ(17, g.ThumbTop(0, 10, 0));
    EXPECT_EQ(17 + 66, g.ThumbTop(0, 10, 10));
    EXPECT_EQ(17 + 33, g.ThumbTop(0, 10, 5));
    EXPECT_EQ(5, g.PositionAt(0, 10, 17 + 33));
    EXPECT_EQ(0, g.PositionAt(0, 10, 0));     // above the trough
    EXPECT_EQ(10, g.PositionAt(0, 10, 200));  // below it
    struct Case {
        int y;
        ScrollPart part;
    };
    const Case cases[] = {{0, ScrollPart::LineUp},     {16, ScrollPart::LineUp},   {17, ScrollPart::PageUp},
                          {49, ScrollPart::PageUp},    {50, ScrollPart::Thumb},    {66, ScrollPart::Thumb},
                          {67, ScrollPart::PageDown},  {99, ScrollPart::PageDown}, {100, ScrollPart::LineDown},
                          {116, ScrollPart::LineDown}, {117, ScrollPart::None},    {-1, ScrollPart::None}};
    for (const Case& c : cases) EXPECT_EQ(c.part, g.PartAt(c.y, 0, 10, 5)) << "y " << c.y;
    // An empty range has no thumb and no pages; a bar too short for a thumb neither.
    EXPECT_EQ(ScrollPart::None, g.PartAt(50, 3, 3, 3));
    EXPECT_EQ(0, ScrollGeometry::Of(17, 40).thumb);
    EXPECT_EQ(10, ScrollGeometry::Of(17, 20).arrow);
}

std::string g_log;
INT16 g_position = 0;

LRESULT OwnerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg != WM_VSCROLL) return DefWindowProc(hwnd, msg, wParam, lParam);
    static const char* const kNames[] = {"LINEUP",     "LINEDOWN", "PAGEUP", "PAGEDOWN", "THUMBPOSITION",
                                         "THUMBTRACK", "TOP",      "BOTTOM", "ENDSCROLL"};
    HWND bar(HIWORD(DWORD(lParam)));
    INT16 thumb = INT16(LOWORD(DWORD(lParam)));
    g_log += std::string(g_log.empty() ? "" : " ") + (wParam <= 8 ? kNames[wParam] : "?");
    if (wParam == SB_THUMBTRACK || wParam == SB_THUMBPOSITION) g_log += " " + std::to_string(thumb);
    INT16 minimum, maximum;
    GetScrollRange(bar, SB_CTL, &minimum, &maximum);
    INT16 steps[] = {-1, 1, -3, 3};
    if (wParam <= SB_PAGEDOWN) g_position = INT16(g_position + steps[wParam]);
    if (wParam == SB_THUMBPOSITION) g_position = thumb;
    if (wParam == SB_TOP) g_position = minimum;
    if (wParam == SB_BOTTOM) g_position = maximum;
    g_position = std::clamp(g_position, minimum, maximum);
    SetScrollPos(bar, SB_CTL, g_position, TRUE);
    return 0;
}

// A bar 17 wide and 117 high at (0, 0) of the screen, range 0 to 10,
// position 5: the up arrow is y 0-16, the page above the thumb 17-49, the
// thumb 50-66, the page below 67-99, the down arrow 100-116.
class ScrollBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing_support::StartHeadlessPlatform(windowsDir_.path());
        WNDCLASS wc;
        wc.lpfnWndProc = OwnerProc;
        wc.lpszClassName = "ScrollOwner";
        ASSERT_TRUE(RegisterClass(&wc));
        owner_ = CreateWindow("ScrollOwner", "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 200, HWND(), HMENU(), HINSTANCE(),
                              nullptr);
        bar_ = CreateWindow("SCROLLBAR", "", WS_CHILD | WS_VISIBLE | SBS_VERT, 0, 0, 17, 117, owner_, HMENU(1),
                            HINSTANCE(), nullptr);
        ASSERT_TRUE(bar_);
        SetScrollRange(bar_, SB_CTL, 0, 10, FALSE);
        g_position = 5;
        SetScrollPos(bar_, SB_CTL, 5, FALSE);
        Pump();
        g_log.clear();
    }
    void TearDown() override { platform::ResetWindowManager(); }

    void Pump() { testing_support::DispatchWaiting(); }
    void Button(bool down) {
        platform::InjectMouseButton(platform::MouseButton::Left, down);
        Pump();
    }
    void MoveTo(int y) {
        platform::InjectMouseMove(8, y);
        Pump();
    }
    // Holds the button for `ms` of the simulated clock, letting its timers run.
    void Hold(std::uint64_t ms) {
        std::uint64_t until = platform::ClockMs() + ms;
        while (platform::ClockMs() < until) {
            platform::AdvanceSimulatedClock(std::min(until, platform::ClockMs() + 10));
            Pump();
        }
    }
    std::string TakeLog() {
        std::string log = g_log;
        g_log.clear();
        return log;
    }

    testing_support::TempDir windowsDir_;
    HWND owner_;
    HWND bar_;
};

TEST_F(ScrollBarTest, ClicksOnEachPartTellTheOwner) {
    struct Case {
        int y;
        const char* log;
        INT16 position;  // after the click
    };
    const Case cases[] = {
        {5, "LINEUP ENDSCROLL", 4},    {110, "LINEDOWN ENDSCROLL", 6},       {20, "PAGEUP ENDSCROLL", 2},
        {95, "PAGEDOWN ENDSCROLL", 8}, {58, "THUMBPOSITION 5 ENDSCROLL", 5},  // a click on the thumb that does not move
                                                                              // it
    };
    for (const Case& c : cases) {
        g_position = 5;
        SetScrollPos(bar_, SB_CTL, 5, FALSE);
        MoveTo(c.y);
        Button(true);
        Button(false);
        EXPECT_EQ(c.log, TakeLog()) << "y " << c.y;
        EXPECT_EQ(c.position, GetScrollPos(bar_, SB_CTL)) << "y " << c.y;
    }
}

TEST_F(ScrollBarTest, TheThumbIsDraggedAndReleasedWhereItIs) {
    MoveTo(58);
    Button(true);
    MoveTo(58 + 13);   // two positions' worth: 6.6 pixels a position
    MoveTo(58 + 100);  // past the end
    Button(false);
    EXPECT_EQ("THUMBTRACK 7 THUMBTRACK 10 THUMBPOSITION 10 ENDSCROLL", TakeLog());
    EXPECT_EQ(10, GetScrollPos(bar_, SB_CTL));
}

TEST_F(ScrollBarTest, AHeldButtonRepeatsUntilReleasedAndAPageStepStopsAtTheCursor) {
    MoveTo(110);
    Button(true);
    Hold(300);  // before the first repeat
    EXPECT_EQ("LINEDOWN", TakeLog());
    Hold(400);
    // The first repeat at 440 ms (400 on the 55 ms tick), then one a tick.
    EXPECT_EQ("LINEDOWN LINEDOWN LINEDOWN LINEDOWN LINEDOWN", TakeLog());
    Button(false);
    EXPECT_EQ("ENDSCROLL", TakeLog());
    EXPECT_EQ(10, GetScrollPos(bar_, SB_CTL));

    SetScrollPos(bar_, SB_CTL, g_position = 0, FALSE);
    MoveTo(75);  // below the thumb until it passes the cursor at position 9
    Button(true);
    Hold(2000);
    Button(false);
    EXPECT_EQ("PAGEDOWN PAGEDOWN PAGEDOWN ENDSCROLL", TakeLog());
    EXPECT_EQ(9, GetScrollPos(bar_, SB_CTL));
}

TEST_F(ScrollBarTest, KeysOfAFocusedBar) {
    SetFocus(bar_);
    for (WORD key : {VK_UP, VK_NEXT, VK_HOME, VK_END}) {
        platform::InjectKey(key, true);
        platform::InjectKey(key, false);
    }
    Pump();
    EXPECT_EQ("LINEUP ENDSCROLL PAGEDOWN ENDSCROLL TOP ENDSCROLL BOTTOM ENDSCROLL", TakeLog());
    EXPECT_EQ(10, GetScrollPos(bar_, SB_CTL));
}

TEST_F(ScrollBarTest, PositionCallsKeepTheRangeAndAnEmptyRangeIgnoresTheMouse) {
    EXPECT_EQ(5, SetScrollPos(bar_, SB_CTL, 40, FALSE));
    EXPECT_EQ(10, GetScrollPos(bar_, SB_CTL));
    SetScrollRange(bar_, SB_CTL, 2, 4, FALSE);
    EXPECT_EQ(4, GetScrollPos(bar_, SB_CTL));
    INT16 minimum = -1, maximum = -1;
    GetScrollRange(bar_, SB_CTL, &minimum, &maximum);
    EXPECT_EQ(2, minimum);
    EXPECT_EQ(4, maximum);
    EXPECT_EQ(0, GetScrollPos(owner_, SB_CTL));  // no scroll bar control
    EXPECT_EQ(0, GetScrollPos(bar_, SB_VERT));

    SetScrollRange(bar_, SB_CTL, 0, 0, FALSE);
    MoveTo(5);
    Button(true);
    Button(false);
    EXPECT_EQ("", TakeLog());
}

TEST_F(ScrollBarTest, OnlyVerticalBarsAreMade) {
    EXPECT_FALSE(
        CreateWindow("SCROLLBAR", "", WS_CHILD | SBS_HORZ, 0, 0, 100, 17, owner_, HMENU(2), HINSTANCE(), nullptr));
}

}  // namespace
