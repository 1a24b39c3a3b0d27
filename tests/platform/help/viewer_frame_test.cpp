// The viewer's window in this process, on a headless screen of the size
// WinHelp gives it: what requests show, links, the way back, scrolling.
#include "viewer_frame.h"

#include <gtest/gtest.h>

#include "headless_platform.h"
#include "platform/controls.h"
#include "platform/help.h"
#include "platform/host_input.h"
#include "screen_text.h"
#include "temp_dir.h"
#include "topic_pane.h"

namespace {

using platform::helpview::PaneFirstLine;
using platform::helpview::ShownTitle;
using platform::helpview::ShownTopicName;
using testing_support::FindText;
using testing_support::Offset;
using testing_support::ScreenPicture;
using testing_support::TextFont;

// Runs the viewer's window inside the test process and works it as a user would. Request hands a
// command straight to Perform, while Key and Click inject input; each then dispatches the waiting
// messages, so the window is up to date before anything is checked. Results are read from the
// viewer's own state, such as ShownTopicName and PaneFirstLine, or by searching the screen picture
// for text drawn in a given font and colours.
constexpr const char* kBook = QJ_SOURCE_DIR "/tests/e2e/help_program/help";
// The search compares drawn text, so these fonts and the colours below have to match what the
// viewer uses for titles and links.
constexpr TextFont kTitleFont{"MS Sans Serif", -16, true, false};
constexpr TextFont kLinkFont{"MS Sans Serif", -13, false, true};
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kGreen = RGB(0, 128, 0);

class ViewerFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The platform has to be running before the frame is created on its screen.
        testing_support::StartHeadlessPlatform(windowsDir_.path(), 560, 420);
        frame_ = platform::helpview::CreateViewerFrame(HINSTANCE());
        ASSERT_TRUE(frame_);
    }
    void TearDown() override { platform::ResetWindowManager(); }

    void Request(UINT command, DWORD data, const std::string& book = kBook) {
        platform::helpview::Perform({command, data, book});
        Pump();
    }
    void Pump() { testing_support::DispatchWaiting(); }
    // The character stays 0 for keys that type nothing, such as the arrows.
    void Key(WORD vk, BYTE character = 0) {
        platform::InjectKey(vk, true, character);
        platform::InjectKey(vk, false, character);
        Pump();
    }
    void Click(int x, int y) {
        // The button calls carry no position, so the pointer has to be moved first.
        platform::InjectMouseMove(x, y);
        platform::InjectMouseButton(platform::MouseButton::Left, true);
        platform::InjectMouseButton(platform::MouseButton::Left, false);
        Pump();
    }
    // Clicks the middle of a link's text, found on the screen.
    void ClickLink(const std::string& text) {
        // Drawn only to learn the size of the text, from which the middle of the link is worked
        // out.
        testing_support::Picture link = testing_support::TextPicture(text, kLinkFont, kGreen, kWhite);
        std::optional<Offset> at = FindText(ScreenPicture(), text, kLinkFont, kGreen, kWhite);
        // A failed ASSERT leaves only this helper; the calling test goes on with its next line.
        ASSERT_TRUE(at) << "the link \"" << text << "\" is not on the screen";
        Click(at->x + link.width / 2, at->y + link.height / 2);
    }
    bool TitleShown(const std::string& title) {
        return FindText(ScreenPicture(), title, kTitleFont, kBlack, kWhite).has_value();
    }

    testing_support::TempDir windowsDir_;
    HWND frame_;
};

