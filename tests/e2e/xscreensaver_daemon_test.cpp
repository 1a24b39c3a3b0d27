// The real xscreensaver daemon under Xvfb with only this saver configured:
// activating it runs qjpeg in the daemon's window, which shows the
// photograph; deactivating it ends qjpeg through its close path (the next
// picture stored once). The daemon refuses to run savers as root: as root the
// test runs it as an ordinary user of its own.
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "child_process.h"
#include "picture.h"
#include "poll_until.h"
#include "run_program.h"
#include "saver_run.h"
#include "temp_dir.h"
#include "xvfb.h"

namespace {

using namespace std::chrono_literals;
using testing_support::ChildProcess;
using testing_support::Picture;
using testing_support::RunCommand;
using testing_support::Xvfb;

// SetUp creates this account with useradd if it is missing. The test never removes it, so a later
// run as root finds it through getpwnam.
constexpr const char* kUser = "qjsaver-test";

std::string Saver() { return std::string(QJ_BINARY_DIR) + "/qjpeg"; }

// "command -v" is a shell builtin, hence the call through sh. Its exit status is 0 when the
// program is found on the PATH.
bool Installed(const char* program) {
    return RunCommand({"sh", "-c", std::string("command -v ") + program}, {}, 20s) == 0;
}

// The pids of running processes whose program is `path`.
std::vector<pid_t> ProcessesOf(const std::string& path) {
    std::vector<pid_t> pids;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        std::string name = entry.path().filename();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        // A process can end between the listing and this read, or its link may not be readable by
        // this user. With an error code instead of an exception, such an entry is simply passed
        // over.
        std::error_code error;
        std::filesystem::path exe = std::filesystem::read_symlink(entry.path() / "exe", error);
        // The kernel's exe link gives the resolved location of the program, and the comparison is
        // by path text. A path that goes through a symbolic link would therefore match nothing.
        if (!error && exe == path) pids.push_back(pid_t(std::stoi(name)));
    }
    return pids;
}

class XscreensaverDaemonTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!Xvfb::Available()) GTEST_SKIP() << "Xvfb, xwd or xdotool is not installed";
        if (!Installed("xscreensaver") || !Installed("xscreensaver-command"))
            GTEST_SKIP() << "the xscreensaver daemon is not installed";
        if (geteuid() == 0) {
            if (!getpwnam(kUser)) {
                std::string output;
                ASSERT_EQ(0,
                          RunCommand({"useradd", "--system", "--no-create-home", "--shell", "/usr/sbin/nologin", kUser},
                                     {}, 60s, &output))
                    << output;
            }
            // This prefix stays empty for an ordinary user, and GiveToDaemonUser and AsDaemonUser
            // both read an empty prefix as "no change of user needed".
            runAs_ = {"runuser", "-u", kUser, "--"};
        }
        std::string error;
        server_ = Xvfb::Start(640, 480, dir_.file("xvfb.log"), &error);
        ASSERT_TRUE(server_) << error;
    }

    // The daemon's user owns its home, the settings and the pictures.
    void GiveToDaemonUser(const std::vector<std::string>& paths) {
        if (runAs_.empty()) return;
        for (const std::string& path : paths) ASSERT_EQ(0, RunCommand({"chown", "-R", kUser, path}, {}, 60s));
    }

    // Puts env behind the user switch, so the variables are set for the daemon's user whatever
    // runuser does with the environment. As root, {"xscreensaver"} becomes: runuser -u
    // qjsaver-test -- env HOME=... DISPLAY=... xscreensaver. It needs server_, so SetUp must have
    // started the display.
    std::vector<std::string> AsDaemonUser(std::vector<std::string> argv) const {
        argv.insert(argv.begin(), runAs_.begin(), runAs_.end());
        argv.insert(argv.begin() + long(runAs_.size()),
                    {"env", "HOME=" + home_.path(), "DISPLAY=" + server_->display()});
        return argv;
    }

    // Only the exit status counts. The output is collected but not reported, since callers print
    // the daemon's log instead.
    bool Command(const std::string& what) {
        std::string output;
        return RunCommand(AsDaemonUser({"xscreensaver-command", what}), {}, 30s, &output) == 0;
    }

    // Members are destroyed in reverse order, so the server goes before the directory that holds
    // its log.
    testing_support::TempDir dir_;
    testing_support::TempDir home_;
    std::vector<std::string> runAs_;
    std::unique_ptr<Xvfb> server_;
};

