// The default saver behaviour on a full-screen window whose procedure is
// SaverDefaultProc alone, driven by injected input on the simulated clock.
#include "default_saver.h"

#include <gtest/gtest.h>

#include "entry.h"
#include "platform/host_input.h"
#include "platform/window.h"
#include "saver_platform.h"
#include "string_buffers.h"

namespace saver_testing {
namespace {

constexpr char kClassName[] = "DefaultSaverUnderTest";

LRESULT DefaultSaverOnly(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_CREATE) SaverWindow = hwnd;
    return SaverDefaultProc(hwnd, msg, wParam, lParam);
}

class DefaultSaverTest : public SaverPlatformTest {
protected:
    void SetUp() override {
        SaverPlatformTest::SetUp();
        StartSaver();
    }

    void StartSaver() {
        LoadSaverStrings();
        WNDCLASS wc;
        wc.lpfnWndProc = DefaultSaverOnly;
        wc.hInstance = AppInstance;
        wc.lpszClassName = kClassName;
        ASSERT_NE(0, RegisterClass(&wc));
        HWND hwnd = CreateWindowEx(WS_EX_TOPMOST, kClassName, "", WS_POPUP | WS_VISIBLE, 0, 0, kScreenWidth,
                                   kScreenHeight, HWND(), HMENU(), AppInstance, nullptr);
        ASSERT_TRUE(hwnd);
        ASSERT_EQ(hwnd, SaverWindow);
        ASSERT_FALSE(Pump());
    }

    // A fresh saver for the next case of a table.
    void RestartSaver() {
        TearDown();
        SaverPlatformTest::SetUp();
        StartSaver();
    }

    // Moves the mouse and dispatches what it caused; true when the saver ended.
    bool MoveTo(int x, int y) {
        platform::InjectMouseMove(x, y);
        return Pump();
    }

    bool Press(platform::MouseButton button) {
        platform::InjectMouseButton(button, true);
        platform::InjectMouseButton(button, false);
        return Pump();
    }

