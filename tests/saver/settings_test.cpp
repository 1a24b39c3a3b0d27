/*
 * Checks how LoadSettings turns control.ini and the screen size into the SaverSettings record and
 * the background brush, and how WriteSetting writes keys back. Each test runs on a temporary
 * Windows directory: it writes the file or leaves it absent, calls LoadSettings, then compares the
 * globals. The section name comes from the string table, so the fixture loads the strings before a
 * test touches the file. Record, brush and platform options are program-wide, which is why the
 * fixture clears or restores them around each test.
 */
#include "settings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "entry.h"
#include "platform/gdi.h"
#include "platform/host.h"
#include "platform/profile.h"
#include "saver_platform.h"
#include "string_buffers.h"
#include "temp_dir.h"

namespace {

// A Windows directory of the test's own and the saver's strings loaded the
// way the entry and the saver window load them.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before UseScreen, which builds its options from this copy; TearDown puts the
        // same copy back.
        saved_ = platform::Options();
        UseScreen(640, 480);
        // Clears what an earlier test loaded, so that a leftover value cannot pass for a freshly
        // loaded one.
        SaverSettings = {};
        saver_testing::LoadSaverStrings();
    }
    void TearDown() override {
        // The record holds the same handle as BackgroundBrush, so the brush is deleted once,
        // through the global.
        if (BackgroundBrush) DeleteObject(BackgroundBrush);
        BackgroundBrush = HBRUSH();
        AppInstance = HINSTANCE();
        platform::SetOptions(saved_);
    }

    // Begins with the saved options on each call, so repeated calls do not build on one another:
    // only the directory and the size differ from what was in force before the test.
    void UseScreen(INT16 width, INT16 height) {
        platform::HostOptions options = saved_;
        options.windowsDir = dir_.path();
        options.screenWidth = width;
        options.screenHeight = height;
        platform::SetOptions(options);
    }

    void WriteIni(const std::string& text) { testing_support::WriteFile(dir_.file("control.ini"), text); }
    std::string ReadIni() { return testing_support::ReadFile(dir_.file("control.ini")); }

    testing_support::TempDir dir_;

private:
    platform::HostOptions saved_;
};

TEST_F(SettingsTest, StringsLoadFromTheProgramsTable) {
    EXPECT_STREQ(SettingsSection, "ScreenSaver.Quillomere");
    EXPECT_STREQ(PWProtectedKey, "PWProtected");
    EXPECT_STREQ(SettingsFile, "control.ini");
    EXPECT_STREQ(PasswordSection, "ScreenSaver");
    EXPECT_STREQ(PasswordKey, "Password");
    EXPECT_STREQ(ChangePasswordCaption, "Change Password");
    EXPECT_STREQ(PasswordMismatchText,
                 "The values for New Password and Retype New Password do not match.\n\nTry again.");
    EXPECT_STREQ(OldPasswordWrongText,
                 "The value for Old Password is not correct.\n\nCheck your screen-saver password, and then try again.");
    EXPECT_STREQ(NoHelpMemoryText,
                 "Not enough memory to start Help.\n\nQuit one or more applications to increase available memory, "
                 "and then try again.");
    EXPECT_STREQ(HelpFileName, "");  // the table has no string 1009
    EXPECT_STREQ(SaverCaption, "Quillomere Saver   ");
}

// The record is byte-packed: fields are compared as values (unary +), never
// bound to references at odd addresses.
TEST_F(SettingsTest, NoSectionYieldsTheDefaults) {
    // The foreign section holds a valid key on purpose: 4 is kMoveParade, so a lookup that ignored
    // section names would fail the kMoveFloat check below.
    WriteIni("[Other]\r\nMove Type=4\r\n");
    LoadSettings();
    // The variable SaverSettings hides the type of the same name, so the type has to be written
    // with "struct".
    const struct SaverSettings& s = SaverSettings;
    EXPECT_EQ(+s.pwProtected, 0);
    EXPECT_EQ(+s.isMultipleFiles, 0);
    EXPECT_EQ(+s.moveType, kMoveFloat);
    EXPECT_EQ(+s.changeImage, kChangeAfterElapsedTime);
    EXPECT_STREQ(s.currentImage, "");
    EXPECT_STREQ(s.currentDirectory, "");
    EXPECT_EQ(+s.pauseTime, 1);
    EXPECT_EQ(+s.changeTime, 12);
    EXPECT_EQ(+s.intro, 1);
    EXPECT_EQ(+s.step, 1);
    EXPECT_EQ(+s.stretchToMax, 0);
    EXPECT_EQ(+s.progressive, 1);
    // Two thirds of 640 is 426.67, cut to 426; two thirds of 480 is exactly 320.
    EXPECT_EQ(+s.xMax, 426);
    EXPECT_EQ(+s.yMax, 320);
    EXPECT_TRUE(BackgroundBrush);
    EXPECT_EQ(s.backgroundBrush, BackgroundBrush);
}

TEST_F(SettingsTest, DerivedBoxIsTwoThirdsOfTheScreen) {
    struct Screen {
        INT16 width, height, xMax, yMax;
    } screens[] = {{640, 480, 426, 320}, {800, 600, 533, 400}, {1024, 768, 682, 512}};
    for (const Screen& screen : screens) {
        UseScreen(screen.width, screen.height);
        // A limit other than 0 from the round before must not stand in for the new one. No
        // control.ini is written here, so both limits have to come from the screen: 800 by 600
        // gives 533 (from 533.33) and 400.
        SaverSettings.xMax = SaverSettings.yMax = 0;
        LoadSettings();
        EXPECT_EQ(+SaverSettings.xMax, screen.xMax) << screen.width;
        EXPECT_EQ(+SaverSettings.yMax, screen.yMax) << screen.height;
    }
}

