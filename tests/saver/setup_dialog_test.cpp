// The setup dialog in this process: the logo in its frame, the
// change-password dialog behind "&Set", and an OK whose keys cannot be stored.
#include "setup_dialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "entry.h"
#include "modal_dialog.h"
#include "platform/commdlg.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/resource.h"
#include "platform/window.h"
#include "res/resource_ids.h"
#include "screen_text.h"
#include "settings.h"
#include "setup_fixture.h"
#include "temp_dir.h"

namespace {

using namespace saver_testing;

constexpr char kSetup[] = "quillomere saver setup";
constexpr char kPickerCaption[] = "select jpeg image for saver      ";

class SetupDialogTest : public SetupDialogsTest {
protected:
    INT16 RunSetup() { return RunSetup(driver_); }
    static INT16 RunSetup(DialogDriver& driver) {
        return driver.Run([] { return RunModalDialog(HWND(), IDD_SETUP, SCREENSAVERCONFIGUREDIALOG); });
    }
};

const testing_support::TextFont kDialogFont{"Helv", -11, false, false};

// Whether an edit shows `text` alone, from its left margin.
::testing::AssertionResult ShowsAlone(const testing_support::Picture& edit, std::u16string_view text) {
    return testing_support::ShowsTextAlone(edit, text, kDialogFont, 1);
}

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

// Tab goes through the tab stops in the templates' order, round to OK.
TEST_F(SetupDialogTest, TabFollowsTheTemplatesOrder) {
    StoreSettings("PWProtected=1\nIsMultipleFiles=1\n");
    std::vector<INT16> setup, parameters;
    auto walk = [&](const char* caption, std::vector<INT16>& order, std::size_t stops) {
        for (std::size_t i = 0; i <= stops; ++i) {
            driver_.Then(caption, [&order](HWND) {
                order.push_back(GetDlgCtrlID(GetFocus()));
                PressKeys("TAB");
            });
        }
    };
    walk(kSetup, setup, 13);
    driver_.Then(kSetup, [](HWND d) { ClickControl(d, IDC_ADDITIONAL_PARAMETERS); });
    walk("parameters", parameters, 10);
    driver_.Then("parameters", [](HWND) { PressKeys("ESCAPE"); });
    driver_.Then(kSetup, [](HWND) { PressKeys("ESCAPE"); });
    RunSetup();
    EXPECT_EQ((std::vector<INT16>{IDOK, IDCANCEL, IDC_IMAGE_NAME, IDC_CHOOSE_IMAGE, IDC_CHANGE_IMAGES, IDC_FLOAT,
                                  IDC_RANDOM_POSITIONS, IDC_PARADE, IDC_ADDITIONAL_PARAMETERS, IDC_PASSWORD_ENABLED,
                                  IDC_SET_PASSWORD, IDC_SCREEN_SPLITS, IDC_PROGRESSIVE_LOADS, IDOK}),
              setup);
    EXPECT_EQ((std::vector<INT16>{IDOK, IDCANCEL, IDC_PAUSE_TIME, IDC_STEP, IDC_AFTER_ELAPSED_TIME, IDC_CHANGE_TIME,
                                  IDC_EACH_INSTANCE, IDC_MAXIMUM_X, IDC_MAXIMUM_Y, IDC_STRETCH_TO_MAX, IDOK}),
              parameters);
}

// The picker as its request asks for it: no owner, its caption, the JPEG
// filter, no read-only box, the stored directory first; the setup dialog is
// disabled while it is open and active again after it.
TEST_F(SetupDialogTest, ThePickerShowsItsRequest) {
    StoreSettings("Current Directory=" + windowsDir_.path() + "\n");
    std::string owner = "?", pattern, type, directory;
    bool readOnlyShown = true, setupEnabled = true, setupActive = false;
    HWND setup;
    driver_.Then(kSetup, [&](HWND d) {
        setup = d;
        ClickControl(d, IDC_CHOOSE_IMAGE);
    });
    driver_.Then(kPickerCaption, [&](HWND picker) {
        owner = WindowText(GetWindow(picker, GW_OWNER));
        pattern = ControlText(picker, kOpenFileNameEdit);
        char text[128] = "";
        INT16 shown = INT16(SendDlgItemMessage(picker, kOpenTypeList, CB_GETCURSEL, 0, 0));
        SendDlgItemMessage(picker, kOpenTypeList, CB_GETLBTEXT, WPARAM(shown), reinterpret_cast<LPARAM>(text));
        type = text;
        directory = ControlText(picker, kOpenDirectoryPath);
        readOnlyShown = IsWindowVisible(GetDlgItem(picker, kOpenReadOnlyBox));
        setupEnabled = IsWindowEnabled(setup);
        PressKeys("ESCAPE");
    });
    driver_.Then(kSetup, [&](HWND d) {
        setupActive = GetActiveWindow() == d && IsWindowEnabled(d);
        PressKeys("ESCAPE");
    });
    RunSetup();
    EXPECT_EQ("", owner);
    EXPECT_EQ("*.JPG;*.JPEG;*.JPE", pattern);
    EXPECT_EQ("JPEG Images (*.JPG;*.JPEG;*.JPE)", type);
    EXPECT_EQ(windowsDir_.path(), directory);
    EXPECT_FALSE(readOnlyShown);
    EXPECT_FALSE(setupEnabled) << "the setup dialog takes no clicks while the picker is open";
    EXPECT_TRUE(setupActive);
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

// The name box shows a stored UTF-8 name as its characters, and any other
// name as Windows-1252 characters, byte by byte.
TEST_F(SetupDialogTest, TheNameBoxShowsAUtf8NameAsItsCharacters) {
    struct Case {
        std::string name;
        std::u16string shown;
    } cases[] = {
        {"\xC3\x9Cn\xC3\xAF\x63\xC3\xB6\x64\xC3\xA9-\xD1\x84\xD0\xBE\xD1\x82\xD0\xBE.jpg",
         u"\u00DCn\u00EFc\u00F6d\u00E9-\u0444\u043E\u0442\u043E.jpg"},
        {"caf\xE9.jpg", u"caf\u00E9.jpg"},
    };
    for (const Case& c : cases) {
        StoreSettings("Current Image=" + c.name + "\n");
        testing_support::Picture box;
        std::string text;
        DialogDriver driver;
        driver.Then(kSetup, [&](HWND d) {
            box = testing_support::ClientPicture(GetDlgItem(d, IDC_IMAGE_NAME));
            text = ControlText(d, IDC_IMAGE_NAME);
            PressKeys("ESCAPE");
        });
        RunSetup(driver);
        EXPECT_TRUE(ShowsAlone(box, c.shown)) << c.name;
        EXPECT_EQ(c.name, text);
    }
}

// A Cyrillic name picked from the list shows as its characters in the
// picker's name box and comes back as its bytes; the name edited there
// comes back in UTF-8, the typed character with it.
TEST_F(SetupDialogTest, APickedUtf8NameShowsAsItsCharactersAndComesBackAsItsBytes) {
    const std::string name = "\xD1\x84\xD0\xBE\xD1\x82\xD0\xBE 2024.jpg";  // "фото 2024.jpg"
    const std::u16string shown = u"\u0444\u043E\u0442\u043E 2024.jpg";
    testing_support::TempDir pictures;
    testing_support::WriteFile(pictures.file(name), "");
    StoreSettings("Current Directory=" + pictures.path() + "\n");
    testing_support::Picture inPicker, inSetup;
    std::string picked, edited;
    driver_.Then(kSetup, [](HWND d) { ClickControl(d, IDC_CHOOSE_IMAGE); });
    driver_.Then(kPickerCaption, [](HWND) { PressKeys("TAB DOWN"); });  // the file list's only file
    driver_.Then(kPickerCaption, [&](HWND picker) {
        inPicker = testing_support::ClientPicture(GetDlgItem(picker, kOpenFileNameEdit));
        PressKeys("RETURN");
    });
    driver_.Then(kSetup, [&](HWND d) {
        picked = SaverExtension.currentImage;
        inSetup = testing_support::ClientPicture(GetDlgItem(d, IDC_IMAGE_NAME));
        ClickControl(d, IDC_CHOOSE_IMAGE);
    });
    driver_.Then(kPickerCaption, [](HWND) { PressKeys("TAB DOWN ALT+N END BACK"); });
    driver_.Then(kPickerCaption, [](HWND) {
        TypeText("\xE9");
        PressKeys("RETURN");
    });
    driver_.Then(kSetup, [&](HWND) {
        edited = SaverExtension.currentImage;
        PressKeys("ESCAPE");
    });
    RunSetup();
    EXPECT_TRUE(ShowsAlone(inPicker, shown));
    EXPECT_TRUE(ShowsAlone(inSetup, shown));
    EXPECT_EQ(name, picked);
    EXPECT_EQ(name.substr(0, name.size() - 1) + "\xC3\xA9", edited);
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
