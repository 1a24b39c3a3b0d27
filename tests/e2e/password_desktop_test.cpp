// A protected saver on a real X display (Xvfb, the SDL host): a real key
// opens the password prompt, the saver keeps the keyboard while the prompt
// is up, and the password typed through the X server ends it.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "child_process.h"
#include "password_fixtures.h"
#include "picture.h"
#include "saver_run.h"
#include "screen_text.h"
#include "temp_dir.h"
#include "xvfb.h"

namespace {

using namespace std::chrono_literals;
using testing_support::ChildProcess;
using testing_support::Picture;
using testing_support::Xvfb;

constexpr auto kShowLimit = 30s;
constexpr auto kExitLimit = 20s;
constexpr testing_support::TextFont kDialogFont{"MS Sans Serif", -11};

TEST(PasswordDesktopTest, ThePromptHoldsTheKeyboardAndThePasswordEndsTheSaver) {
    if (!Xvfb::Available()) GTEST_SKIP() << "Xvfb, xwd or xdotool is not installed";
    testing_support::TempDir dir;
    testing_support::SaverRun run;
    run.Set("PWProtected", 1);
    run.Set("Intro", 0);
    run.Set("Current Image", "missing.jpg");
    run.SetPassword(testing_support::kSecretHash);
    std::string error;
    auto server = Xvfb::Start(640, 480, dir.file("xvfb.log"), &error);
    ASSERT_TRUE(server) << error;
    auto other = server->CreateWindow(100, 100, 200, 200, 0x808080);
    ASSERT_TRUE(other);
    auto saver = ChildProcess::Start(
        {std::string(QJ_BINARY_DIR) + "/qjpeg", "--clock=real", "--windir=" + run.WindowsDir(), "/s"},
        server->ClientEnvironment(), dir.file("saver.log"), &error);
    ASSERT_TRUE(saver) << error;
    auto log = [&] { return testing_support::ReadFile(dir.file("saver.log")); };
    auto promptShows = [](const Picture& shot) {
        return testing_support::FindText(shot, "Password:", kDialogFont, RGB(0, 0, 0), RGB(255, 255, 255)).has_value();
    };
    // The failure text of the missing picture: the saver runs.
    ASSERT_TRUE(server->WaitForScreen(
        *saver, [](const Picture& shot) { return testing_support::CountPixelsNear(shot, 0xFF0000, 8) > 200; },
        kShowLimit))
        << log();
    ASSERT_TRUE(server->Key("space"));
    ASSERT_TRUE(server->WaitForScreen(*saver, promptShows, kShowLimit)) << log();
    EXPECT_FALSE(other->CanGrabKeyboard()) << "another client took the keyboard from the prompt";
    ASSERT_TRUE(server->Type("sECRET"));
    ASSERT_TRUE(server->Key("Return"));
    EXPECT_EQ(0, saver->Wait(kExitLimit)) << log();
    EXPECT_FALSE(other->GotKeyPress()) << "the password reached the other window";
}

}  // namespace
