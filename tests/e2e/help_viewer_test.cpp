// The help viewer as programs meet it: a process of its own that WinHelp
// starts and that outlives its caller, one per display and Windows
// directory, headless on its own simulated clock with a trace for the test,
// and on a real X display as a window of its own.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "child_process.h"
#include "picture.h"
#include "poll_until.h"
#include "run_program.h"
#include "screen_text.h"
#include "temp_dir.h"
#include "xvfb.h"

namespace {

using namespace std::chrono_literals;
using testing_support::Picture;
using testing_support::PollUntil;
using testing_support::ReadFile;
using testing_support::TempDir;

constexpr auto kViewerLimit = 30s;  // generous: a loaded machine may be slow to start a program
constexpr testing_support::TextFont kTitleFont{"MS Sans Serif", -16, true, false};
const std::string kHelpProgram = std::string(QJ_BINARY_DIR) + "/help_program";
const std::string kBook = std::string(QJ_BINARY_DIR) + "/help_program.help";

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A process that is gone or only waits to be reaped.
bool Ended(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string pidField, name, state;
    return !(stat >> pidField >> name >> state) || state == "Z";
}

class HelpViewerTest : public ::testing::Test {
protected:
    void TearDown() override {
        for (pid_t pid : ViewerPids()) {
            if (!Ended(pid)) kill(pid, SIGKILL);
        }
    }

    // Runs the help program headless with this script and program arguments,
    // with the test's Windows directory and trace; its exit code.
    std::optional<int> RunHeadless(const std::string& script, const std::string& arguments = "",
                                   const std::string& program = kHelpProgram) {
        std::string scriptFile = work_.file("script" + std::to_string(++runs_));
        testing_support::WriteFile(scriptFile, script);
        std::vector<std::string> argv = testing_support::HeadlessRun(program, windows_.path(), scriptFile);
        argv.push_back("log=" + Log());
        if (!arguments.empty()) argv.push_back(arguments);
        return testing_support::RunCommand(argv, {TraceEnvironment()}, 60s);
    }