TEST_F(XscreensaverDaemonTest, ActivationShowsThePhotographAndDeactivationEndsTheSaver) {
    testing_support::SaverRun run;
    testing_support::SaverRun::Rotation rotation = run.RotateOncePerRun();
    // The 30 minute timeout is far longer than the waits below, so the saver starts because of the
    // command and not because the display is idle. The "\\n\n" at the end writes a backslash and
    // an n, followed by a real line break.
    testing_support::WriteFile(home_.path() + "/.xscreensaver",
                               "mode: one\nselected: 0\nlock: False\nsplash: False\nfade: False\nunfade: False\n"
                               "timeout: 0:30:00\nprograms: \"Quillomere JPEG Saver\" " +
                                   Saver() + " --windir=" + run.WindowsDir() + " -root \\n\n");
    // Comes after the settings file is written, because chown -R changes only what exists when it
    // runs.
    GiveToDaemonUser({home_.path(), run.WindowsDir(), run.PictureDir()});

    std::string error;
    testing_support::ChildSpec daemon;
    daemon.argv = AsDaemonUser({"xscreensaver", "--no-splash", "--verbose"});
    daemon.outPath = daemon.errPath = dir_.file("daemon.log");
    std::unique_ptr<ChildProcess> xscreensaver = ChildProcess::Start(daemon, &error);
    ASSERT_TRUE(xscreensaver) << error;
    auto log = [&] { return testing_support::ReadFile(dir_.file("daemon.log")); };
    // Starting the process does not mean it already listens for commands. Polling a harmless query
    // keeps the activation from being sent too early.
    ASSERT_TRUE(testing_support::PollUntil([&] { return Command("-version"); }, 30s)) << log();

    ASSERT_TRUE(Command("-activate")) << log();
    ASSERT_TRUE(testing_support::PollUntil([&] { return !ProcessesOf(Saver()).empty(); }, 30s))
        << "the daemon did not run qjpeg:\n"
        << log();
    // A screenshot that fails counts as "not yet", like one with too few matching pixels. More
    // than 1000 pixels within 8 of the expected colour are needed, so a few stray ones do not pass
    // for the photograph.
    bool shown = testing_support::PollUntil(
        [&] {
            Picture shot;
            std::string ignored;
            return server_->Screenshot(&shot, &ignored) &&
                   testing_support::CountPixelsNear(shot, rotation.shownColour, 8) > 1000;
        },
        30s);
    // Not fatal, so the deactivation is still tried when the picture never appeared.
    EXPECT_TRUE(shown) << "the photograph never showed:\n" << log();

    ASSERT_TRUE(Command("-deactivate")) << log();
    // This wait must come before the settings are read: the close path stores the next picture,
    // and it has surely finished only once the process is gone.
    EXPECT_TRUE(testing_support::PollUntil([&] { return ProcessesOf(Saver()).empty(); }, 30s))
        << "qjpeg still runs after the deactivation:\n"
        << log();
    // The close path ran to its end: the next picture is stored, once.
    EXPECT_EQ(rotation.order[1], run.Setting("Current Image")) << log();
    EXPECT_EQ(1u, run.KeyCount("Current Image")) << run.ControlIni();
    EXPECT_EQ(std::string::npos, log().find("crashed")) << log();
    xscreensaver->Kill();
}

}  // namespace
