// The entry's program-wide services and the two modes, in process.
#include "entry.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/resource.h"
#include "platform/window.h"
#include "res/resource_ids.h"
#include "saver_platform.h"
#include "screensaver_proc.h"
#include "string_buffers.h"
#include "window/window_class.h"

namespace saver_testing {
namespace {

class EntryTest : public SaverPlatformTest {
protected:
    // The tests that call CreateSaverWindow directly never run StartProgramServices, so the
    // instance they look the class up by is set here.
    void SetUp() override {
        SaverPlatformTest::SetUp();
        AppInstance = platform::ProgramInstance();
    }

    HWND CreatePlainWindow() {
        WNDCLASS wc;
        wc.lpfnWndProc = DefWindowProc;
        wc.lpszClassName = "EntryTestWindow";
        RegisterClass(&wc);
        return CreateWindowEx(0, "EntryTestWindow", "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, HWND(), HMENU(),
                              HINSTANCE(), nullptr);
    }

    // Offers F1 on `hwnd` to the filter hooks as a dialog loop does; true when
    // a hook consumed it and HelpMessage reached `hwnd`.
    bool F1BecomesHelp(HWND hwnd) {
        MSG msg;
        msg.hwnd = hwnd;
        msg.message = WM_KEYDOWN;
        msg.wParam = VK_F1;
        // A non-zero result means that a hook took the message, and a dialog loop would then not
        // process the key itself.
        bool consumed = CallMsgFilter(&msg, MSGF_DIALOGBOX) != FALSE;
        MSG posted;
        // The test for 0 must come first: PeekMessage with a range of 0 to 0 applies no filter and
        // would accept an unrelated message. PM_REMOVE keeps a help message from being counted
        // again by a later call.
        bool helped = HelpMessage != 0 && PeekMessage(&posted, hwnd, HelpMessage, HelpMessage, PM_REMOVE);
        return consumed && helped;
    }
};

TEST_F(EntryTest, StartRegistersTheHelpMessageAndInstallsTheHook) {
    HWND window = CreatePlainWindow();
    StartProgramServices(platform::ProgramInstance());
    EXPECT_EQ(platform::ProgramInstance(), AppInstance);
    EXPECT_STREQ("ScreenSaver.Quillomere", SettingsSection);
    // Registering the same string again yields the same number, so this call looks the message up
    // rather than making a new one.
    EXPECT_EQ(RegisterWindowMessage("ScreenSaver.Quillomere"), HelpMessage);
    EXPECT_NE(0, HelpMessage);
    EXPECT_EQ(nullptr, PenRegistration);
    EXPECT_TRUE(F1BecomesHelp(window));

    EndProgramServices();
    EXPECT_FALSE(F1BecomesHelp(window));
}

// Returns 0, so it consumes nothing; the tests only need its address to recognise it in the hook
// chain.
LRESULT EarlierHook(INT16, WPARAM, LPARAM) { return 0; }

// The earlier hook has to be in place before the start, because that is when the previous one is
// recorded. The final unhook succeeds only if EndProgramServices left it installed.
TEST_F(EntryTest, TheHookInstalledBeforeStartIsKeptAsThePreviousOne) {
    SetWindowsHook(WH_MSGFILTER, EarlierHook);
    StartProgramServices(platform::ProgramInstance());
    EXPECT_EQ(EarlierHook, PreviousFilterHook);
    EndProgramServices();
    // Only our hook was removed.
    EXPECT_TRUE(UnhookWindowsHook(WH_MSGFILTER, EarlierHook));
}

TEST_F(EntryTest, WithoutTheHelpMessageNoHookIsInstalledOrRemoved) {
    HWND window = CreatePlainWindow();
    SetWindowsHook(WH_MSGFILTER, EarlierHook);
    // The variable makes the registration fail. It is process-wide, so it is cleared right after
    // the start to keep the failure out of later calls and tests.
    setenv("QJTEST_FAIL_REGISTER_MESSAGE", "1", 1);
    StartProgramServices(platform::ProgramInstance());
    unsetenv("QJTEST_FAIL_REGISTER_MESSAGE");
    EXPECT_EQ(0, HelpMessage);
    // A null instance records that no hook was installed, and EndProgramServices must then leave
    // the chain alone.
    EXPECT_EQ(nullptr, HelpHookInstance);
    EXPECT_FALSE(F1BecomesHelp(window));
    EndProgramServices();
    EXPECT_TRUE(UnhookWindowsHook(WH_MSGFILTER, EarlierHook));
}

TEST_F(EntryTest, CreateSaverWindowCoversTheScreenOnTop) {
    ASSERT_EQ(1, CreateSaverWindow(platform::ProgramInstance(), HINSTANCE(), SW_SHOWNORMAL, "/s"));
    ASSERT_TRUE(IsWindow(SaverWindow));
    char className[64] = {};
    GetClassName(SaverWindow, className, sizeof className);
    EXPECT_STREQ(kSaverClassName, className);
    // The style is compared whole, so an added border or caption would fail here. The extended
    // style is masked first, which lets other bits be set and checks the topmost one alone.
    EXPECT_EQ(LONG(WS_POPUP | WS_VISIBLE), GetWindowLong(SaverWindow, GWL_STYLE));
    EXPECT_EQ(LONG(WS_EX_TOPMOST), GetWindowLong(SaverWindow, GWL_EXSTYLE) & LONG(WS_EX_TOPMOST));
    RECT rect;
    GetWindowRect(SaverWindow, &rect);
    EXPECT_EQ(0, rect.left);
    EXPECT_EQ(0, rect.top);
    EXPECT_EQ(kScreenWidth, rect.right);
    EXPECT_EQ(kScreenHeight, rect.bottom);
    EXPECT_TRUE(IsWindowVisible(SaverWindow));
}

TEST_F(EntryTest, SaverClassFollowsTheClassTable) {
    ASSERT_EQ(1, CreateSaverWindow(platform::ProgramInstance(), HINSTANCE(), SW_SHOWNORMAL, "/s"));
    // Looks the class up in the window manager itself, to compare what was really registered,
    // field by field.
    auto saverClass = platform::wm::FindClass(kSaverClassName, AppInstance);
    ASSERT_TRUE(saverClass);
    EXPECT_EQ(AppInstance, saverClass->instance);
    EXPECT_EQ(0x080B, saverClass->style);
    EXPECT_EQ(SCREENSAVERPROC, saverClass->proc);
    EXPECT_EQ(HGDIOBJ(saverClass->background), GetStockObject(BLACK_BRUSH));
    // A class cursor would be shown again by the default handling whenever the mouse moves over
    // the window, so there must be none.
    EXPECT_FALSE(saverClass->cursor);
    EXPECT_EQ(LoadIcon(AppInstance, MAKEINTRESOURCE(IDI_SAVER)), saverClass->icon);
    EXPECT_EQ(0, saverClass->classExtraBytes);
    EXPECT_EQ(0, saverClass->windowExtraBytes);
}

TEST_F(EntryTest, SecondSaverShowsNothing) {
    // The non-null second argument stands for an instance that is already running; the other tests
    // pass null there.
    EXPECT_EQ(0, CreateSaverWindow(platform::ProgramInstance(), HINSTANCE(1), SW_SHOWNORMAL, "/s"));
    EXPECT_FALSE(SaverWindow);
    // Nor was the class registered.
    EXPECT_FALSE(UnregisterClass(kSaverClassName, platform::ProgramInstance()));
}

// The name is taken under the same instance, so the saver's own registration fails. Going on
// regardless would create a window of this other class, with DefWindowProc as its procedure.
TEST_F(EntryTest, ClassThatCannotBeRegisteredGivesNoWindow) {
    WNDCLASS taken;
    taken.lpfnWndProc = DefWindowProc;
    taken.hInstance = platform::ProgramInstance();
    taken.lpszClassName = kSaverClassName;
    ASSERT_NE(0, RegisterClass(&taken));
    EXPECT_EQ(0, CreateSaverWindow(platform::ProgramInstance(), HINSTANCE(), SW_SHOWNORMAL, "/s"));
    EXPECT_FALSE(SaverWindow);
}

TEST_F(EntryTest, SetupControlsNeedNoRegistration) { EXPECT_EQ(1, RegisterSetupControls(platform::ProgramInstance())); }

}  // namespace
}  // namespace saver_testing
