// The password lock in process, over an owner window: whether it lets the
// saver end for the settings a user may have, and the prompt and the
// incorrect-password box, driven by keys queued before the prompt opens and
// by checks made while its loop waits.
#include "password_lock.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "entry.h"
#include "password_dialog_ids.h"
#include "platform/dialog.h"
#include "platform/host_input.h"
#include "platform/window.h"
#include "saver_platform.h"
#include "string_buffers.h"

namespace saver_testing {
namespace {

// Runs `check` once, the next time a message loop waits with nothing else to do.
std::function<void()> PendingCheck;
void RunPendingCheck(HWND, UINT, UINT id, DWORD) {
    KillTimer(HWND(), id);
    auto check = std::move(PendingCheck);
    check();
}
void WhenIdle(std::function<void()> check) {
    PendingCheck = std::move(check);
    SetTimer(HWND(), 0, 1, AsFarProc(RunPendingCheck));
}

void Press(WORD vk) {
    platform::InjectKey(vk, true);
    platform::InjectKey(vk, false);
}

struct LockCase {
    const char* controlIni;  // nullptr: no file at all
    bool locked;
};

class PasswordLockTest : public SaverPlatformTest {
protected:
    void SetUp() override {
        SaverPlatformTest::SetUp();
        LoadSaverStrings();
        WNDCLASS wc;
        wc.lpfnWndProc = DefWindowProc;
        wc.hInstance = AppInstance;
        wc.lpszClassName = "PasswordLockOwner";
        ASSERT_NE(0, RegisterClass(&wc));
        owner_ = CreateWindowEx(0, "PasswordLockOwner", "", WS_POPUP | WS_VISIBLE, 0, 0, kScreenWidth, kScreenHeight,
                                HWND(), HMENU(), AppInstance, nullptr);
        ASSERT_TRUE(owner_);
    }

    // The lock on, and "Secret" stored in its plain encoded form.
    void LockWithSecret() {
        WriteControlIni("[ScreenSaver.Quillomere]\nPWProtected=1\n[ScreenSaver]\nPassword=SECREQ\n");
    }

