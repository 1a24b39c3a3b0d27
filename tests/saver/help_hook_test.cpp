// The help-key hook, driven through CallMsgFilter as a dialog's modal loop
// drives it, with a recording hook installed before it.
#include "help_hook.h"

#include <gtest/gtest.h>

#include <vector>

#include "entry.h"
#include "platform/window.h"
#include "saver_platform.h"

namespace saver_testing {
namespace {

constexpr char kClassName[] = "HelpHookTestWindow";
// Nonzero, so a message handed on to the recorder makes CallMsgFilter answer TRUE, and different
// from 1, so a direct call can show that the value comes back unchanged.
constexpr LRESULT kPreviousHookResult = 0x5A;

struct HookCall {
    INT16 code;
    UINT message;
    WPARAM key;
};
// A global because a hook is a plain function without a context argument. SetUp clears it, since
// it outlives the single test.
std::vector<HookCall> previousHookCalls;

// For a message filter the last parameter is the address of the caller's MSG. The fields are
// copied out because that structure is a local of the caller and is gone when the test looks at
// the record.
LRESULT RecordingHook(INT16 code, WPARAM, LPARAM message) {
    const MSG* msg = reinterpret_cast<const MSG*>(message);
    previousHookCalls.push_back({code, msg->message, msg->wParam});
    return kPreviousHookResult;
}

class HelpHookTest : public SaverPlatformTest {
protected:
    void SetUp() override {
        SaverPlatformTest::SetUp();
        previousHookCalls.clear();
        HelpMessage = RegisterWindowMessage("ScreenSaver.Quillomere");
        ASSERT_NE(0, HelpMessage);
        WNDCLASS wc;
        wc.lpfnWndProc = DefWindowProc;
        wc.lpszClassName = kClassName;
        ASSERT_NE(0, RegisterClass(&wc));
        dialog_ = Create(WS_POPUP | WS_VISIBLE | WS_CAPTION, HWND());
        // The button sits two levels below the dialog, so a hook that looked just at the direct
        // parent would post to the group box and fail the F1 test.
        groupBox_ = Create(WS_CHILD | WS_VISIBLE, dialog_);
        button_ = Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, groupBox_);
        // The recorder goes in first so that the second call returns it as the previous hook.
        // Without that value in PreviousFilterHook the hook under test would not hand messages on
        // to the recorder.
        SetWindowsHook(WH_MSGFILTER, RecordingHook);
        PreviousFilterHook = SetWindowsHook(WH_MSGFILTER, HELPMESSAGEFILTERHOOKFUNCTION);
        ASSERT_EQ(RecordingHook, PreviousFilterHook);
        Pump();
    }

    HWND Create(DWORD style, HWND parent) {
        HWND hwnd = CreateWindowEx(0, kClassName, "", style, 10, 10, 100, 50, parent, HMENU(), HINSTANCE(), nullptr);
        EXPECT_TRUE(hwnd);
        return hwnd;
    }

    // Offers a key message to the filter as a modal loop of kind `code` does;
    // true when the filter consumed it.
    bool Filter(HWND hwnd, UINT message, WPARAM key, INT16 code = MSGF_DIALOGBOX) {
        MSG msg;
        msg.hwnd = hwnd;
        msg.message = message;
        msg.wParam = key;
        return CallMsgFilter(&msg, code) != FALSE;
    }

    // The windows that received HelpMessage (with wParam 0 and lParam 0).
    std::vector<HWND> TakeHelpMessages() {
        std::vector<HWND> targets;
        MSG msg;
        // Using HelpMessage as both ends of the range leaves other messages in the queue. Removing
        // the matches means a second call reports just what was posted since.
        while (PeekMessage(&msg, HWND(), HelpMessage, HelpMessage, PM_REMOVE)) {
            EXPECT_EQ(0, msg.wParam);
            EXPECT_EQ(0, msg.lParam);
            targets.push_back(msg.hwnd);
        }
        return targets;
    }

    HWND dialog_;
    HWND groupBox_;
    HWND button_;
};

TEST_F(HelpHookTest, F1InADialogIsPostedToTheDialogAndConsumed) {
    for (HWND focus : {button_, groupBox_, dialog_}) {
        EXPECT_TRUE(Filter(focus, WM_KEYDOWN, VK_F1));
        EXPECT_EQ(std::vector<HWND>{dialog_}, TakeHelpMessages());
    }
    EXPECT_TRUE(previousHookCalls.empty());
}

TEST_F(HelpHookTest, OtherDialogKeysAreHandedOnUnchanged) {
    // The code field stays 0 and is not compared, since Filter supplies MSGF_DIALOGBOX.
    const HookCall cases[] = {
        {0, WM_SYSKEYDOWN, VK_F1},   // Alt+F1
        {0, WM_KEYUP, VK_F1},        // the release of F1
        {0, WM_SYSKEYUP, VK_F1},     //
        {0, WM_KEYDOWN, VK_F4},      // other keys
        {0, WM_KEYDOWN, VK_RETURN},  //
        {0, WM_CHAR, 'p'},           // 'p' has the code of VK_F1
    };
    for (const HookCall& c : cases) {
        previousHookCalls.clear();
        // The answer is the previous hook's, which is nonzero here.
        EXPECT_TRUE(Filter(button_, c.message, c.key)) << "message 0x" << std::hex << c.message;
        ASSERT_EQ(1u, previousHookCalls.size());
        EXPECT_EQ(MSGF_DIALOGBOX, previousHookCalls[0].code);
        EXPECT_EQ(c.message, previousHookCalls[0].message);
        EXPECT_EQ(c.key, previousHookCalls[0].key);
        EXPECT_TRUE(TakeHelpMessages().empty());
    }
}

TEST_F(HelpHookTest, OtherModalLoopsAreRefusedWithoutThePreviousHook) {
    for (INT16 code : {MSGF_MESSAGEBOX, INT16(2), INT16(5)}) {
        // FALSE also shows that the recorder was not asked, because its nonzero result would have
        // turned the answer into TRUE.
        EXPECT_FALSE(Filter(button_, WM_KEYDOWN, VK_F1, code)) << "code " << code;
    }
    EXPECT_TRUE(previousHookCalls.empty());
    EXPECT_TRUE(TakeHelpMessages().empty());
}

TEST_F(HelpHookTest, NegativeCodeReachesThePreviousHook) {
    MSG msg;
    msg.hwnd = button_;
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_F1;
    // Called directly because CallMsgFilter's answer is reduced to true or false in Filter, while
    // this compares the full result. The message is the F1 press that a dialog's code would have
    // consumed, so the negative code alone decides here.
    EXPECT_EQ(kPreviousHookResult, HELPMESSAGEFILTERHOOKFUNCTION(-1, 0, reinterpret_cast<LPARAM>(&msg)));
    ASSERT_EQ(1u, previousHookCalls.size());
    EXPECT_EQ(-1, previousHookCalls[0].code);
    EXPECT_TRUE(TakeHelpMessages().empty());
}

TEST_F(HelpHookTest, F1WithoutAWindowIsHandedOn) {
    // TRUE comes from the recorder's result here, not from the key being consumed. The one
    // recorded call is what tells the two apart.
    EXPECT_TRUE(Filter(HWND(), WM_KEYDOWN, VK_F1));
    EXPECT_EQ(1u, previousHookCalls.size());
    EXPECT_TRUE(TakeHelpMessages().empty());
}

}  // namespace
}  // namespace saver_testing
