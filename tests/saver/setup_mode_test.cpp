// Setup mode in process: the "c" forms own the setup dialog by the window
// active at start, the other texts by none, and setup ends with 1 however
// the dialog closed.
#include <gtest/gtest.h>

#include "entry.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "setup_fixture.h"

namespace saver_testing {
namespace {

constexpr char kSetup[] = "quillomere saver setup";

class SetupModeTest : public SetupDialogsTest {
protected:
    HWND CreateActiveWindow() {
        WNDCLASS wc;
        wc.lpfnWndProc = DefWindowProc;
        wc.lpszClassName = "SetupModeTestWindow";
        RegisterClass(&wc);
        HWND window = CreateWindowEx(0, "SetupModeTestWindow", "desktop settings", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50,
                                     HWND(), HMENU(), HINSTANCE(), nullptr);
        EXPECT_EQ(window, GetActiveWindow());
        return window;
    }

    // Runs setup mode; the owner of its dialog by caption ("" for none).
    std::string OwnerOfTheDialog(WORD ownedByActiveWindow, const char* closingKey, WORD* exitCode) {
        std::string owner = "?";
        driver_.Then(kSetup, [&](HWND d) {
            owner = WindowText(GetWindow(d, GW_OWNER));
            PressKeys(closingKey);
        });
        *exitCode = WORD(driver_.Run([&] { return INT16(RunSetupDialog(AppInstance, ownedByActiveWindow)); }));
        return owner;
    }
};

TEST_F(SetupModeTest, TheCFormsOwnTheDialogByTheActiveWindow) {
    CreateActiveWindow();
    SaverWindow = HWND(WORD(1234));
    WORD exitCode = 0;
    EXPECT_EQ("desktop settings", OwnerOfTheDialog(1, "ESCAPE", &exitCode));
    EXPECT_EQ(1, exitCode);
    EXPECT_FALSE(SaverWindow);
}

TEST_F(SetupModeTest, OtherTextsShowTheDialogWithoutOwner) {
    CreateActiveWindow();
    WORD exitCode = 0;
    EXPECT_EQ("", OwnerOfTheDialog(0, "ESCAPE", &exitCode));
    EXPECT_EQ(1, exitCode);
}

TEST_F(SetupModeTest, SetupEndsWithOneAfterOk) {
    StoreSettings("Current Image=a.jpg\n");
    WORD exitCode = 0;
    OwnerOfTheDialog(0, "RETURN", &exitCode);
    EXPECT_EQ(1, exitCode);
    EXPECT_EQ(
        "Current Image=a.jpg;PWProtected=0;IsMultipleFiles=0;Move Type=2;Intro=1;Progressive=1;Current Directory=",
        SectionLines());
}

}  // namespace
}  // namespace saver_testing
