// The message-filter hook chain through CallMsgFilter and DefHookProc, and
// registered window messages.
#include <cstdlib>
#include <string>

#include "window_fixture.h"

namespace window_tests {
namespace {

// The hooks add to this as they run; Filter clears it before each call and returns it with the
// outcome.
std::string calls;
// Each of the three holds the hook that was on top when its own hook was set. DefHookProc takes
// their address, so they have to live as long as the hooks are in use.
HOOKPROC belowFirst = nullptr;
HOOKPROC belowSecond = nullptr;
HOOKPROC belowThird = nullptr;

// Each hook notes its call and hands on, except that the second one
// consumes code 5.
LRESULT FirstHook(INT16 code, WPARAM wParam, LPARAM lParam) {
    calls += "first ";
    return DefHookProc(code, wParam, lParam, &belowFirst);
}

LRESULT SecondHook(INT16 code, WPARAM wParam, LPARAM lParam) {
    calls += "second ";
    // Returning nonzero without DefHookProc ends the chain, so FirstHook does not see code 5 while
    // this hook is set.
    if (code == 5) return 1;
    return DefHookProc(code, wParam, lParam, &belowSecond);
}

LRESULT ThirdHook(INT16 code, WPARAM wParam, LPARAM lParam) {
    // Relies on lParam being the MSG given to CallMsgFilter; noting its message, 256 for
    // WM_KEYDOWN, shows that it arrives.
    calls += "third(" + std::to_string(code) + "," + std::to_string(reinterpret_cast<MSG*>(lParam)->message) + ") ";
    return DefHookProc(code, wParam, lParam, &belowThird);
}

class HookTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        calls.clear();
        // The order of these calls sets the order of the chain: the hook set last runs first.
        // belowFirst is null only if no hook is left from an earlier test.
        belowFirst = SetWindowsHook(WH_MSGFILTER, FirstHook);
        belowSecond = SetWindowsHook(WH_MSGFILTER, SecondHook);
        belowThird = SetWindowsHook(WH_MSGFILTER, ThirdHook);
    }
    std::string Filter(INT16 code) {
        MSG msg;
        msg.message = WM_KEYDOWN;
        calls.clear();
        BOOL consumed = CallMsgFilter(&msg, code);
        return calls + (consumed ? "consumed" : "passed");
    }
};

TEST_F(HookTest, SetWindowsHookReturnsThePreviousHook) {
    EXPECT_EQ(nullptr, belowFirst);
    EXPECT_EQ(&FirstHook, belowSecond);
    EXPECT_EQ(&SecondHook, belowThird);
}

TEST_F(HookTest, CallMsgFilterRunsTheChainNewestFirst) {
    EXPECT_EQ("third(0,256) second first passed", Filter(MSGF_DIALOGBOX));
    EXPECT_EQ("third(5,256) second consumed", Filter(5));
}

TEST_F(HookTest, UnhookingAHookInTheMiddleKeepsTheChain) {
    EXPECT_TRUE(UnhookWindowsHook(WH_MSGFILTER, SecondHook));
    EXPECT_FALSE(UnhookWindowsHook(WH_MSGFILTER, SecondHook));
    // With the second hook gone, nothing consumes code 5, and the third hook's DefHookProc call
    // leads straight to the first.
    EXPECT_EQ("third(5,256) first passed", Filter(5));
    EXPECT_TRUE(UnhookWindowsHook(WH_MSGFILTER, ThirdHook));
    EXPECT_EQ("first passed", Filter(MSGF_MESSAGEBOX));
    EXPECT_TRUE(UnhookWindowsHook(WH_MSGFILTER, FirstHook));
    EXPECT_EQ("passed", Filter(MSGF_DIALOGBOX));
}

TEST(RegisterWindowMessageTest, SameNameSameNumberInAnyLetterCase) {
    UINT first = RegisterWindowMessage("ScreenSaver.Quillomere");
    // Registered messages have numbers from 0xC000 up, apart from those a program picks for
    // itself.
    EXPECT_GE(first, 0xC000);
    EXPECT_EQ(first, RegisterWindowMessage("SCREENSAVER.quillomere"));
    UINT other = RegisterWindowMessage("Another name");
    EXPECT_GE(other, 0xC000);
    EXPECT_NE(first, other);
    EXPECT_EQ(0, RegisterWindowMessage(""));
}

TEST(RegisterWindowMessageTest, TheTestSwitchMakesRegistrationFail) {
    ::setenv("QJTEST_FAIL_REGISTER_MESSAGE", "1", 1);
    UINT failed = RegisterWindowMessage("ScreenSaver.Quillomere");
    ::unsetenv("QJTEST_FAIL_REGISTER_MESSAGE");
    EXPECT_EQ(0, failed);
    // The same name now registers, so the failure came from the variable and did not last.
    EXPECT_NE(0, RegisterWindowMessage("ScreenSaver.Quillomere"));
}

TEST(ProcInstanceTest, CallableInstanceIsTheProcedureAndNoPenExtensionExists) {
    FARPROC proc = AsFarProc(&FirstHook);
    // No separate entry code is made for the instance, so the pointer that comes back equals the
    // one passed in.
    EXPECT_EQ(proc, MakeProcInstance(proc, HINSTANCE()));
    EXPECT_EQ(nullptr, GetProcAddress(HMODULE(), "RegisterPenApp"));
}

}  // namespace
}  // namespace window_tests
