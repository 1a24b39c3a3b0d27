// The saver itself on the SDL host under a real X server: full screen at the
// display's size it shows what the headless host snapshots, and each kind of
// user input that ends a saver (a key, a button, the mouse moved) ends it
// with exit code 0. The host window's close button is the close command,
// which the saver drops, with its password lock on or off.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "child_process.h"
#include "picture.h"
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

std::string Saver() { return std::string(QJ_BINARY_DIR) + "/qjpeg"; }

// A picture that does not exist: the saver shows its still "Unable to load
// file" text, so the real-time run and the simulated one show the same.
void UseMissingPicture(testing_support::SaverRun& run) {
    run.Set("PWProtected", 0);
    run.Set("IsMultipleFiles", 0);
    run.Set("Change Image", 0);
    run.Set("Current Image", "missing.jpg");
    run.Set("Intro", 0);
}

struct Ending {
    const char* name;
    std::vector<std::vector<std::string>> xdotool;  // commands, in order
};

// Test listings name the ending rather than dump its bytes.
void PrintTo(const Ending& ending, std::ostream* out) { *out << ending.name; }

class SdlSaverFixture : public ::testing::Test {
protected:
    void SetUp() override {
        if (!Xvfb::Available()) GTEST_SKIP() << "Xvfb, xwd or xdotool is not installed";
        UseMissingPicture(headless_);
        std::string error;
        server_ = Xvfb::Start(640, 480, dir_.file("xvfb.log"), &error);
        ASSERT_TRUE(server_) << error;
    }

    // The SDL run uses the headless run's Windows directory, so both read the same control.ini.
    std::vector<std::string> Command(const std::string& display) const {
        return {Saver(), "--display=" + display, "--windir=" + headless_.WindowsDir()};
    }

    Picture HeadlessPicture() {
        headless_.SnapshotAt(2, "headless");
        headless_.Run("/s", 3);  // ends at its timeout
        Picture picture;
        std::string error;
        EXPECT_TRUE(headless_.Snapshot("headless", &picture, &error)) << error;
        return picture;
    }

    void StartSaver() {
        std::vector<std::string> argv = Command("sdl");
        argv.insert(argv.end(), {"--clock=real", "/s"});
        std::string error;
        saver_ = ChildProcess::Start(argv, server_->ClientEnvironment(), dir_.file("saver.log"), &error);
        ASSERT_TRUE(saver_) << error;
    }

    std::string SaverLog() const { return testing_support::ReadFile(dir_.file("saver.log")); }

    bool Shows(const Picture& expected) {
        return server_->WaitForScreen(
            *saver_,
            [&](const Picture& shot) {
                last_ = testing_support::DescribeDifference(expected, shot);
                return last_.empty();
            },
            kShowLimit);
    }

    testing_support::TempDir dir_;
    testing_support::SaverRun headless_;
    std::unique_ptr<Xvfb> server_;
    std::unique_ptr<ChildProcess> saver_;
    std::string last_;  // how the last screenshot differed
};

class SdlSaverTest : public SdlSaverFixture, public ::testing::WithParamInterface<Ending> {};

TEST_P(SdlSaverTest, ShowsTheHeadlessPictureAndEndsWithZero) {
    Picture expected = HeadlessPicture();
    ASSERT_EQ(expected.width, 640);
    StartSaver();
    ASSERT_TRUE(Shows(expected)) << last_ << "\nsaver output:\n" << SaverLog();

    for (const std::vector<std::string>& command : GetParam().xdotool) ASSERT_TRUE(server_->Xdotool(command));
    EXPECT_EQ(saver_->Wait(kExitLimit), 0) << SaverLog();
}

// The mouse: the first move only sets where the saver saw it first; a step
// of one pixel stays under the threshold, one of 20 + 20 ends the saver.
INSTANTIATE_TEST_SUITE_P(Endings, SdlSaverTest,
                         ::testing::Values(Ending{"Key", {{"key", "space"}}}, Ending{"Button", {{"click", "1"}}},
                                           Ending{"MouseMoved",
                                                  {{"mousemove", "300", "200"},
                                                   {"mousemove_relative", "1", "0"},
                                                   {"mousemove_relative", "20", "20"}}}),
                         [](const ::testing::TestParamInfo<Ending>& info) { return std::string(info.param.name); });

// The window manager's close button reaches the saver as the close command,
// which it drops: it goes on running, locked or not; without the lock a key
// still ends it.
TEST_F(SdlSaverFixture, CloseButtonLeavesTheSaverRunning) {
    Picture expected = HeadlessPicture();
    for (int locked : {1, 0}) {
        SCOPED_TRACE(locked ? "password lock on" : "password lock off");
        headless_.Set("PWProtected", locked);
        StartSaver();
        ASSERT_TRUE(Shows(expected)) << last_ << "\nsaver output:\n" << SaverLog();
        std::string window, error;
        ASSERT_TRUE(server_->Xdotool({"search", "--name", "qjpeg"}, &window));
        ASSERT_TRUE(server_->CloseWindow(window.substr(0, window.find('\n')), &error)) << error;
        EXPECT_FALSE(saver_->Wait(2s)) << "the saver ended on the close button: " << SaverLog();
        if (!locked) {
            ASSERT_TRUE(server_->Key("space"));
            EXPECT_EQ(saver_->Wait(kExitLimit), 0) << SaverLog();
        }
        saver_.reset();
    }
}

// Processes whose environment names this X display, other than the server:
// what a client of it left running.
std::vector<std::string> ClientsOf(const std::string& display) {
    std::vector<std::string> clients;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator("/proc")) {
        std::string pid = entry.path().filename();
        if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
        std::string environment = testing_support::ReadFile(entry.path() / "environ");
        std::string command = testing_support::ReadFile(entry.path() / "comm");
        if (environment.find(std::string("DISPLAY=") + display + '\0') == std::string::npos) continue;
        if (command.rfind("Xvfb", 0) == 0) continue;
        clients.push_back(pid + " " + command);
    }
    return clients;
}

// Without a session bus in the environment nothing is started that outlives
// the saver (the D-Bus library would start a bus of its own for the display).
TEST_F(SdlSaverFixture, NoProcessOutlivesTheSaver) {
    Picture expected = HeadlessPicture();
    std::vector<std::string> argv = Command("sdl");
    argv.insert(argv.end(), {"--clock=real", "/s"});
    std::vector<std::string> env = server_->ClientEnvironment();
    env.insert(env.end(), {"DBUS_SESSION_BUS_ADDRESS=", "XDG_RUNTIME_DIR="});
    std::string error;
    saver_ = ChildProcess::Start(argv, env, dir_.file("saver.log"), &error);
    ASSERT_TRUE(saver_) << error;
    ASSERT_TRUE(Shows(expected)) << last_ << SaverLog();
    ASSERT_TRUE(server_->Key("space"));
    EXPECT_EQ(saver_->Wait(kExitLimit), 0) << SaverLog();
    std::vector<std::string> left = ClientsOf(server_->display());
    EXPECT_TRUE(left.empty()) << "left running: " << testing::PrintToString(left);
}

}  // namespace
