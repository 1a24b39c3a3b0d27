// The setup dialog in this process: the logo in its frame, the
// change-password dialog behind "&Set", and an OK whose keys cannot be stored.
#include "setup_dialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "entry.h"
#include "modal_dialog.h"
#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/resource.h"
#include "platform/window.h"
#include "res/resource_ids.h"
#include "screen_text.h"
#include "setup_fixture.h"

namespace {

using namespace saver_testing;

constexpr char kSetup[] = "quillomere saver setup";

class SetupDialogTest : public SetupDialogsTest {
protected:
    INT16 RunSetup() {
        return driver_.Run([] { return RunModalDialog(HWND(), IDD_SETUP, SCREENSAVERCONFIGUREDIALOG); });
    }
};

std::uint32_t Xrgb(COLORREF c) {
    return std::uint32_t(GetRValue(c)) << 16 | std::uint32_t(GetGValue(c)) << 8 | GetBValue(c);
}

// The logo shows from its top-left corner, unscaled, as far as the frame
// reaches; the frame's own white outline is drawn over its edge.
TEST_F(SetupDialogTest, TheLogoIsCopiedIntoItsFrameUnscaled) {
    RECT frame{};
    testing_support::Picture screen;
    driver_.Then(kSetup, [&](HWND d) {
        GetWindowRect(GetDlgItem(d, IDC_LOGO_FRAME), &frame);
        screen = testing_support::ScreenPicture();
        PressKeys("ESCAPE");
    });
    RunSetup();
    HBITMAP logo = LoadBitmap(AppInstance, MAKEINTRESOURCE(IDB_LOGO));
    ASSERT_TRUE(logo);
    HDC memory = CreateCompatibleDC(HDC());
    HGDIOBJ previous = SelectObject(memory, logo);
    const int width = frame.right - frame.left, height = frame.bottom - frame.top;
    ASSERT_LE(width, 300);
    ASSERT_LE(height, 44);
    int differing = 0;
    for (int y = 1; y < height - 1; ++y) {
        for (int x = 1; x < width - 1; ++x) {
            if (screen.at(frame.left + x, frame.top + y) != Xrgb(GetPixel(memory, INT16(x), INT16(y)))) ++differing;
        }
    }
    SelectObject(memory, previous);
    DeleteDC(memory);
    DeleteObject(logo);
    EXPECT_EQ(0, differing) << "of " << (width - 2) * (height - 2) << " pixels inside the frame";
}

TEST_F(SetupDialogTest, SetOpensTheChangePasswordDialogOwnedBySetupAndThenFocusesOk) {
    StoreSettings("PWProtected=1\n");
    std::string owner;
    bool focusOnOk = false;
    driver_.Then(kSetup, [](HWND d) { ClickControl(d, IDC_SET_PASSWORD); });
    driver_.Then("Change Password", [&](HWND d) {
        owner = WindowText(GetWindow(d, GW_OWNER));
        PressKeys("ESCAPE");
    });
    driver_.Then(kSetup, [&](HWND d) {
        focusOnOk = GetFocus() == GetDlgItem(d, IDOK);
        PressKeys("ESCAPE");
    });
    EXPECT_EQ(0, RunSetup());
    EXPECT_EQ(kSetup, owner);
    EXPECT_TRUE(focusOnOk);
}

// control.ini is a folder: OK says that nothing was stored and leaves the
// dialog open.
TEST_F(SetupDialogTest, AnOkWhoseKeysCannotBeStoredSaysSoAndStaysOpen) {
    std::filesystem::create_directory(windowsDir_.file("control.ini"));
    std::string box;
    driver_.Then(kSetup, [](HWND d) {
        // Nothing is read from a folder: the name is given as the picker gives it.
        SetDlgItemText(d, IDC_IMAGE_NAME, "a.jpg");
        PressKeys("RETURN");
    });
    driver_.Then("Setup Error", [&](HWND b) {
        box = DescribeMessageBox(b);
        PressKeys("RETURN");
    });
    driver_.Then(kSetup, [](HWND) { PressKeys("ESCAPE"); });
    EXPECT_EQ(0, RunSetup());
    EXPECT_EQ(0u, box.find("Setup Error|The settings could not be stored in control.ini in the folder " +
                           windowsDir_.path() + "."))
        << box;
    EXPECT_NE(std::string::npos, box.find("|exclamation|quillomere saver setup")) << box;
    EXPECT_TRUE(std::filesystem::is_directory(windowsDir_.file("control.ini")));
}

}  // namespace