    bool Ended() { return !IsWindow(SaverWindow) && quitCode_ == 0; }
};

TEST_F(DefaultSaverTest, KeyEndsTheSaverWithExitCodeZero) {
    platform::InjectKey(VK_SPACE, true, ' ');
    platform::InjectKey(VK_SPACE, false, ' ');
    EXPECT_TRUE(Pump());
    EXPECT_TRUE(Ended());
}

TEST_F(DefaultSaverTest, SystemKeyEndsTheSaver) {
    platform::InjectKey(VK_MENU, true);
    EXPECT_TRUE(Pump());
    EXPECT_TRUE(Ended());
}

TEST_F(DefaultSaverTest, EveryButtonPressEndsTheSaver) {
    for (auto button : {platform::MouseButton::Left, platform::MouseButton::Right, platform::MouseButton::Middle}) {
        RestartSaver();
        EXPECT_TRUE(Press(button)) << "button " << int(button);
        EXPECT_TRUE(Ended()) << "button " << int(button);
    }
}

TEST_F(DefaultSaverTest, ReleasesDoubleClicksAndCharactersNeverEnd) {
    for (UINT msg : {WM_KEYUP, WM_SYSKEYUP, WM_CHAR, WM_SYSCHAR, WM_LBUTTONUP, WM_RBUTTONUP, WM_MBUTTONUP,
                     WM_LBUTTONDBLCLK, WM_RBUTTONDBLCLK, WM_MBUTTONDBLCLK}) {
        SendMessage(SaverWindow, msg, 0, 0);
        EXPECT_FALSE(Pump()) << "message 0x" << std::hex << msg;
    }
    EXPECT_TRUE(IsWindow(SaverWindow));
}

TEST_F(DefaultSaverTest, FirstMouseMoveOnlyRecordsTheBaseline) {
    const POINT places[] = {{0, 0}, {639, 479}, {321, 240}, {5, 470}};
    for (POINT place : places) {
        RestartSaver();
        EXPECT_FALSE(MoveTo(place.x, place.y)) << place.x << "," << place.y;
        EXPECT_EQ(1, MouseBaselineSet);
        EXPECT_EQ(place.x, MouseBaseline.x);
        EXPECT_EQ(place.y, MouseBaseline.y);
    }
}

struct MoveCase {
    int dx;
    int dy;
    bool ends;
};

TEST_F(DefaultSaverTest, MoveEndsOnlyBeyondThreePixelsFromTheBaseline) {
    const MoveCase cases[] = {
        {2, 2, true},  {2, 1, false}, {-2, -2, true}, {-2, 1, false}, {3, 0, false},
        {0, 3, false}, {4, 0, true},  {0, -4, true},  {1, -3, true},  {0, 0, false},
    };
    for (const MoveCase& c : cases) {
        RestartSaver();
        ASSERT_FALSE(MoveTo(100, 100));
        EXPECT_EQ(c.ends, MoveTo(100 + c.dx, 100 + c.dy)) << "moved " << c.dx << "," << c.dy;
    }
}

TEST_F(DefaultSaverTest, SmallStepsEndAsSoonAsTheSumFromTheBaselinePassesThree) {
    ASSERT_FALSE(MoveTo(100, 100));
    EXPECT_FALSE(MoveTo(101, 100));
    EXPECT_FALSE(MoveTo(102, 100));
    EXPECT_FALSE(MoveTo(102, 101));
    EXPECT_TRUE(MoveTo(103, 101));
    EXPECT_TRUE(Ended());
}

TEST_F(DefaultSaverTest, DeactivationWithoutBaselineOnlyRecordsIt) {
    ASSERT_FALSE(MoveTo(200, 150));
    MouseBaselineSet = 0;  // as at start, with the cursor at 200,150
    for (UINT msg : {WM_ACTIVATE, WM_ACTIVATEAPP}) {
        SendMessage(SaverWindow, msg, 0, 0);
        EXPECT_FALSE(Pump());
        EXPECT_EQ(1, MouseBaselineSet);
        EXPECT_EQ(200, MouseBaseline.x);
        EXPECT_EQ(150, MouseBaseline.y);
        // A second notice with the cursor still does nothing.
        SendMessage(SaverWindow, msg, 0, 0);
        EXPECT_FALSE(Pump());
        MouseBaselineSet = 0;
    }
    EXPECT_TRUE(IsWindow(SaverWindow));
}

TEST_F(DefaultSaverTest, DeactivationAwayFromTheBaselineEnds) {
    ASSERT_FALSE(MoveTo(200, 150));
    MouseBaseline = POINT{210, 150};
    SendMessage(SaverWindow, WM_ACTIVATEAPP, 0, 0);
    EXPECT_TRUE(Pump());
    EXPECT_TRUE(Ended());
}

TEST_F(DefaultSaverTest, TheWindowRefusesToTurnInactiveUnlessAnAttemptRuns) {
    EXPECT_EQ(0, SendMessage(SaverWindow, WM_NCACTIVATE, 0, 0));
    PasswordCheckActive = 1;
    EXPECT_NE(0, SendMessage(SaverWindow, WM_NCACTIVATE, 0, 0));
}

TEST_F(DefaultSaverTest, ScreenSaveAndCloseCommandsAreDropped) {
    for (WPARAM command : {SC_SCREENSAVE, SC_CLOSE}) {
        EXPECT_EQ(0, SendMessage(SaverWindow, WM_SYSCOMMAND, command, 0));
        EXPECT_FALSE(Pump());
    }
    EXPECT_TRUE(IsWindow(SaverWindow));
}

TEST_F(DefaultSaverTest, OtherSystemCommandsTakeTheirDefaultCourse) {
    // The dropped commands are compared with the whole wParam: a close
    // command with other low bits set is another command, and its default
    // course closes the window.
    SendMessage(SaverWindow, WM_SYSCOMMAND, WPARAM(SC_CLOSE | 0x0002), 0);
    EXPECT_TRUE(Pump());
    EXPECT_FALSE(IsWindow(SaverWindow));
}

struct NudgeCase {
    POINT press;
    POINT after;
};

TEST_F(DefaultSaverTest, ButtonPressNudgesTheCursorUpAndAside) {
    const NudgeCase cases[] = {
        {{100, 100}, {101, 99}},   // one up, one right
        {{639, 479}, {638, 478}},  // bottom-right corner: one up, one left
        {{200, 479}, {201, 478}},  // bottom edge only
        {{639, 200}, {639, 199}},  // right edge only: the step right is clamped
    };
    for (const NudgeCase& c : cases) {
        RestartSaver();
        ASSERT_FALSE(MoveTo(c.press.x, c.press.y));
        EXPECT_TRUE(Press(platform::MouseButton::Left));
        POINT after;
        GetCursorPos(&after);
        EXPECT_EQ(c.after.x, after.x) << "press at " << c.press.x << "," << c.press.y;
        EXPECT_EQ(c.after.y, after.y) << "press at " << c.press.x << "," << c.press.y;
    }
}

TEST_F(DefaultSaverTest, NoSecondAttemptWhileOneRuns) {
    ASSERT_FALSE(MoveTo(100, 100));
    MouseBaseline = POINT{300, 300};  // every notice now counts as movement
    PasswordCheckActive = 1;
    for (UINT msg : {WM_KEYDOWN, WM_SYSKEYDOWN, WM_LBUTTONDOWN, WM_MOUSEMOVE, WM_ACTIVATE, WM_ACTIVATEAPP}) {
        EXPECT_EQ(0, SendMessage(SaverWindow, msg, 0, 0)) << "message 0x" << std::hex << msg;
        EXPECT_FALSE(Pump()) << "message 0x" << std::hex << msg;
    }
    EXPECT_TRUE(IsWindow(SaverWindow));
    EXPECT_EQ(1, PasswordCheckActive);
}

TEST_F(DefaultSaverTest, CursorIsHiddenOverTheSaver) {
    SetCursor(LoadCursor(HINSTANCE(), IDC_ARROW));
    ASSERT_FALSE(platform::CursorHidden());
    ASSERT_FALSE(MoveTo(100, 100));
    EXPECT_TRUE(platform::CursorHidden());
}

TEST_F(DefaultSaverTest, DestroyingTheWindowPostsQuitWithZero) {
    DestroyWindow(SaverWindow);
    EXPECT_TRUE(Pump());
    EXPECT_EQ(0, quitCode_);
}

// With the lock on, every prompt that an attempt opens is cancelled with Esc.
class LockedSaverTest : public DefaultSaverTest {
protected:
    void SetUp() override {
        SaverPlatformTest::SetUp();
        WriteControlIni("[ScreenSaver.Quillomere]\r\nPWProtected=1\r\n");
        StartSaver();
    }