TEST_F(ViewerFrameTest, ARequestShowsItsTopicLinksLeadOnAndBackReturns) {
    Request(HELP_CONTEXT, 100);
    EXPECT_EQ("first", ShownTopicName());
    EXPECT_TRUE(TitleShown("The First Topic"));
    char caption[64];
    GetWindowText(frame_, caption, sizeof caption);
    EXPECT_STREQ("Test Program Help", caption);

    ClickLink("second topic");
    EXPECT_EQ("second", ShownTopicName());
    EXPECT_TRUE(TitleShown("The Second Topic"));
    // The old title must be gone as well, which shows that the pane was cleared and not just drawn
    // over.
    EXPECT_FALSE(TitleShown("The First Topic"));
    Key(VK_BACK);
    EXPECT_EQ("first", ShownTopicName());
    Key(VK_BACK);  // nothing before the first topic
    EXPECT_EQ("first", ShownTopicName());
    Key('C', 'c');
    EXPECT_EQ("contents", ShownTopicName());
    Request(HELP_CONTEXT, 200);
    EXPECT_EQ("second", ShownTopicName());
    // B goes back like the Backspace key. The contents page opened with C was recorded, so it is
    // where the way back leads.
    Key('B', 'b');
    EXPECT_EQ("contents", ShownTopicName());
}

TEST_F(ViewerFrameTest, NoticesForAContextWithoutTopicAndForBooksThatCannotBeRead) {
    Request(HELP_CONTEXT, 999);
    EXPECT_EQ("notice", ShownTopicName());
    EXPECT_TRUE(TitleShown("Topic Not Found"));
    // The notice page carries a working link to the contents of the book that was asked.
    ClickLink("contents");
    EXPECT_EQ("contents", ShownTopicName());

    Request(HELP_CONTEXT, 100, "");
    EXPECT_EQ("Help Not Available", ShownTitle());
    Request(HELP_CONTENTS, 0, windowsDir_.file("no such folder"));
    EXPECT_EQ("Help Not Available", ShownTitle());
    // A failed request must not stop the next one: a readable book shows again.
    Request(HELP_CONTENTS, 0);
    EXPECT_EQ("contents", ShownTopicName());
}

TEST_F(ViewerFrameTest, LongTopicsScrollByKeysAndByTheScrollBar) {
    Request(HELP_CONTEXT, 300);
    ASSERT_EQ("long", ShownTopicName());
    EXPECT_EQ(0, PaneFirstLine());
    Key(VK_DOWN);
    EXPECT_EQ(1, PaneFirstLine());
    Key(VK_NEXT);
    int page = PaneFirstLine() - 1;
    EXPECT_GT(page, 10);
    Key(VK_END);
    int last = PaneFirstLine();
    EXPECT_GT(last, 80);
    // At the end Page Down must not move any further.
    Key(VK_NEXT);
    EXPECT_EQ(last, PaneFirstLine());
    Key(VK_HOME);
    EXPECT_EQ(0, PaneFirstLine());

    // A point near the lower right corner of the 560 by 420 screen, where the scroll bar is
    // expected; the class name check confirms it.
    HWND bar = WindowFromPoint({550, 400});
    char className[16];
    GetClassName(bar, className, sizeof className);
    ASSERT_STREQ("SCROLLBAR", className);
    RECT r;
    GetWindowRect(bar, &r);
    int x = (r.left + r.right) / 2;
    Click(x, r.bottom - 3);  // the arrow at the bottom
    EXPECT_EQ(1, PaneFirstLine());
    Click(x, r.bottom - 30);  // the trough below the thumb
    EXPECT_EQ(1 + page, PaneFirstLine());
    Click(x, r.top + 3);  // the arrow at the top
    EXPECT_EQ(page, PaneFirstLine());
    // The position kept by the bar must agree with the first line of the pane.
    EXPECT_EQ(page, GetScrollPos(bar, SB_CTL));
}

TEST_F(ViewerFrameTest, QuitClosesTheWindow) {
    Request(HELP_CONTEXT, 100);
    // Called directly instead of through Request, which would pump the queue before the test can
    // look for WM_QUIT.
    platform::helpview::Perform({HELP_QUIT, 0, ""});
    EXPECT_FALSE(IsWindow(frame_));
    MSG msg;
    EXPECT_TRUE(PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE));
    EXPECT_EQ(WM_QUIT, msg.message);
}

}  // namespace