    std::string TraceEnvironment() const { return "HELP_VIEWER_TRACE=" + trace_.path(); }
    std::string Log() const { return work_.file("program.log"); }
    std::vector<std::string> ProgramLog() const { return Lines(ReadFile(Log())); }
    std::vector<std::string> Trace() const { return Lines(ReadFile(trace_.file("requests.log"))); }
    bool TraceHas(const std::string& line) const {
        std::vector<std::string> lines = Trace();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    bool AwaitTrace(const std::string& line) const {
        return PollUntil([&] { return TraceHas(line); }, kViewerLimit);
    }
    // Every viewer that started, in order.
    std::vector<pid_t> ViewerPids() const {
        std::vector<pid_t> pids;
        for (const std::string& line : Trace()) {
            if (line.rfind("started ", 0) == 0) pids.push_back(pid_t(std::stol(line.substr(8))));
        }
        return pids;
    }
    int Starts() const { return int(ViewerPids().size()); }
    // Whether the viewer's snapshot shows a topic's title.
    bool ShownTitle(int shown, const std::string& title) const {
        Picture snapshot;
        std::string error;
        if (!testing_support::ReadPng(trace_.file("shown-" + std::to_string(shown) + ".png"), &snapshot, &error))
            return false;
        return testing_support::FindText(snapshot, title, kTitleFont, RGB(0, 0, 0), RGB(255, 255, 255)).has_value();
    }

    TempDir windows_;
    TempDir trace_;
    TempDir work_;
    int runs_ = 0;
};

TEST_F(HelpViewerTest, F1InADialogStartsTheViewerAtItsContextAndASecondRequestSwitchesTheSameViewer) {
    ASSERT_EQ(0, RunHeadless("1 key F1\n2 key F2\n3 key ESCAPE\n"));
    EXPECT_EQ((std::vector<std::string>{"context 100 -> 1", "context 200 -> 1"}), ProgramLog());
    ASSERT_TRUE(AwaitTrace("shown 2 second The Second Topic")) << ReadFile(trace_.file("requests.log"));
    // The second request may come while the first topic is being shown.
    for (const std::string& line : std::vector<std::string>{
             "request context 100 " + kBook, "shown 1 first The First Topic", "request context 200 " + kBook}) {
        EXPECT_TRUE(TraceHas(line)) << line;
    }
    EXPECT_EQ(1, Starts());
    EXPECT_TRUE(ShownTitle(1, "The First Topic"));
    EXPECT_TRUE(ShownTitle(2, "The Second Topic"));
    EXPECT_FALSE(ShownTitle(2, "The First Topic"));
}

TEST_F(HelpViewerTest, TheViewerOutlivesItsCallerServesTheNextOneAndQuitEndsIt) {
    ASSERT_EQ(0, RunHeadless("1 key F1\n2 key ESCAPE\n"));
    ASSERT_TRUE(AwaitTrace("shown 1 first The First Topic"));
    ASSERT_EQ(1, Starts());
    pid_t viewer = ViewerPids()[0];
    EXPECT_FALSE(Ended(viewer)) << "the viewer ended with its caller";

    ASSERT_EQ(0, RunHeadless("1 key F3\n2 key F4\n3 key ESCAPE\n"));
    EXPECT_EQ((std::vector<std::string>{"context 100 -> 1", "contents 0 -> 1", "quit 0 -> 1"}), ProgramLog());
    ASSERT_TRUE(AwaitTrace("ended"));
    EXPECT_TRUE(TraceHas("shown 2 contents Test Help Contents"));
    EXPECT_TRUE(TraceHas("request quit"));
    EXPECT_EQ(1, Starts());
    EXPECT_TRUE(PollUntil([&] { return Ended(viewer); }, kViewerLimit));

    // Quit with no viewer running is nothing to do; the next request starts a new one.
    ASSERT_EQ(0, RunHeadless("1 key F4\n2 key F2\n3 key ESCAPE\n"));
    EXPECT_TRUE(AwaitTrace("shown 1 second The Second Topic"));
    EXPECT_EQ(2, Starts());
}

TEST_F(HelpViewerTest, WinHelpIsFalseWhenTheViewerIsNotInstalled) {
    // The program and the platform alone, without the viewer beside them.
    TempDir lonely;
    for (const char* file : {"help_program", "libplatform.so"}) {
        std::filesystem::copy_file(std::string(QJ_BINARY_DIR) + "/" + file, lonely.file(file));
    }
    chmod(lonely.file("help_program").c_str(), 0755);
    ASSERT_EQ(0, RunHeadless("1 key F1\n2 key ESCAPE\n", "", lonely.file("help_program")));
    EXPECT_EQ((std::vector<std::string>{"context 100 -> 0"}), ProgramLog());
    EXPECT_TRUE(Trace().empty());
}

TEST_F(HelpViewerTest, OnARealDisplayTheViewerIsAWindowOfItsOwnThatShowsTheTopic) {
    using testing_support::Xvfb;
    if (!Xvfb::Available()) GTEST_SKIP() << "Xvfb, xwd or xdotool is not installed";
    std::string error;
    std::unique_ptr<Xvfb> server = Xvfb::Start(800, 600, work_.file("xvfb.log"), &error);
    ASSERT_TRUE(server) << error;
    std::vector<std::string> env = server->ClientEnvironment();
    env.push_back(TraceEnvironment());
    std::unique_ptr<testing_support::ChildProcess> caller =
        testing_support::ChildProcess::Start({kHelpProgram, "--display=sdl", "--clock=real", "--screen=320x200x24",
                                              "--windir=" + windows_.path(), "--", "log=" + Log()},
                                             env, work_.file("caller.log"), &error);
    ASSERT_TRUE(caller) << error;
    std::string window;
    ASSERT_TRUE(PollUntil(
        [&] {
            return server->Xdotool({"search", "--name", "help_program"}, &window);
        },
        kViewerLimit));
    ASSERT_TRUE(server->Xdotool({"windowfocus", "--sync", window.substr(0, window.find('\n'))}));
    ASSERT_TRUE(server->Key("F1"));
    ASSERT_TRUE(AwaitTrace("shown 1 first The First Topic"))
        << ReadFile(work_.file("caller.log")) << ReadFile(trace_.file("viewer.log"));
    Picture shown;
    ASSERT_TRUE(testing_support::ReadPng(trace_.file("shown-1.png"), &shown, &error)) << error;
    EXPECT_TRUE(ShownTitle(1, "The First Topic"));
    bool onDisplay = server->WaitForScreen(
        *caller, [&](const Picture& shot) { return testing_support::FindPicture(shot, shown).has_value(); },
        kViewerLimit);
    EXPECT_TRUE(onDisplay) << "the viewer's window never showed on the X display";
    EXPECT_EQ((std::vector<std::string>{"context 100 -> 1"}), ProgramLog());
}

// A caller on the desktop (no --screen) gets the viewer as an undecorated
// window of the desktop like its own dialogs: under a window manager the
// viewer's window shows at its own place, centred, with no title bar of the
// manager's above its own caption.
TEST_F(HelpViewerTest, OnTheDesktopTheViewerIsAnUndecoratedWindowOfItsOwn) {
    using testing_support::Xvfb;
    if (!Xvfb::Available()) GTEST_SKIP() << "Xvfb, xwd or xdotool is not installed";
    if (testing_support::RunCommand({"sh", "-c", "command -v openbox"}, {}, 20s) != 0)
        GTEST_SKIP() << "no window manager (openbox) to run";
    constexpr int kWidth = 1024, kHeight = 768;
    std::string error;
    std::unique_ptr<Xvfb> server = Xvfb::Start(kWidth, kHeight, work_.file("xvfb.log"), &error);
    ASSERT_TRUE(server) << error;
    testing_support::ChildSpec manager;
    manager.argv = {"openbox", "--sm-disable"};
    manager.env = server->ClientEnvironment();
    manager.outPath = manager.errPath = work_.file("openbox.log");
    std::unique_ptr<testing_support::ChildProcess> openbox = testing_support::ChildProcess::Start(manager, &error);
    ASSERT_TRUE(openbox) << error;
    // A window mapped while the manager is still starting may be left unmapped by it.
    ASSERT_TRUE(PollUntil(
        [&] {
            std::string check;
            return server->Run({"xprop", "-root", "_NET_SUPPORTING_WM_CHECK"}, &check) &&
                   check.find("window id") != std::string::npos;
        },
        kViewerLimit));
    std::vector<std::string> env = server->ClientEnvironment();
    env.push_back(TraceEnvironment());
    std::unique_ptr<testing_support::ChildProcess> caller = testing_support::ChildProcess::Start(
        {kHelpProgram, "--display=sdl", "--clock=real", "--windir=" + windows_.path(), "--", "log=" + Log()}, env,
        work_.file("caller.log"), &error);
    ASSERT_TRUE(caller) << error;
    std::string window;
    ASSERT_TRUE(PollUntil(
        [&] {
            return server->Xdotool({"search", "--onlyvisible", "--name", "^help program$"}, &window);
        },
        kViewerLimit))
        << ReadFile(work_.file("caller.log"));
    ASSERT_TRUE(server->Xdotool({"windowfocus", "--sync", window.substr(0, window.find('\n'))}));
    ASSERT_TRUE(server->Key("F1"));
    ASSERT_TRUE(AwaitTrace("shown 1 first The First Topic"))
        << ReadFile(work_.file("caller.log")) << ReadFile(trace_.file("viewer.log"));
    Picture shown;
    ASSERT_TRUE(testing_support::ReadPng(trace_.file("shown-1.png"), &shown, &error)) << error;
    ASSERT_LT(shown.width, kWidth) << "the viewer's snapshot is its window";
    ASSERT_LT(shown.height, kHeight);
    std::optional<testing_support::Offset> at;
    server->WaitForScreen(
        *caller,
        [&](const Picture& shot) {
            at = testing_support::FindPicture(shot, shown);
            return at.has_value();
        },
        kViewerLimit);
    ASSERT_TRUE(at) << "the viewer's window never showed on the X display";
    EXPECT_EQ((kWidth - shown.width) / 2, at->x);
    EXPECT_EQ((kHeight - shown.height) / 2, at->y) << "the window manager framed the viewer's window";
}

}  // namespace
