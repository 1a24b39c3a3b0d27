// The saver standalone on a real X desktop: its intro splits what the
// desktop showed before the saver covered it, it takes the keyboard from the
// window that had the focus and holds the grabs, and it blacks out every
// monitor; it ends when the server goes away.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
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
constexpr int kWidth = 640, kHeight = 480;

std::string Saver() { return std::string(QJ_BINARY_DIR) + "/qjpeg"; }

// Every pixel tells where it is: red and green the low bits of x and y,
// blue their high bits.
std::uint32_t Coordinates(int x, int y) {
    return std::uint32_t(x & 0xFF) << 16 | std::uint32_t(y & 0xFF) << 8 | std::uint32_t((x >> 8) << 4 | (y >> 8));
}
int XOf(std::uint32_t c) { return int(c >> 16 & 0xFF) | int(c >> 4 & 0x0F) << 8; }
int YOf(std::uint32_t c) { return int(c >> 8 & 0xFF) | int(c & 0x0F) << 8; }

class DesktopTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!Xvfb::Available()) GTEST_SKIP() << "Xvfb, xwd or xdotool is not installed";
        run_.Set("PWProtected", 0);
        run_.Set("IsMultipleFiles", 0);
        run_.Set("Current Image", "missing.jpg");
        run_.Set("Intro", 0);
    }

    void StartServer(int width, int height) {
        std::string error;
        server_ = Xvfb::Start(width, height, dir_.file("xvfb.log"), &error);
        ASSERT_TRUE(server_) << error;
    }

    void StartSaver(const std::vector<std::string>& hostOptions = {}) {
        std::vector<std::string> argv = {Saver(), "--clock=real", "--windir=" + run_.WindowsDir()};
        argv.insert(argv.end(), hostOptions.begin(), hostOptions.end());
        argv.push_back("/s");
        std::string error;
        saver_ = ChildProcess::Start(argv, server_->ClientEnvironment(), dir_.file("saver.log"), &error);
        ASSERT_TRUE(saver_) << error;
    }

    // The saver's failure text is on the X screen.
    bool SaverShows() {
        return server_->WaitForScreen(
            *saver_, [](const Picture& shot) { return testing_support::CountPixelsNear(shot, 0xFF0000, 8) > 200; },
            kShowLimit);
    }

    std::string SaverLog() const { return testing_support::ReadFile(dir_.file("saver.log")); }

    testing_support::TempDir dir_;
    testing_support::SaverRun run_;
    std::unique_ptr<Xvfb> server_;
    std::unique_ptr<ChildProcess> saver_;
};

// The offset D of an intro frame whose quarters are the desktop's pattern
// moved D pixels towards the corners, or -1 when the frame is none.
int IntroOffset(const Picture& frame) {
    const int hw = frame.width / 2, hh = frame.height / 2;
    std::uint32_t corner = frame.at(4, 4);
    int d = XOf(corner) - 4;
    if (corner == 0 || YOf(corner) - 4 != d || d < 2 || d >= hh - 4) return -1;
    struct Probe {
        int x, y, dx, dy;  // a point of the frame and where its pattern pixel came from
    };
    const Probe probes[] = {
        {4, 4, d, d},
        {hw - d - 3, hh - d - 3, d, d},
        {hw + d + 3, 4, -d, d},
        {frame.width - 3, hh - d - 3, -d, d},
        {hw + d + 3, hh + d + 3, -d, -d},
        {frame.width - 3, frame.height - 3, -d, -d},
        {4, hh + d + 3, d, -d},
        {hw - d - 3, frame.height - 3, d, -d},
    };
    for (const Probe& p : probes) {
        std::uint32_t seen = frame.at(p.x, p.y);
        if (XOf(seen) != p.x + p.dx || YOf(seen) != p.y + p.dy) return -1;
    }
    // the black cross between the quarters
    if (frame.at(hw, 4) != 0 || frame.at(4, hh) != 0 || frame.at(hw - d, hh + d) != 0) return -1;
    return d;
}

