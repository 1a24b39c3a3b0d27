// Setup as a user meets it: qjpeg /c, headless on the simulated clock, driven
// by clicks on the controls' places, keys and typed text; each run checks
// what its snapshots show and control.ini byte for byte afterwards.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "jpeg_fixtures.h"
#include "picture.h"
#include "platform/dialog.h"
#include "res/resource_ids.h"
#include "saver_run.h"
#include "setup_run.h"

namespace {

using namespace saver_testing;
using testing_support::SaverRun;

constexpr char kSection[] = "[ScreenSaver.Quillomere]\n";
constexpr char kDefaultBoxes[] =
    "rotation -, float x, random -, parade -, enabled -, set grey, splits x, progressive x";

TEST_F(SetupProgramTest, NothingStoredOpensWithTheDefaultsAndOkWantsAnImage) {
    Script().Snapshot("open").Keys("RETURN").Snapshot("warning").Keys("RETURN").Snapshot("back").Keys("ESCAPE");
    RunSetup();
    DialogShot open = Shot("open");
    EXPECT_EQ(kDefaultBoxes, open.SetupBoxes());
    EXPECT_TRUE(open.ShowsNoText(Dialog::Setup, IDC_IMAGE_NAME));
    EXPECT_TRUE(Shot("warning").ShowsMessage("No Image Selected!"));
    EXPECT_FALSE(Shot("back").ShowsMessage("No Image Selected!"));
    EXPECT_EQ(kDefaultBoxes, Shot("back").SetupBoxes());
    EXPECT_EQ("", run_.ControlIni()) << "Cancel after the warning writes nothing";
}

// The seven keys go in their order after the section's last line; every
// other line of the file stays as it was.
TEST_F(SetupProgramTest, OkWritesItsSevenKeysInOrderAndKeepsEveryOtherLine) {
    run_.AddPicture("sunset.jpg", 0xC06020);
    const std::string before =
        "; the desktop's settings\n[Desktop]\nWallpaper=lake.bmp\n\n[ScreenSaver.Quillomere]\nPause Time=250\n\n"
        "[ScreenSaver]\nPassword=\n";
    Store(before);
    Script()
        .Click(Dialog::Setup, IDC_CHOOSE_IMAGE)
        .Type(run_.PicturePath("sunset.jpg"))
        .Keys("RETURN")
        .Click(Dialog::Setup, IDC_PARADE)
        .Click(Dialog::Setup, IDC_CHANGE_IMAGES)
        .Click(Dialog::Setup, IDC_SCREEN_SPLITS)
        .Click(Dialog::Setup, IDC_PASSWORD_ENABLED)
        .Snapshot("changed")
        .Click(Dialog::Setup, IDOK);
    RunSetup();
    DialogShot changed = Shot("changed");
    EXPECT_EQ("rotation x, float -, random -, parade x, enabled x, set on, splits -, progressive x",
              changed.SetupBoxes());
    EXPECT_TRUE(changed.ShowsText(Dialog::Setup, IDC_IMAGE_NAME, "sunset.jpg"));
    EXPECT_EQ(
        "; the desktop's settings\n[Desktop]\nWallpaper=lake.bmp\n\n[ScreenSaver.Quillomere]\nPause Time=250\n"
        "PWProtected=1\nIsMultipleFiles=1\nMove Type=4\nIntro=0\nProgressive=1\nCurrent Image=sunset.jpg\n"
        "Current Directory=" +
            run_.PictureDir() + "\n\n[ScreenSaver]\nPassword=\n",
        run_.ControlIni());
}

// Each click leaves exactly the clicked box checked, also when it was
// checked already; a value the dialog does not offer checks none and is
// written back as it was.
TEST_F(SetupProgramTest, TheMovementBoxesAreOneChoice) {
    Store(std::string(kSection) + "Current Image=a.jpg\n");
    Script()
        .Click(Dialog::Setup, IDC_FLOAT)
        .Snapshot("float again")
        .Click(Dialog::Setup, IDC_RANDOM_POSITIONS)
        .Snapshot("random")
        .Click(Dialog::Setup, IDC_RANDOM_POSITIONS)
        .Snapshot("random again")
        .Click(Dialog::Setup, IDC_PARADE)
        .Snapshot("parade")
        .Keys("RETURN");
    RunSetup();
    auto movement = [&](const std::string& shot) {
        DialogShot s = Shot(shot);
        return std::string(s.Checked(Dialog::Setup, IDC_FLOAT) ? "x" : "-") +
               (s.Checked(Dialog::Setup, IDC_RANDOM_POSITIONS) ? "x" : "-") +
               (s.Checked(Dialog::Setup, IDC_PARADE) ? "x" : "-");
    };
    EXPECT_EQ("x--", movement("float again"));
    EXPECT_EQ("-x-", movement("random"));
    EXPECT_EQ("-x-", movement("random again"));
    EXPECT_EQ("--x", movement("parade"));
    EXPECT_EQ(std::string(kSection) +
                  "Current Image=a.jpg\nPWProtected=0\nIsMultipleFiles=0\nMove Type=4\nIntro=1\nProgressive=1\n"
                  "Current Directory=\n",
              run_.ControlIni());
}

TEST_F(SetupProgramTest, AStoredMoveTypeTheDialogDoesNotOfferIsKept) {
    Store(std::string(kSection) + "Move Type=5\nCurrent Image=a.jpg\n");
    Script().Snapshot("open").Keys("RETURN");
    RunSetup();
    EXPECT_EQ("rotation -, float -, random -, parade -, enabled -, set grey, splits x, progressive x",
              Shot("open").SetupBoxes());
    EXPECT_EQ(std::string(kSection) +
                  "Move Type=5\nCurrent Image=a.jpg\nPWProtected=0\nIsMultipleFiles=0\nIntro=1\nProgressive=1\n"
                  "Current Directory=\n",
              run_.ControlIni());
}

TEST_F(SetupProgramTest, EnabledEnablesSetAtOnceAndReachesTheFileOnlyAtOk) {
    const std::string stored = std::string(kSection) + "Current Image=a.jpg\n";
    Store(stored);
    Script().Click(Dialog::Setup, IDC_PASSWORD_ENABLED).Snapshot("enabled").Keys("ESCAPE");
    RunSetup();
    EXPECT_EQ("rotation -, float x, random -, parade -, enabled x, set on, splits x, progressive x",
              Shot("enabled").SetupBoxes());
    EXPECT_EQ(stored, run_.ControlIni());
}

TEST_F(SetupProgramTest, UncheckingEnabledDisablesSet) {
    Store(std::string(kSection) + "PWProtected=1\nCurrent Image=a.jpg\n");
    Script().Snapshot("open").Click(Dialog::Setup, IDC_PASSWORD_ENABLED).Snapshot("unchecked").Keys("RETURN");
    RunSetup();
    EXPECT_EQ("rotation -, float x, random -, parade -, enabled x, set on, splits x, progressive x",
              Shot("open").SetupBoxes());
    EXPECT_EQ(kDefaultBoxes, Shot("unchecked").SetupBoxes());
    EXPECT_EQ(std::string(kSection) +
                  "PWProtected=0\nCurrent Image=a.jpg\nIsMultipleFiles=0\nMove Type=2\nIntro=1\nProgressive=1\n"
                  "Current Directory=\n",
              run_.ControlIni());
}

TEST_F(SetupProgramTest, APauseConfirmedInTheParametersDialogStaysAfterCancel) {
    Script()
        .Click(Dialog::Setup, IDC_ADDITIONAL_PARAMETERS)
        .Replace(Dialog::Parameters, IDC_PAUSE_TIME, "500")
        .Keys("RETURN")
        .Keys("ESCAPE");
    RunSetup();
    // A new file has the classic line ends.
    EXPECT_EQ(
        "[ScreenSaver.Quillomere]\r\nPause Time=500\r\nChange Time=12\r\nChange Image=1\r\nStep=1\r\n"
        "SretchToMax=0\r\nXMax=426\r\nYMax=320\r\n",
        run_.ControlIni());
}

TEST_F(SetupProgramTest, TheNameBoxCannotBeTypedInto) {
    Store(std::string(kSection) + "Current Image=a.jpg\n");
    Script()
        .Click(Dialog::Setup, IDC_IMAGE_NAME)
        .Keys("BACK BACK")
        .Type("xyz")
        .Snapshot("typed")
        .Click(Dialog::Setup, IDOK);
    RunSetup();
    EXPECT_TRUE(Shot("typed").ShowsText(Dialog::Setup, IDC_IMAGE_NAME, "a.jpg"));
    EXPECT_EQ(std::string(kSection) +
                  "Current Image=a.jpg\nPWProtected=0\nIsMultipleFiles=0\nMove Type=2\nIntro=1\nProgressive=1\n"
                  "Current Directory=\n",
              run_.ControlIni());
}

// With no directory stored the picker starts in the Windows directory, which
// becomes "Current Directory" even when the picker is cancelled; a later OK
// stores it.
TEST_F(SetupProgramTest, WithoutAStoredDirectoryThePickerStartsInTheWindowsDirectory) {
    Store(std::string(kSection) + "Current Image=a.jpg\n");
    Script().Click(Dialog::Setup, IDC_CHOOSE_IMAGE).Keys("ESCAPE").Snapshot("cancelled").Click(Dialog::Setup, IDOK);
    RunSetup();
    EXPECT_TRUE(Shot("cancelled").ShowsText(Dialog::Setup, IDC_IMAGE_NAME, "a.jpg"));
    EXPECT_EQ(std::string(kSection) +
                  "Current Image=a.jpg\nPWProtected=0\nIsMultipleFiles=0\nMove Type=2\nIntro=1\nProgressive=1\n"
                  "Current Directory=" +
                  run_.WindowsDir() + "\n",
              run_.ControlIni());
}

// The file need not exist, only its directory: a name typed alone names a
// file of the directory the picker shows.
TEST_F(SetupProgramTest, ANewNameInAnExistingDirectoryIsAccepted) {
    Store(std::string(kSection) + "Current Image=a.jpg\n");
    Script().Click(Dialog::Setup, IDC_CHOOSE_IMAGE).Type("not-yet-taken.jpg").Keys("RETURN").Click(Dialog::Setup, IDOK);
    RunSetup();
    EXPECT_EQ("not-yet-taken.jpg", run_.Setting("Current Image"));
    EXPECT_EQ(run_.WindowsDir(), run_.Setting("Current Directory"));
}

TEST_F(SetupProgramTest, ChoosingAnImageThenCancelLeavesTheStoredOnes) {
    run_.AddPicture("b.jpg", 0x2040C0);
    const std::string stored =
        std::string(kSection) + "Current Image=a.jpg\nCurrent Directory=" + run_.WindowsDir() + "\n";
    Store(stored);
    Script()
        .Click(Dialog::Setup, IDC_CHOOSE_IMAGE)
        .Type(run_.PicturePath("b.jpg"))
        .Keys("RETURN")
        .Snapshot("chosen")
        .Keys("ESCAPE");
    RunSetup();
    EXPECT_TRUE(Shot("chosen").ShowsText(Dialog::Setup, IDC_IMAGE_NAME, "b.jpg"));
    EXPECT_EQ(stored, run_.ControlIni());
}

// A name the settings file would change (here a leading blank) could not be
// found again: the picker's choice is refused with a message and the name box
// keeps the stored name.
TEST_F(SetupProgramTest, ANameTheSettingsCannotHoldIsRefused) {
    run_.AddPicture(" leading.jpg", 0x2040C0);
    Store(std::string(kSection) + "Current Image=a.jpg\n");
    Script()
        .Click(Dialog::Setup, IDC_CHOOSE_IMAGE)
        .Type(run_.PicturePath(" leading.jpg"))
        .Keys("RETURN")
        .Snapshot("refused")
        .Keys("RETURN")
        .Snapshot("back")
        .Keys("ESCAPE");
    RunSetup();
    EXPECT_TRUE(Shot("refused").ShowsMessage("The name of this file cannot be stored")) << run_.Log();
    EXPECT_TRUE(Shot("back").ShowsText(Dialog::Setup, IDC_IMAGE_NAME, "a.jpg"));
}

// A picture in the root directory: the empty directory is stored, and the
// saver joins it to "/name", which it loads.
TEST_F(SetupProgramTest, AFileInTheRootDirectoryStoresTheEmptyDirectoryAndLoads) {
    const std::string name = "qjpeg-setup-test-" + std::to_string(getpid()) + ".jpg";
    testing_support::JpegSpec picture;
    picture.pixel = [](int, int) { return testing_support::Rgb{0x20, 0xA0, 0x40}; };
    if (testing_support::WriteJpeg("/" + name, picture).empty() || !std::filesystem::exists("/" + name))
        GTEST_SKIP() << "the root directory cannot be written here";
    Script().Click(Dialog::Setup, IDC_CHOOSE_IMAGE).Type("/" + name).Keys("RETURN").Click(Dialog::Setup, IDOK);
    RunSetup();
    EXPECT_EQ(name, run_.Setting("Current Image"));
    EXPECT_EQ(1u, run_.KeyCount("Current Directory"));
    EXPECT_EQ("", run_.Setting("Current Directory"));

    run_.NewScript();
    run_.SnapshotAt(3, "saver");
    run_.At(4, "key SPACE");
    EXPECT_EQ(0, run_.Run("/s")) << run_.Log();
    std::filesystem::remove("/" + name);
    testing_support::Picture shot;
    ASSERT_TRUE(run_.Snapshot("saver", &shot));
    EXPECT_GT(testing_support::CountPixelsNear(shot, 0x20A040, 24), 64 * 48 / 2) << "the picture shows";
}

// F1 on a control inside a dialog asks for the dialog's own help; the
// viewer's trace lists the requests in order.
TEST_F(SetupProgramTest, F1InEachDialogAsksForItsOwnHelp) {
    testing_support::TempDir trace;
    run_.AddEnvironment("HELP_VIEWER_TRACE=" + trace.path());
    Store(std::string(kSection) + "PWProtected=1\n");
    Script()
        .Keys("F1")
        .Click(Dialog::Setup, IDC_FLOAT)
        .Keys("F1")
        .Click(Dialog::Setup, IDC_SET_PASSWORD)
        .Keys("F1 ESCAPE")
        .Click(Dialog::Setup, IDC_ADDITIONAL_PARAMETERS)
        .Click(Dialog::Parameters, IDC_PAUSE_TIME)
        .Keys("F1 ESCAPE ESCAPE");
    RunSetup();
    std::string log = testing_support::ReadFile(trace.file("requests.log"));
    std::string contexts;
    for (std::size_t at = log.find("request context "); at != std::string::npos;
         at = log.find("request context ", at + 1)) {
        contexts += (contexts.empty() ? "" : " ") + log.substr(at + 16, log.find(' ', at + 16) - at - 16);
    }
    EXPECT_EQ("100 100 9000 101", contexts) << log;
    for (std::size_t at = log.find("started "); at != std::string::npos; at = log.find("started ", at + 1))
        kill(pid_t(std::stol(log.substr(at + 8))), SIGKILL);
}

}  // namespace
