// Whether the password lock lets the saver end, for the settings a user may
// have. No prompt can be made yet, so a lock that is on refuses.
#include "password_lock.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "entry.h"
#include "platform/window.h"
#include "saver_platform.h"
#include "string_buffers.h"

namespace saver_testing {
namespace {

struct LockCase {
    const char* controlIni;  // nullptr: no file at all
    WORD mayEnd;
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
        owner_ = CreateWindowEx(0, "PasswordLockOwner", "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, HWND(), HMENU(),
                                AppInstance, nullptr);
        ASSERT_TRUE(owner_);
    }

    HWND owner_;
};

TEST_F(PasswordLockTest, LockFlagDecidesAtEveryAttempt) {
    const LockCase cases[] = {
        {nullptr, 1},
        {"[ScreenSaver.Quillomere]\nPWProtected=0\n", 1},
        {"[ScreenSaver.Quillomere]\nIntro=1\n", 1},
        {"[ScreenSaver]\nPWProtected=1\n", 1},  // the flag lives in the saver's own section
        {"[ScreenSaver.Quillomere]\nPWProtected=1\n", 0},
        {"[screensaver.quillomere]\npwprotected = 2\n", 0},
        {"[ScreenSaver.Quillomere]\nPWProtected=1\n[ScreenSaver]\nPassword=\n", 0},
    };
    for (const LockCase& c : cases) {
        std::remove(windowsDir_.file("control.ini").c_str());
        if (c.controlIni) WriteControlIni(c.controlIni);
        EXPECT_EQ(c.mayEnd, CheckPasswordToEnd(owner_)) << (c.controlIni ? c.controlIni : "no control.ini");
    }
}

}  // namespace
}  // namespace saver_testing