TEST_F(SettingsTest, StoredValuesLoadUnchecked) {
    // The values are far from the defaults, so a key that was not read shows up as a failure.
    // XMax=5 and YMax=0 differ on purpose, to show that one limit is derived without touching the
    // other.
    WriteIni(
        "[ScreenSaver.Quillomere]\r\n"
        "PWProtected=1\r\nIsMultipleFiles=1\r\nMove Type=4\r\nChange Image=3\r\n"
        "Current Image=abcdefghijklmnopqrstuvwxy\r\nCurrent Directory=/home/me/pictures\r\n"
        "Pause Time=20000\r\nChange Time=0\r\nIntro=0\r\nStep=99\r\nSretchToMax=1\r\nProgressive=0\r\n"
        "XMax=5\r\nYMax=0\r\n");
    LoadSettings();
    const struct SaverSettings& s = SaverSettings;
    EXPECT_EQ(+s.pwProtected, 1);
    EXPECT_EQ(+s.isMultipleFiles, 1);
    EXPECT_EQ(+s.moveType, kMoveParade);
    EXPECT_EQ(+s.changeImage, 3);
    EXPECT_STREQ(s.currentImage, "abcdefghijklmnopqrs");  // 25 characters cut to 19
    EXPECT_STREQ(s.currentDirectory, "/home/me/pictures");
    EXPECT_EQ(+s.pauseTime, 20000);
    EXPECT_EQ(+s.changeTime, 0);
    EXPECT_EQ(+s.intro, 0);
    EXPECT_EQ(+s.step, 99);
    EXPECT_EQ(+s.stretchToMax, 1);  // read under the key spelt "SretchToMax"
    EXPECT_EQ(+s.progressive, 0);
    EXPECT_EQ(+s.xMax, 5);    // stays as stored
    // Derived from the fixture's screen height: 480 * 2 / 3 = 320.
    EXPECT_EQ(+s.yMax, 320);  // 0 is derived
}

// Limits the parameters dialog never stores: beyond the screen they count
// as the screen's size, negative ones as 0 (derived); 1 to 9 keep their meaning.
TEST_F(SettingsTest, HandEditedLimitsBeyondTheScreenOrNegativeAreMended) {
    UseScreen(1024, 768);
    // Each text is stored for both limits, so one row tests it against width and height. "769"
    // fits the width of 1024 but passes the height of 768, giving 769 and 768. "1024" and "1025"
    // sit on either side of the width limit. "65535" and "40000" become -1 and -25536 in 16 bits,
    // so they count as negative and give the derived 682 and 512.
    const struct {
        const char* stored;
        INT16 xMax, yMax;
    } cases[] = {{"2000", 1024, 768}, {"5000", 1024, 768}, {"1024", 1024, 768}, {"1025", 1024, 768},
                 {"769", 769, 768},   {"768", 768, 768},   {"-5", 682, 512},    {"65535", 682, 512},
                 {"40000", 682, 512}, {"9", 9, 9},         {"0", 682, 512}};
    for (const auto& c : cases) {
        WriteIni(std::string("[ScreenSaver.Quillomere]\r\nXMax=") + c.stored + "\r\nYMax=" + c.stored + "\r\n");
        LoadSettings();
        EXPECT_EQ(+SaverSettings.xMax, c.xMax) << c.stored;
        EXPECT_EQ(+SaverSettings.yMax, c.yMax) << c.stored;
    }
}

TEST_F(SettingsTest, LoadingAgainReplacesTheBrush) {
    LoadSettings();
    // Keeps the old handle, as the next load overwrites the global.
    HBRUSH first = BackgroundBrush;
    LoadSettings();
    EXPECT_TRUE(BackgroundBrush);
    EXPECT_EQ(SaverSettings.backgroundBrush, BackgroundBrush);
    // DeleteObject fails on a handle that is no longer valid; success here would mean that the
    // second load had left the first brush alive. The check relies on the new brush having a
    // different handle value.
    EXPECT_FALSE(DeleteObject(first));  // the first one was deleted already
}

TEST_F(SettingsTest, WriteSettingStoresUnsignedDecimal) {
    WriteSetting(SettingsSection, kStretchToMaxKey, 65535);
    WriteSetting(SettingsSection, kXMaxKey, 426);
    WriteSetting(SettingsSection, PWProtectedKey, 1);
    // Compares the whole file: the first write creates the section, later keys follow in the order
    // written, and lines end in CR LF. The value is written as 65535, not as -1.
    EXPECT_EQ(ReadIni(), "[ScreenSaver.Quillomere]\r\nSretchToMax=65535\r\nXMax=426\r\nPWProtected=1\r\n");
    LoadSettings();
    EXPECT_EQ(+SaverSettings.stretchToMax, -1);  // 65535 in the 16-bit flag
    // 426 lies within the 640-pixel screen, so it comes back unchanged.
    EXPECT_EQ(+SaverSettings.xMax, 426);
    EXPECT_EQ(+SaverSettings.pwProtected, 1);
}

}  // namespace