    // Queues Esc after the input that opens a prompt, so the prompt's own loop
    // finds it.
    static void CancelThePrompt() {
        platform::InjectKey(VK_ESCAPE, true);
        platform::InjectKey(VK_ESCAPE, false);
    }

    bool RefusedMoveTo(int x, int y) {
        platform::InjectMouseMove(x, y);
        CancelThePrompt();
        return Pump();
    }
};

TEST_F(LockedSaverTest, InputNeverEndsTheSaver) {
    SetFocus(HWND());  // a refused attempt gives the focus back to the saver
    platform::InjectKey(VK_SPACE, true, ' ');
    CancelThePrompt();
    EXPECT_FALSE(Pump());
    EXPECT_EQ(SaverWindow, GetFocus());
    platform::InjectMouseButton(platform::MouseButton::Left, true);
    CancelThePrompt();
    EXPECT_FALSE(Pump());
    // The prompt's activation recorded the baseline.
    EXPECT_EQ(1, MouseBaselineSet);
    EXPECT_FALSE(RefusedMoveTo(300, 300));
    EXPECT_TRUE(IsWindow(SaverWindow));
    EXPECT_EQ(0, PasswordCheckActive);
    EXPECT_EQ(SaverWindow, GetFocus());
}

TEST_F(LockedSaverTest, RefusedMoveStartsANewBaseline) {
    ASSERT_FALSE(MoveTo(100, 100));
    EXPECT_FALSE(RefusedMoveTo(110, 100));
    EXPECT_EQ(0, MouseBaselineSet);
    // The next move only records the new baseline.
    EXPECT_FALSE(MoveTo(300, 300));
    EXPECT_EQ(1, MouseBaselineSet);
    EXPECT_EQ(300, MouseBaseline.x);
    EXPECT_EQ(300, MouseBaseline.y);
}

TEST_F(LockedSaverTest, RefusedKeyKeepsTheBaseline) {
    ASSERT_FALSE(MoveTo(100, 100));
    platform::InjectKey(VK_SPACE, true, ' ');
    CancelThePrompt();
    EXPECT_FALSE(Pump());
    EXPECT_EQ(1, MouseBaselineSet);
    EXPECT_EQ(100, MouseBaseline.x);
    // Unlocked now: a move beyond the threshold from the old baseline ends.
    WriteControlIni("[ScreenSaver.Quillomere]\r\nPWProtected=0\r\n");
    EXPECT_TRUE(MoveTo(104, 100));
    EXPECT_TRUE(Ended());
}

}  // namespace
}  // namespace saver_testing
