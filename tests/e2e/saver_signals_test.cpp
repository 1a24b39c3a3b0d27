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

TEST(SaverSignalsTest, EachEndSignalClosesTheSaverAndStoresTheNextPictureOnce) {
    // Each signal gets a fresh run, so a name stored for one cannot shift the order expected for
    // the next.
    for (int number : {SIGTERM, SIGINT, SIGHUP}) {
        testing_support::SaverRun run;
        std::vector<std::string> order = run.RotateOncePerRun().order;
        run.Set("PWProtected", 0);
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
        // The script's snapshot doubles as the sign that the saver is up: a signal sent before the
        // file has content could arrive while the program is still starting.
        ASSERT_TRUE(testing_support::PollUntil([&] { return !testing_support::ReadFile(shown).empty(); }, 30s));
        kill(child->pid(), number);
        // The default action of these signals would kill the process, so exit code 0 shows that
        // the program handled the signal itself.
        EXPECT_EQ(0, child->Wait(20s)) << testing_support::ReadFile(saver.outPath);
        EXPECT_EQ(order[1], run.Setting("Current Image")) << "signal " << number;
        // The value alone would not reveal a key written twice, so its occurrences are counted
        // too.
        EXPECT_EQ(1u, run.KeyCount("Current Image")) << run.ControlIni();
    }
}

}  // namespace
