// A program that shows only its own windows (the saver's setup mode) on a
// real X display: each top-level window of the platform is an X window of its
// own at its place and size, with no full-screen window around them; clicks
// and keys reach the window they are meant for; another client taking the
// focus deactivates the program's task.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "child_process.h"
#include "picture.h"
#include "poll_until.h"
#include "run_program.h"
#include "temp_dir.h"
#include "xvfb.h"

namespace {

using namespace std::chrono_literals;
using testing_support::ChildProcess;
using testing_support::Picture;
using testing_support::PollUntil;
using testing_support::Xvfb;

constexpr auto kLimit = 30s;
constexpr int kWidth = 1024, kHeight = 768;
constexpr std::uint32_t kDesktop = 0x3366AA;

struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;
    int CentreX() const { return (left + right) / 2; }
    int CentreY() const { return (top + bottom) / 2; }
};

class SetupWindowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!Xvfb::Available()) GTEST_SKIP() << "Xvfb, xwd or xdotool is not installed";
    }

    // An X server with a desktop of one colour, and the program on it.
    void Start(int width = kWidth, int height = kHeight) {
        std::string error;
        server_ = Xvfb::Start(width, height, dir_.file("xvfb.log"), &error);
        ASSERT_TRUE(server_) << error;
        desktop_ = server_->CreateWindow(0, 0, width, height, kDesktop);
        ASSERT_TRUE(desktop_);
    }

    void StartProgram() {
        std::string error;
        std::vector<std::string> argv = {std::string(QJ_BINARY_DIR) + "/setup_program", "--clock=real",
                                         "--windir=" + dir_.path(), "log=" + dir_.file("program.log")};
        program_ = ChildProcess::Start(argv, server_->ClientEnvironment(), dir_.file("output.log"), &error);
        ASSERT_TRUE(program_) << error;
        ASSERT_TRUE(PollUntil([&] { return LoggedBox("button").has_value(); }, kLimit)) << Log();
    }

    // openbox on the server, once it manages windows (a window mapped while
    // it is still starting may be left unmapped by it); null when it is not
    // installed.
    std::unique_ptr<ChildProcess> StartWindowManager() {
        if (testing_support::RunCommand({"sh", "-c", "command -v openbox"}, {}, 20s) != 0) return nullptr;
        testing_support::ChildSpec manager;
        manager.argv = {"openbox", "--sm-disable"};
        manager.env = server_->ClientEnvironment();
        manager.outPath = manager.errPath = dir_.file("openbox.log");
        std::string error;
        std::unique_ptr<ChildProcess> openbox = ChildProcess::Start(manager, &error);
        if (!openbox) return nullptr;
        PollUntil(
            [&] {
                std::string check;
                return server_->Run({"xprop", "-root", "_NET_SUPPORTING_WM_CHECK"}, &check) &&
                       check.find("window id") != std::string::npos;
            },
            kLimit);
        return openbox;
    }

    std::string Log() const { return testing_support::ReadFile(dir_.file("program.log")); }
    bool Logged(const std::string& line) const {
        return PollUntil([&] { return ("\n" + Log()).find("\n" + line + "\n") != std::string::npos; }, kLimit);
    }
    // The place the program logged for `what` ("dialog", "button").
    std::optional<Box> LoggedBox(const std::string& what) const {
        std::istringstream lines(Log());
        for (std::string line; std::getline(lines, line);) {
            std::istringstream words(line);
            std::string word;
            Box box;
            if (words >> word && word == what && words >> box.left >> box.top >> box.right >> box.bottom) return box;
        }
        return std::nullopt;
    }

    // The X window of this name and its place, once it is there.
    std::optional<Box> XWindowBox(const std::string& name, std::string* id = nullptr) const {
        std::optional<Box> box;
        PollUntil(
            [&] {
                std::string found, geometry;
                if (!server_->Xdotool({"search", "--onlyvisible", "--name", "^" + name + "$"}, &found)) return false;
                std::string window = found.substr(0, found.find('\n'));
                if (!server_->Xdotool({"getwindowgeometry", "--shell", window}, &geometry)) return false;
                std::istringstream lines(geometry);
                Box b;
                int width = 0, height = 0;
                for (std::string line; std::getline(lines, line);) {
                    std::size_t equals = line.find('=');
                    if (equals == std::string::npos) continue;
                    std::string key = line.substr(0, equals);
                    int value = std::atoi(line.c_str() + equals + 1);
                    if (key == "X") b.left = value;
                    if (key == "Y") b.top = value;
                    if (key == "WIDTH") width = value;
                    if (key == "HEIGHT") height = value;
                }
                b.right = b.left + width;
                b.bottom = b.top + height;
                box = b;
                if (id) *id = window;
                return true;
            },
            kLimit);
        return box;
    }

    testing_support::TempDir dir_;
    std::unique_ptr<Xvfb> server_;
    std::unique_ptr<testing_support::XClientWindow> desktop_;
    std::unique_ptr<ChildProcess> program_;
};

