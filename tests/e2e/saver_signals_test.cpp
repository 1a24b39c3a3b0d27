// A termination signal ends the running saver through its close path: exit
// code 0, and with "Change Image" 2 the next picture's name stored once.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <string>

#include "child_process.h"
#include "poll_until.h"
#include "saver_run.h"

namespace {

using namespace std::chrono_literals;

std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST(SaverSignalsTest, EachEndSignalClosesTheSaverAndStoresTheNextPictureOnce) {
    for (int number : {SIGTERM, SIGINT, SIGHUP}) {
        testing_support::SaverRun run;
        run.AddPicture("a.jpg", 0x00C800);
        run.AddPicture("b.jpg", 0x0000DC);
        std::vector<std::string> order = run.ListedPictures();
        run.ShowPicture(order[0]);
        run.Set("IsMultipleFiles", 1);
        run.Set("Change Image", 2);
        run.Set("PWProtected", 0);
        run.Set("Intro", 0);
        std::string shown = run.WindowsDir() + "/shown.png";
        std::string script = run.WindowsDir() + "/running.script";
        testing_support::WriteFile(script, "0.5 snapshot " + shown + "\n");
        testing_support::ChildSpec saver;
        saver.argv = {QJ_BINARY_DIR "/qjpeg",         "--display=headless", "--clock=real",
                      "--windir=" + run.WindowsDir(), "--script=" + script, "/s"};
        saver.outPath = saver.errPath = run.WindowsDir() + "/saver.log";
        std::string error;
        auto child = testing_support::ChildProcess::Start(saver, &error);
        ASSERT_TRUE(child) << error;
        ASSERT_TRUE(testing_support::PollUntil([&] { return !testing_support::ReadFile(shown).empty(); }, 30s));
        kill(child->pid(), number);
        EXPECT_EQ(0, child->Wait(20s)) << testing_support::ReadFile(saver.outPath);
        EXPECT_EQ(order[1], run.Setting("Current Image")) << "signal " << number;
        EXPECT_EQ(1u, Count(run.ControlIni(), "Current Image=")) << run.ControlIni();
    }
}

}  // namespace