TEST_F(DesktopTest, TheIntroSplitsWhatTheDesktopShowedBeforeTheSaver) {
    StartServer(kWidth, kHeight);
    auto desktop = server_->CreateWindow(0, 0, kWidth, kHeight, 0, Coordinates);
    ASSERT_TRUE(desktop);
    run_.Set("Intro", 1);
    // Snapshots of the screen all through the intro, as fast as they come.
    std::string script;
    constexpr int kFrames = 300;
    for (int i = 0; i < kFrames; ++i)
        script += std::to_string(0.01 * i) + " snapshot " + dir_.file("frame" + std::to_string(i) + ".png") + "\n";
    testing_support::WriteFile(dir_.file("frames.script"), script);
    StartSaver({"--script=" + dir_.file("frames.script")});
    EXPECT_TRUE(SaverShows()) << SaverLog();
    saver_->Kill();
    std::vector<int> offsets;
    for (int i = 0; i < kFrames; ++i) {
        Picture frame;
        std::string error;
        if (!testing_support::ReadPng(dir_.file("frame" + std::to_string(i) + ".png"), &frame, &error)) continue;
        int d = IntroOffset(frame);
        if (d >= 0) offsets.push_back(d);
    }
    // The first snapshot is taken at the program's first look at its input:
    // in the first frame's message drain.
    ASSERT_FALSE(offsets.empty()) << "no snapshot showed the desktop's pattern split; " << SaverLog();
    EXPECT_EQ(2, offsets.front());
    for (int d : offsets) EXPECT_EQ(2, d % 3) << "D = 2, 5, 8, ...: " << d;
}

TEST_F(DesktopTest, TheSaverTakesTheKeyboardFromTheFocusedWindowAndHoldsTheGrabs) {
    StartServer(kWidth, kHeight);
    auto other = server_->CreateWindow(100, 100, 200, 200, 0x808080);
    ASSERT_TRUE(other);
    other->Focus();
    StartSaver();
    ASSERT_TRUE(SaverShows()) << SaverLog();
    EXPECT_FALSE(other->CanGrabKeyboard()) << "another client took the keyboard from the running saver" << SaverLog();
    ASSERT_TRUE(server_->Key("space"));
    EXPECT_EQ(0, saver_->Wait(kExitLimit)) << SaverLog();
    EXPECT_FALSE(other->GotKeyPress()) << "the key that ended the saver reached the other window";
}

// Another client taking the input focus while the saver runs (a help
// viewer that F1 started, a window that pops up) gets it back from the saver
// at once: the next key still reaches the saver, never that client.
TEST_F(DesktopTest, TheSaverTakesTheFocusBackFromAClientThatTakesIt) {
    StartServer(kWidth, kHeight);
    auto other = server_->CreateWindow(0, 0, 100, 100, 0x808080);
    ASSERT_TRUE(other);
    StartSaver();
    ASSERT_TRUE(SaverShows()) << SaverLog();
    other->Focus();
    // The saver hears of the focus change from the server and grabs again.
    EXPECT_TRUE(testing_support::PollUntil([&] { return !other->CanGrabKeyboard(); }, kExitLimit))
        << "the saver let go of the keyboard" << SaverLog();
    ASSERT_TRUE(server_->Key("space"));
    EXPECT_EQ(0, saver_->Wait(kExitLimit)) << SaverLog();
    EXPECT_FALSE(other->GotKeyPress()) << "the key that ended the saver reached the other window";
}

// The X server going away (the session ends) ends the saver at once; it does
// not wait for the dead server for ever.
TEST_F(DesktopTest, TheSaverEndsWhenTheServerGoesAway) {
    StartServer(kWidth, kHeight);
    StartSaver();
    ASSERT_TRUE(SaverShows()) << SaverLog();
    server_->Stop();
    EXPECT_EQ(1, saver_->Wait(kExitLimit)) << SaverLog();
    EXPECT_NE(std::string::npos, SaverLog().find("the connection to the display")) << SaverLog();
}

// Two RandR monitors on one screen: both black while the saver runs, which
// shows on the first; a key with the pointer on either ends it.
TEST_F(DesktopTest, EveryMonitorIsBlackAndAKeyOnEitherEndsTheSaver) {
    StartServer(2 * kWidth, kHeight);
    std::string listed;
    server_->Run({"xrandr", "--setmonitor", "left", "640/170x480/130+0+0", "none"});
    server_->Run({"xrandr", "--setmonitor", "right", "640/170x480/130+640+0", "none"});
    server_->Run({"xrandr", "--listmonitors"}, &listed);
    if (listed.find(" left ") == std::string::npos || listed.find(" right ") == std::string::npos)
        GTEST_SKIP() << "this X server keeps no RandR monitors of its own: " << listed;
    auto desktop = server_->CreateWindow(0, 0, 2 * kWidth, kHeight, 0xFFFFFF);
    ASSERT_TRUE(desktop);
    for (int pointerX : {100, kWidth + 100}) {
        StartSaver();
        ASSERT_TRUE(SaverShows()) << SaverLog();
        Picture shot;
        std::string error;
        ASSERT_TRUE(server_->Screenshot(&shot, &error)) << error;
        EXPECT_EQ(0, testing_support::CountPixelsNear(shot, 0xFFFFFF, 0)) << "the desktop shows beside the saver";
        ASSERT_TRUE(server_->MoveMouse(pointerX, 200));
        ASSERT_TRUE(server_->Key("space"));
        EXPECT_EQ(0, saver_->Wait(kExitLimit)) << SaverLog();
    }
}

}  // namespace