void ExpectSameBox(const Box& expected, const Box& actual, const std::string& what) {
    EXPECT_EQ(expected.left, actual.left) << what;
    EXPECT_EQ(expected.top, actual.top) << what;
    EXPECT_EQ(expected.right, actual.right) << what;
    EXPECT_EQ(expected.bottom, actual.bottom) << what;
}

TEST_F(SetupWindowsTest, ADialogAndAMessageBoxAreXWindowsOfTheirOwn) {
    Start();
    StartProgram();
    std::string error;
    Box dialog = *LoggedBox("dialog"), button = *LoggedBox("button");

    std::optional<Box> shown = XWindowBox("Setup");
    ASSERT_TRUE(shown) << testing_support::ReadFile(dir_.file("output.log"));
    ExpectSameBox(dialog, *shown, "the dialog's X window");
    Picture shot;
    ASSERT_TRUE(server_->Screenshot(&shot, &error)) << error;
    long area = long(dialog.right - dialog.left) * (dialog.bottom - dialog.top);
    EXPECT_EQ(long(kWidth) * kHeight - area, testing_support::CountPixelsNear(shot, kDesktop, 0))
        << "the desktop around the dialog is covered";

    // A click on the dialog's button opens the message box, centred on the screen.
    ASSERT_TRUE(server_->MoveMouse(button.CentreX(), button.CentreY()));
    ASSERT_TRUE(server_->Click(1));
    std::string noteId;
    std::optional<Box> note = XWindowBox("Note", &noteId);
    ASSERT_TRUE(note) << Log();
    EXPECT_NEAR(kWidth / 2, note->CentreX(), 1);
    EXPECT_NEAR(kHeight / 2, note->CentreY(), 1);
    ExpectSameBox(dialog, *XWindowBox("Setup"), "the dialog under the message box");

    // Another client takes the focus: the task is deactivated.
    auto other = server_->CreateWindow(0, kHeight - 100, 100, 100, 0x808080);
    ASSERT_TRUE(other);
    other->Focus();
    EXPECT_TRUE(Logged("activateapp 0")) << Log();

    // Back to the message box: Return closes it, Escape then cancels the dialog.
    ASSERT_TRUE(server_->Xdotool({"windowfocus", "--sync", noteId}));
    EXPECT_TRUE(Logged("activateapp 1")) << Log();
    ASSERT_TRUE(server_->Key("Return"));
    EXPECT_TRUE(Logged("messagebox 1")) << Log();
    ASSERT_TRUE(server_->Key("Escape"));
    EXPECT_TRUE(Logged("end 2")) << Log();
    EXPECT_EQ(0, program_->Wait(20s));
    EXPECT_FALSE(other->GotKeyPress()) << "a key for the program reached the other client";
}

