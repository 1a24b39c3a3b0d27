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
};

TEST_F(SetupXvfbTest, RealClicksChangeABoxAndOkWritesIt) {
    std::string error;
    std::unique_ptr<Xvfb> server = Xvfb::Start(1024, 768, run_.WindowsDir() + "/xvfb.log", &error);
    ASSERT_TRUE(server) << error;
    auto desktop = server->CreateWindow(0, 0, 1024, 768, 0x3366AA);
    ASSERT_TRUE(desktop);
    Store("[ScreenSaver.Quillomere]\nCurrent Image=a.jpg\n");
    auto program = testing_support::ChildProcess::Start(
        {std::string(QJ_BINARY_DIR) + "/qjpeg", "--clock=real", "--windir=" + run_.WindowsDir(), "/c"},
        server->ClientEnvironment(), run_.WindowsDir() + "/output.log", &error);
    ASSERT_TRUE(program) << error;
    std::string window;
    ASSERT_TRUE(testing_support::PollUntil(
        [&] {
            return server->Xdotool({"search", "--onlyvisible", "--name", "^quillomere saver setup$"}, &window);
        },
        kLimit))
        << testing_support::ReadFile(run_.WindowsDir() + "/output.log");
    // The desktop shows the dialog's task with the program's icon: 32 x 32,
    // the framed photograph's sky among its pixels.
    std::string icon;
    ASSERT_TRUE(server->Run(
        {"xprop", "-id", window.substr(0, window.find('\n')), "-f", "_NET_WM_ICON", "32c", "=$0+", "_NET_WM_ICON"},
        &icon));
    EXPECT_EQ(0u, icon.find("_NET_WM_ICON(CARDINAL)=32, 32, ")) << icon.substr(0, 200);
    EXPECT_NE(std::string::npos, icon.find(std::to_string(0xFF00FFFFu))) << "no cyan sky in the icon";

    ClickOn(*server, Dialog::Setup, IDC_PARADE);
    ClickOn(*server, Dialog::Setup, IDOK);
    EXPECT_EQ(1, program->Wait(kLimit)) << testing_support::ReadFile(run_.WindowsDir() + "/output.log");
    EXPECT_EQ("4", run_.Setting("Move Type")) << run_.ControlIni();
    EXPECT_EQ("a.jpg", run_.Setting("Current Image"));
}

}  // namespace
