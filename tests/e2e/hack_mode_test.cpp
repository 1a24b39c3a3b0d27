// Hack mode under a real X server: a test client's window, named by
// XSCREENSAVER_WINDOW or by -window-id as the daemons name it, shows what a
// headless run of the same size shows, follows the window's size, ignores
// input, and a termination signal ends the saver through its close.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "child_process.h"
#include "picture.h"
#include "poll_until.h"
#include "saver_run.h"
#include "temp_dir.h"
#include "xvfb.h"

namespace {

using namespace std::chrono_literals;
using testing_support::ChildProcess;
using testing_support::Picture;
using testing_support::Xvfb;

constexpr auto kShowLimit = 30s;
constexpr auto kExitLimit = 20s;
constexpr int kWindowX = 50, kWindowY = 40;

std::string Saver() { return std::string(QJ_BINARY_DIR) + "/qjpeg"; }

struct Naming {
    const char* name;
    bool byEnvironment;  // XSCREENSAVER_WINDOW, else -window-id
};

void PrintTo(const Naming& naming, std::ostream* out) { *out << naming.name; }

class HackModeTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!Xvfb::Available()) GTEST_SKIP() << "Xvfb, xwd or xdotool is not installed";
        std::string error;
        server_ = Xvfb::Start(640, 480, dir_.file("xvfb.log"), &error);
        ASSERT_TRUE(server_) << error;
    }

    // Starts the saver in `window` as a daemon would: the saver's settings of `run`.
    void StartIn(const testing_support::XClientWindow& window, const testing_support::SaverRun& run,
                 bool byEnvironment) {
        std::vector<std::string> argv = {Saver(), "--windir=" + run.WindowsDir(), "--clock=real"};
        std::vector<std::string> env = server_->ClientEnvironment();
        if (byEnvironment) {
            env.push_back("XSCREENSAVER_WINDOW=" + window.IdText());
            argv.push_back("-root");
        } else {
            argv.insert(argv.end(), {"-window-id", window.IdText()});
        }
        std::string error;
        saver_ = ChildProcess::Start(argv, env, dir_.file("saver.log"), &error);
        ASSERT_TRUE(saver_) << error;
    }

    // Whether `expected` shows in the window (at its place on the root).
    bool WindowShows(const Picture& expected) {
        return server_->WaitForScreen(
            *saver_,
            [&](const Picture& shot) {
                std::optional<testing_support::Offset> at = testing_support::FindPicture(shot, expected);
                return at && at->x == kWindowX && at->y == kWindowY;
            },
            kShowLimit);
    }

    std::string SaverLog() const { return testing_support::ReadFile(dir_.file("saver.log")); }

    testing_support::TempDir dir_;
    std::unique_ptr<Xvfb> server_;
    std::unique_ptr<ChildProcess> saver_;
};

// A picture that does not exist: the still "Unable to load file" text, the
// same in a real-time run and a simulated one.
void UseMissingPicture(testing_support::SaverRun& run) {
    run.Set("PWProtected", 1);  // the daemon's lock, never the saver's, in hack mode
    run.Set("IsMultipleFiles", 0);
    run.Set("Change Image", 0);
    run.Set("Current Image", "missing.jpg");
    run.Set("Intro", 0);
}

Picture HeadlessPicture(testing_support::SaverRun& run, const std::string& screen) {
    run.SnapshotAt(2, "headless");
    run.Run("/s", 3, screen);
    Picture picture;
    std::string error;
    EXPECT_TRUE(run.Snapshot("headless", &picture, &error)) << error;
    return picture;
}

class HackWindowTest : public HackModeTest, public ::testing::WithParamInterface<Naming> {};

TEST_P(HackWindowTest, ShowsTheHeadlessPictureFollowsTheSizeAndIgnoresInput) {
    testing_support::SaverRun run;
    UseMissingPicture(run);
    Picture large = HeadlessPicture(run, "320x240x24");
    Picture small = HeadlessPicture(run, "200x150x24");
    std::unique_ptr<testing_support::XClientWindow> window =
        server_->CreateWindow(kWindowX, kWindowY, 320, 240, 0xFFFFFF);
    ASSERT_TRUE(window);
    StartIn(*window, run, GetParam().byEnvironment);
    ASSERT_TRUE(WindowShows(large)) << SaverLog();

    window->Resize(200, 150);
    EXPECT_TRUE(WindowShows(small)) << "the screen did not follow the window: " << SaverLog();

    for (const std::vector<std::string>& input : std::vector<std::vector<std::string>>{
             {"mousemove", "100", "100"}, {"mousemove", "300", "300"}, {"key", "space"}, {"click", "1"}})
        ASSERT_TRUE(server_->Xdotool(input));
    EXPECT_FALSE(saver_->Wait(1s)) << "input ended the saver in hack mode: " << SaverLog();
    kill(saver_->pid(), SIGTERM);
    EXPECT_EQ(0, saver_->Wait(kExitLimit)) << SaverLog();
}

INSTANTIATE_TEST_SUITE_P(Namings, HackWindowTest,
                         ::testing::Values(Naming{"XscreensaverWindow", true}, Naming{"WindowId", false}),
                         [](const ::testing::TestParamInfo<Naming>& info) { return std::string(info.param.name); });

TEST_F(HackModeTest, SigtermEndsWithZeroAndStoresTheNextPictureOnce) {
    testing_support::SaverRun run;
    testing_support::SaverRun::Rotation rotation = run.RotateOncePerRun();
    std::unique_ptr<testing_support::XClientWindow> window = server_->CreateWindow(kWindowX, kWindowY, 320, 240, 0);
    ASSERT_TRUE(window);
    StartIn(*window, run, true);
    bool shown = server_->WaitForScreen(
        *saver_,
        [&](const Picture& shot) { return testing_support::CountPixelsNear(shot, rotation.shownColour, 8) > 1000; },
        kShowLimit);
    ASSERT_TRUE(shown) << SaverLog();
    kill(saver_->pid(), SIGTERM);
    EXPECT_EQ(0, saver_->Wait(kExitLimit)) << SaverLog();
    EXPECT_EQ(rotation.order[1], run.Setting("Current Image"));
    EXPECT_EQ(1u, run.KeyCount("Current Image")) << run.ControlIni();
}

}  // namespace