// Under a window manager: its activation of another client deactivates the
// program's task, and activating the program's window activates it again.
TEST_F(SetupWindowsTest, AWindowManagersActivationOfAnotherClientDeactivatesTheTask) {
    Start();
    std::unique_ptr<ChildProcess> openbox = StartWindowManager();
    if (!openbox) GTEST_SKIP() << "no window manager (openbox) to run";
    StartProgram();
    std::string setupId;
    ASSERT_TRUE(XWindowBox("Setup", &setupId)) << testing_support::ReadFile(dir_.file("output.log"));
    auto other = server_->CreateWindow(600, 500, 200, 150, 0x808080);
    ASSERT_TRUE(other);
    std::string otherId = std::to_string(other->id());
    ASSERT_TRUE(server_->Xdotool({"windowactivate", "--sync", otherId}));
    EXPECT_TRUE(Logged("activateapp 0")) << Log();
    ASSERT_TRUE(server_->Xdotool({"windowactivate", "--sync", setupId}));
    EXPECT_TRUE(PollUntil(
        [&] {
            std::string log = Log();
            return log.find("activateapp 1", log.find("activateapp 0")) != std::string::npos;
        },
        kLimit))
        << Log();
    ASSERT_TRUE(server_->Key("Escape"));
    EXPECT_TRUE(Logged("end 2")) << Log();
    EXPECT_EQ(0, program_->Wait(20s));
}

// A window manager's close of one of the program's windows is the close
// command, also while the program shows more than one: the message box over
// the dialog closes as with its OK, and then the dialog as with Cancel.
TEST_F(SetupWindowsTest, ADisplaysCloseRequestClosesTheWindowAlsoAmongSeveral) {
    Start();
    StartProgram();
    Box button = *LoggedBox("button");
    ASSERT_TRUE(server_->MoveMouse(button.CentreX(), button.CentreY()));
    ASSERT_TRUE(server_->Click(1));
    std::string noteId, setupId, error;
    ASSERT_TRUE(XWindowBox("Note", &noteId)) << Log();
    ASSERT_TRUE(server_->CloseWindow(noteId, &error)) << error;
    EXPECT_TRUE(Logged("messagebox 1")) << Log();
    ASSERT_TRUE(XWindowBox("Setup", &setupId)) << Log();
    ASSERT_TRUE(server_->CloseWindow(setupId, &error)) << error;
    EXPECT_TRUE(Logged("end 2")) << Log();
    EXPECT_EQ(0, program_->Wait(20s));
}

// Under a window manager that gives the focus on a click, the click that
// activates the program's window also reaches the control under the pointer,
// as a click on an inactive window does on the classic system.
TEST_F(SetupWindowsTest, AClickThatActivatesTheProgramAlsoPressesTheButton) {
    Start();
    std::unique_ptr<ChildProcess> openbox = StartWindowManager();
    if (!openbox) GTEST_SKIP() << "no window manager (openbox) to run";
    StartProgram();
    ASSERT_TRUE(XWindowBox("Setup")) << testing_support::ReadFile(dir_.file("output.log"));
    Box button = *LoggedBox("button");
    auto other = server_->CreateWindow(600, 500, 200, 150, 0x808080);
    ASSERT_TRUE(other);
    ASSERT_TRUE(server_->Xdotool({"windowactivate", "--sync", std::to_string(other->id())}));
    ASSERT_TRUE(Logged("activateapp 0")) << Log();

    ASSERT_TRUE(server_->MoveMouse(button.CentreX(), button.CentreY()));
    ASSERT_TRUE(server_->Click(1));
    std::string noteId;
    ASSERT_TRUE(XWindowBox("Note", &noteId)) << Log();
    ASSERT_TRUE(server_->Xdotool({"windowfocus", "--sync", noteId}));
    ASSERT_TRUE(server_->Key("Return"));
    EXPECT_TRUE(Logged("messagebox 1")) << Log();
    ASSERT_TRUE(server_->Key("Escape"));
    EXPECT_TRUE(Logged("end 2")) << Log();
    EXPECT_EQ(0, program_->Wait(20s));
}

// On a display taller than 1440 pixels each pixel of the windows shows as
// two by two, so that the dialogs stay readable.
TEST_F(SetupWindowsTest, OnATallDisplayTheWindowsAreShownAtTwiceTheirSize) {
    Start(2560, 1600);
    StartProgram();
    Box dialog = *LoggedBox("dialog");
    std::optional<Box> shown = XWindowBox("Setup");
    ASSERT_TRUE(shown);
    ExpectSameBox(Box{2 * dialog.left, 2 * dialog.top, 2 * dialog.right, 2 * dialog.bottom}, *shown,
                  "the dialog at twice its size");
    ASSERT_TRUE(server_->Key("Escape"));
    EXPECT_TRUE(Logged("end 2")) << Log();
}

}  // namespace
