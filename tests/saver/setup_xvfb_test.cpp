// Setup on a real X display through the SDL host: the setup dialog opens as a
// window of its own, real clicks change a box, and OK writes it.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "child_process.h"
#include "platform/dialog.h"
#include "poll_until.h"
#include "res/resource_ids.h"
#include "setup_run.h"
#include "xvfb.h"

namespace {

using namespace std::chrono_literals;
using namespace saver_testing;
using testing_support::Xvfb;

constexpr auto kLimit = 30s;

class SetupXvfbTest : public SetupProgramTest {
protected:
    void SetUp() override {
        if (!Xvfb::Available()) GTEST_SKIP() << "Xvfb, xwd or xdotool is not installed";
        SetupProgramTest::SetUp();
    }

    // A click of the first button at the centre of a control, where the
    // program shows it: the platform's screen is the X screen.
    void ClickOn(Xvfb& server, Dialog dialog, INT16 id) {
        RECT r = layout_->Of(dialog, id);
        ASSERT_TRUE(server.MoveMouse((r.left + r.right) / 2, (r.top + r.bottom) / 2));
        ASSERT_TRUE(server.Click(1));
    }

    // An X server with a desktop of one colour, and setup on it.
    void StartSetup() {
        std::string error;
        server_ = Xvfb::Start(1024, 768, run_.WindowsDir() + "/xvfb.log", &error);
        ASSERT_TRUE(server_) << error;
        desktop_ = server_->CreateWindow(0, 0, 1024, 768, 0x3366AA);
        ASSERT_TRUE(desktop_);
        program_ = testing_support::ChildProcess::Start(
            {std::string(QJ_BINARY_DIR) + "/qjpeg", "--clock=real", "--windir=" + run_.WindowsDir(), "/c"},
            server_->ClientEnvironment(), Output(), &error);
        ASSERT_TRUE(program_) << error;
    }

    std::string Output() const { return run_.WindowsDir() + "/output.log"; }

    // The X window of the program with this caption, once it shows.
    std::string AwaitWindow(const std::string& caption) {
        std::string found;
        testing_support::PollUntil(
            [&] {
                return server_->Xdotool({"search", "--onlyvisible", "--name", "^" + caption + "$"}, &found);
            },
            kLimit);
        return found.substr(0, found.find('\n'));
    }

    std::unique_ptr<Xvfb> server_;
    std::unique_ptr<testing_support::XClientWindow> desktop_;
    std::unique_ptr<testing_support::ChildProcess> program_;
};

TEST_F(SetupXvfbTest, RealClicksChangeABoxAndOkWritesIt) {
    Store("[ScreenSaver.Quillomere]\nCurrent Image=a.jpg\n");
    StartSetup();
    std::string window = AwaitWindow("quillomere saver setup");
    ASSERT_FALSE(window.empty()) << testing_support::ReadFile(Output());
    // The desktop shows the dialog's task with the program's icon: 32 x 32,
    // the framed photograph's sky among its pixels.
    std::string icon;
    ASSERT_TRUE(server_->Run({"xprop", "-id", window, "-f", "_NET_WM_ICON", "32c", "=$0+", "_NET_WM_ICON"}, &icon));
    EXPECT_EQ(0u, icon.find("_NET_WM_ICON(CARDINAL)=32, 32, ")) << icon.substr(0, 200);
    EXPECT_NE(std::string::npos, icon.find(std::to_string(0xFF00FFFFu))) << "no cyan sky in the icon";

    ClickOn(*server_, Dialog::Setup, IDC_PARADE);
    ClickOn(*server_, Dialog::Setup, IDOK);
    EXPECT_EQ(1, program_->Wait(kLimit)) << testing_support::ReadFile(Output());
    EXPECT_EQ("4", run_.Setting("Move Type")) << run_.ControlIni();
    EXPECT_EQ("a.jpg", run_.Setting("Current Image"));
}

// Three windows of the program at once (the setup dialog, the parameters
// dialog and its error message over both) each show as an X window, and
// closing them in turn ends setup as usual.
TEST_F(SetupXvfbTest, AnErrorOverTheParametersDialogShowsAboveBothDialogs) {
    Store("[ScreenSaver.Quillomere]\nCurrent Image=a.jpg\nPause Time=20000\n");
    StartSetup();
    ASSERT_FALSE(AwaitWindow("quillomere saver setup").empty()) << testing_support::ReadFile(Output());
    ClickOn(*server_, Dialog::Setup, IDC_ADDITIONAL_PARAMETERS);
    ASSERT_FALSE(AwaitWindow("parameters").empty()) << testing_support::ReadFile(Output());
    ClickOn(*server_, Dialog::Parameters, IDOK);  // the stored pause is out of range
    std::string box = AwaitWindow("Setup Error");
    ASSERT_FALSE(box.empty()) << testing_support::ReadFile(Output());
    ASSERT_TRUE(server_->Xdotool({"windowfocus", "--sync", box}));
    ASSERT_TRUE(server_->Key("Return"));
    ASSERT_TRUE(testing_support::PollUntil(
        [&] {
            return !server_->Xdotool({"search", "--onlyvisible", "--name", "^Setup Error$"});
        },
        kLimit));
    ASSERT_TRUE(server_->Key("Escape"));
    ASSERT_TRUE(server_->Key("Escape"));
    EXPECT_EQ(1, program_->Wait(kLimit)) << testing_support::ReadFile(Output());
}

}  // namespace