    HWND owner_;
};

TEST_F(PasswordLockTest, LockFlagDecidesAtEveryAttempt) {
    const LockCase cases[] = {
        {nullptr, false},
        {"[ScreenSaver.Quillomere]\nPWProtected=0\n", false},
        {"[ScreenSaver.Quillomere]\nIntro=1\n", false},
        {"[ScreenSaver]\nPWProtected=1\n", false},  // the flag lives in the saver's own section
        {"[ScreenSaver.Quillomere]\nPWProtected=1\n", true},
        {"[screensaver.quillomere]\npwprotected = 2\n", true},
        {"[ScreenSaver.Quillomere]\nPWProtected=1\n[ScreenSaver]\nPassword=\n", true},
    };
    for (const LockCase& c : cases) {
        std::remove(windowsDir_.file("control.ini").c_str());
        if (c.controlIni) WriteControlIni(c.controlIni);
        Pump();
        if (c.locked) Press(VK_ESCAPE);
        const char* name = c.controlIni ? c.controlIni : "no control.ini";
        EXPECT_EQ(c.locked ? 0 : 1, CheckPasswordToEnd(owner_)) << name;
        MSG left;
        EXPECT_FALSE(PeekMessage(&left, HWND(), WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE)) << "a prompt took no Esc: " << name;
        Pump();
    }
}

TEST_F(PasswordLockTest, ThePromptOpensCentredWithItsIconAndTakesTwentyCharacters) {
    LockWithSecret();
    platform::InjectText("0123456789abcdefghijKLM");
    WhenIdle([] {
        HWND prompt = GetActiveWindow();
        char caption[40];
        GetWindowText(prompt, caption, sizeof caption);
        EXPECT_STREQ(SaverCaption, caption);
        RECT r;
        GetWindowRect(prompt, &r);
        // Halves truncated toward zero: a window of odd size stands a pixel
        // nearer the right and the bottom.
        EXPECT_EQ(kScreenWidth / 2 - (r.right - r.left) / 2, r.left);
        EXPECT_EQ(kScreenHeight / 2 - (r.bottom - r.top) / 2, r.top);
        EXPECT_EQ(LoadIcon(HINSTANCE(), IDI_EXCLAMATION).value,
                  WORD(SendDlgItemMessage(prompt, IDC_LOCK_ICON, STM_GETICON, 0, 0)));
        EXPECT_EQ(GetDlgItem(prompt, IDC_PROMPT_EDIT), GetFocus());
        // Close is greyed (asked by greying it again, which answers the state it had).
        INT16 close = EnableMenuItem(GetSystemMenu(prompt, FALSE), UINT(SC_CLOSE), MF_BYCOMMAND | MF_GRAYED);
        EXPECT_EQ(INT16(MF_GRAYED), close & MF_GRAYED);
        char typed[40];
        GetDlgItemText(prompt, IDC_PROMPT_EDIT, typed, sizeof typed);
        EXPECT_STREQ("0123456789abcdefghij", typed);
        Press(VK_ESCAPE);
    });
    EXPECT_EQ(0, CheckPasswordToEnd(owner_));
}

TEST_F(PasswordLockTest, AWrongPasswordOpensTheBoxOverThePromptAndClosesBoth) {
    LockWithSecret();
    platform::InjectText("wrong");
    Press(VK_RETURN);
    HWND prompt;
    WhenIdle([&prompt] {
        HWND box = GetActiveWindow();
        prompt = HWND(GetWindowWord(box, GWW_HWNDPARENT));
        EXPECT_TRUE(GetDlgItem(prompt, IDC_PROMPT_EDIT)) << "the box is owned by the prompt";
        EXPECT_EQ(LoadIcon(HINSTANCE(), IDI_HAND).value,
                  WORD(SendDlgItemMessage(box, IDC_LOCK_ICON, STM_GETICON, 0, 0)));
        EXPECT_EQ(1, InvalidBoxOpen);
        EXPECT_EQ(0, InvalidBoxDismissed);
        Press(VK_RETURN);
    });
    EXPECT_EQ(0, CheckPasswordToEnd(owner_));
    EXPECT_EQ(0, InvalidBoxOpen);
    EXPECT_EQ(1, InvalidBoxDismissed);
    EXPECT_FALSE(IsWindow(prompt));
    EXPECT_EQ(owner_, GetActiveWindow());
}

TEST_F(PasswordLockTest, TheRightPasswordEndsWithOne) {
    LockWithSecret();
    platform::InjectText("secret");
    Press(VK_RETURN);
    EXPECT_EQ(1, CheckPasswordToEnd(owner_));
}

// What the two procedures answer for losing activation and for system
// commands, with and without the incorrect-password box over the prompt.
struct Answer {
    UINT msg;
    WPARAM wParam;
    BOOL prompt, promptUnderBox;  // DLGGETPASSWORD, InvalidBoxOpen 0 and 1
    BOOL box, boxAnswered;        // DLGINVALIDPASSWORD, InvalidBoxDismissed 0 and 1
};

TEST(PasswordDialogAnswersTest, ActivationAndSystemCommands) {
    const Answer answers[] = {
        {WM_ACTIVATE, 0, TRUE, FALSE, FALSE, FALSE},
        {WM_ACTIVATE, WA_ACTIVE, FALSE, FALSE, FALSE, FALSE},
        {WM_ACTIVATEAPP, 0, TRUE, FALSE, FALSE, FALSE},
        {WM_ACTIVATEAPP, 1, FALSE, FALSE, FALSE, FALSE},
        {WM_NCACTIVATE, 0, TRUE, FALSE, TRUE, FALSE},
        {WM_NCACTIVATE, 1, FALSE, FALSE, FALSE, FALSE},
        {WM_SYSCOMMAND, SC_NEXTWINDOW, TRUE, FALSE, TRUE, TRUE},
        {WM_SYSCOMMAND, SC_PREVWINDOW, TRUE, FALSE, TRUE, TRUE},
        {WM_SYSCOMMAND, SC_CLOSE, TRUE, TRUE, FALSE, FALSE},
        {WM_SYSCOMMAND, SC_TASKLIST, TRUE, TRUE, TRUE, TRUE},
        {WM_SYSCOMMAND, SC_HOTKEY, TRUE, TRUE, TRUE, TRUE},
        {WM_SYSCOMMAND, SC_MOVE, FALSE, FALSE, FALSE, FALSE},
        {WM_SYSCOMMAND, SC_CLOSE | 0x0002, FALSE, FALSE, FALSE, FALSE},  // the whole wParam counts
    };
    for (const Answer& a : answers) {
        std::string what = std::to_string(a.msg) + " " + std::to_string(a.wParam);
        InvalidBoxOpen = 0;
        EXPECT_EQ(a.prompt, DLGGETPASSWORD(HWND(), a.msg, a.wParam, 0)) << what;
        InvalidBoxOpen = 1;
        EXPECT_EQ(a.promptUnderBox, DLGGETPASSWORD(HWND(), a.msg, a.wParam, 0)) << what << " under the box";
        InvalidBoxDismissed = 0;
        EXPECT_EQ(a.box, DLGINVALIDPASSWORD(HWND(), a.msg, a.wParam, 0)) << what << " in the box";
        InvalidBoxDismissed = 1;
        EXPECT_EQ(a.boxAnswered, DLGINVALIDPASSWORD(HWND(), a.msg, a.wParam, 0)) << what << " in the answered box";
    }
    InvalidBoxOpen = InvalidBoxDismissed = 0;
}

}  // namespace
}  // namespace saver_testing
