// The saver program started as a user starts it: the argument text picks the
// mode, and the mode decides the exit code.
#include <gtest/gtest.h>

#include "kernel/instance.h"
#include "picture.h"
#include "platform/host.h"
#include "saver_run.h"

namespace {

using testing_support::Picture;
using testing_support::SaverRun;

// The host's own exit code for a run that was still going at its timeout.
constexpr int kHostTimeoutExit = 124;

// The black saver window covers the whole screen: every pixel of its edges is
// black (the desktop shows no black), whatever status text it shows inside.
bool BlackToTheEdges(const Picture& picture) {
    if (picture.width == 0 || picture.height == 0) return false;
    auto black = [&](int x, int y) { return (picture.at(x, y) & 0xFFFFFF) == 0; };
    for (int x = 0; x < picture.width; ++x) {
        if (!black(x, 0) || !black(x, picture.height - 1)) return false;
    }
    for (int y = 0; y < picture.height; ++y) {
        if (!black(0, y) || !black(picture.width - 1, y)) return false;
    }
    return true;
}

TEST(SaverModesTest, SaverTextsOpenTheBlackFullScreenSaverAndAKeyEndsIt) {
    for (const char* text : {"/s", "-S", "s"}) {
        SaverRun run;
        run.SnapshotAt(1, "saver");
        run.At(2, "key SPACE");
        EXPECT_EQ(0, run.Run(text)) << "argument text \"" << text << "\"\n" << run.Log();
        Picture shot;
        ASSERT_TRUE(run.Snapshot("saver", &shot)) << text;
        EXPECT_EQ(640, shot.width);
        EXPECT_EQ(480, shot.height);
        EXPECT_TRUE(BlackToTheEdges(shot)) << "argument text \"" << text << "\"";
    }
}

TEST(SaverModesTest, OtherTextsRunSetupAndEndWithOne) {
    for (const char* text : {"/c", "C", "-c", "", " /s", "/s ", "/s2", "/p 1234"}) {
        SaverRun run;
        run.SnapshotAt(0.5, "setup");
        run.At(1, "key ESCAPE");  // Cancel
        EXPECT_EQ(1, run.Run(text)) << "argument text \"" << text << "\"\n" << run.Log();
        Picture shot;
        ASSERT_TRUE(run.Snapshot("setup", &shot)) << text;
        EXPECT_FALSE(BlackToTheEdges(shot)) << "the setup dialog shows over the desktop, not the saver";
    }
}

TEST(SaverModesTest, WithoutTheHelpMessageBothModesStillRun) {
    SaverRun saver;
    saver.AddEnvironment("QJPEG_FAIL_REGISTER_MESSAGE=1");
    saver.SnapshotAt(1, "saver");
    saver.At(2, "key F1");
    EXPECT_EQ(0, saver.Run("/s")) << saver.Log();
    Picture shot;
    ASSERT_TRUE(saver.Snapshot("saver", &shot));
    EXPECT_TRUE(BlackToTheEdges(shot));

    SaverRun setup;
    setup.AddEnvironment("QJPEG_FAIL_REGISTER_MESSAGE=1");
    setup.At(1, "key F1");
    setup.At(2, "key ESCAPE");
    EXPECT_EQ(1, setup.Run("/c")) << setup.Log();
}

TEST(SaverModesTest, ProtectedSaverEndsOnlyByTheHostTimeout) {
    // The lock is read from a settings file of every line end editors save.
    for (const char* lineEnd : {"\n", "\r\n", "\r"}) {
        SCOPED_TRACE(testing::PrintToString(lineEnd));
        SaverRun run;
        testing_support::WriteFile(run.WindowsDir() + "/control.ini",
                                   std::string("[ScreenSaver.Quillomere]") + lineEnd + "PWProtected=1" + lineEnd);
        run.At(1, "key SPACE");
        run.At(2, "click 100 100");
        run.At(3, "move 300 300");
        run.At(4, "move 10 10");
        run.SnapshotAt(5, "still");
        EXPECT_EQ(kHostTimeoutExit, run.Run("/s", 10)) << run.Log();
        Picture shot;
        ASSERT_TRUE(run.Snapshot("still", &shot));
        EXPECT_TRUE(BlackToTheEdges(shot));
    }
}

}  // namespace

namespace {

// Registers this test process as a running instance of qjpeg for the run's
// Windows directory, for the rest of the process's life.
void HoldAnInstance(const std::string& windowsDir) {
    platform::SetProgramIdentity({"qjpeg", "qjpeg"});
    platform::HostOptions options = platform::Options();
    options.windowsDir = windowsDir;
    platform::SetOptions(options);
    ASSERT_FALSE(platform::AnotherInstanceRunning());
}

TEST(SaverModesTest, SecondSaverStartEndsAtOnceAndShowsNothing) {
    SaverRun run;
    HoldAnInstance(run.WindowsDir());
    run.SnapshotAtEnd("end");
    run.At(5, "key SPACE");
    EXPECT_EQ(0, run.Run("/s")) << run.Log();
    // No saver window: the desktop shows as the run ends.
    Picture shot;
    ASSERT_TRUE(run.Snapshot("end", &shot));
    EXPECT_FALSE(BlackToTheEdges(shot));
}

TEST(SaverModesTest, SetupStartsWhileAnotherInstanceRuns) {
    SaverRun run;
    HoldAnInstance(run.WindowsDir());
    run.At(1, "key ESCAPE");
    EXPECT_EQ(1, run.Run("/c")) << run.Log();
}

}  // namespace
