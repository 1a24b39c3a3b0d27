// The dialog program run whole: headless, scripted keys and clicks answer its
// dialog and its message box, and snapshots at both screen depths show each
// control in its state; on the SDL host under a real X server, keys and
// clicks sent to the server do the same.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "child_process.h"
#include "picture.h"
#include "poll_until.h"
#include "saver_run.h"
#include "temp_dir.h"
#include "xvfb.h"

namespace {

using namespace std::chrono_literals;
using testing_support::Picture;

std::string DialogProgram() { return std::string(QJ_BINARY_DIR) + "/dialog_program"; }

// Where the program's controls are on a 640 by 480 screen: its dialog's
// client area starts at (30, 33), six pixels to four dialog units across
// and thirteen to eight down.
constexpr int kApplyX = 79, kApplyY = 213;
constexpr int kCancelX = 361, kCancelY = 213;

constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kGrey = 0x808080;
constexpr std::uint32_t kNavy = 0x000080;

const char* kAnswered =
    "command 100\n"  // Apply, clicked
    "box 6\n"        // Yes, by Enter
    "command 106\n"  // Alt+U checks the unchecked box
    "command 2\n"    // Cancel, clicked
    "checked 1\n"
    "result 2\n";

TEST(DialogProgramTest, ScriptedKeysAndClicksAnswerTheDialogAndTheBox) {
    testing_support::SaverRun run(DialogProgram());
    testing_support::TempDir dir;
    run.At(0.5, "click " + std::to_string(kApplyX) + " " + std::to_string(kApplyY));
    run.At(1.0, "key RETURN");
    run.At(1.5, "key ALT+U");
    run.At(2.0, "click " + std::to_string(kCancelX) + " " + std::to_string(kCancelY));
    EXPECT_EQ(run.Run("log=" + dir.file("log"), 10), 2);
    EXPECT_EQ(kAnswered, testing_support::ReadFile(dir.file("log")));
}

int Count(const Picture& p, int left, int top, int right, int bottom, std::uint32_t colour) {
    int n = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) n += p.at(x, y) == colour;
    return n;
}

class DialogProgramSnapshotTest : public ::testing::TestWithParam<int> {};

TEST_P(DialogProgramSnapshotTest, EachControlShowsItsState) {
    testing_support::SaverRun run(DialogProgram());
    run.SnapshotAt(0.5, "controls");
    run.At(1, "key ESCAPE");
    const std::string screen = "640x480x" + std::to_string(GetParam());
    ASSERT_EQ(run.Run("", 10, screen), 2);
    Picture shot;
    std::string error;
    ASSERT_TRUE(run.Snapshot("controls", &shot, &error)) << error;
    EXPECT_EQ(kBlack, shot.at(270, 67)) << "the checked box's cross";
    EXPECT_EQ(kWhite, shot.at(270, 87)) << "the unchecked box";
    EXPECT_EQ(kBlack, shot.at(270, 126)) << "the checked radio button's dot";
    EXPECT_EQ(kWhite, shot.at(270, 142)) << "the other radio button";
    EXPECT_EQ(kBlack, shot.at(250, 203)) << "the default button's second border line";
    EXPECT_EQ(kWhite, shot.at(334, 203)) << "a plain button's light edge";
    EXPECT_GT(Count(shot, 280, 97, 345, 111, kGrey), 10) << "the disabled box's grey text";
    EXPECT_EQ(0, Count(shot, 280, 97, 345, 111, kBlack));
    EXPECT_GT(Count(shot, 106, 46, 200, 62, kNavy), 50) << "the focused edit's selected text";
    EXPECT_GT(Count(shot, 30, 10, 400, 30, kNavy), 1000) << "the active caption";
}

INSTANTIATE_TEST_SUITE_P(Depths, DialogProgramSnapshotTest, ::testing::Values(8, 24),
                         [](const auto& info) { return "Depth" + std::to_string(info.param); });

TEST(DialogProgramSdlTest, RealKeysAndClicksAnswerTheDialogAndTheBox) {
    using testing_support::Xvfb;
    if (!Xvfb::Available()) GTEST_SKIP() << "Xvfb, xwd or xdotool is not installed";
    testing_support::TempDir dir;
    std::string error;
    std::unique_ptr<Xvfb> server = Xvfb::Start(640, 480, dir.file("xvfb.log"), &error);
    ASSERT_TRUE(server) << error;
    std::unique_ptr<testing_support::ChildProcess> program = testing_support::ChildProcess::Start(
        {DialogProgram(), "--display=sdl", "--clock=real", "--windir=" + dir.path(), "log=" + dir.file("log")},
        server->ClientEnvironment(), dir.file("program.log"), &error);
    ASSERT_TRUE(program) << error;
    // The dialog shows: its active caption, its OK button's border.
    auto shown = [&] {
        return server->WaitForScreen(
            *program,
            [&](const Picture& p) {
                return p.at(80, 16) == kNavy && p.at(250, 203) == kBlack && p.at(334, 203) == kWhite;
            },
            30s);
    };
    auto logged = [&](const std::string& text) {
        return testing_support::PollUntil(
            [&] { return testing_support::ReadFile(dir.file("log")).find(text) != std::string::npos; }, 30s);
    };
    ASSERT_TRUE(shown()) << "the dialog never showed:\n" << testing_support::ReadFile(dir.file("program.log"));
    ASSERT_TRUE(server->MoveMouse(kApplyX, kApplyY));
    ASSERT_TRUE(server->Click(1));
    ASSERT_TRUE(logged("command 100"));
    ASSERT_TRUE(server->Key("Return"));
    ASSERT_TRUE(logged("box 6"));
    ASSERT_TRUE(server->Key("alt+u"));
    ASSERT_TRUE(logged("command 106"));
    ASSERT_TRUE(server->MoveMouse(kCancelX, kCancelY));
    ASSERT_TRUE(server->Click(1));
    EXPECT_EQ(program->Wait(20s), 2) << testing_support::ReadFile(dir.file("program.log"));
    EXPECT_EQ(kAnswered, testing_support::ReadFile(dir.file("log")));
}

}  // namespace
