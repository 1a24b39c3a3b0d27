// A fresh install into a prefix of its own: the installed saver runs from
// there on the libraries installed beside it, its manual page reads, and the
// desktop's and the daemons' files are where those programs look.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "poll_until.h"
#include "run_program.h"
#include "temp_dir.h"

namespace {

using namespace std::chrono_literals;
using testing_support::RunCommand;

// QJ_BINARY_DIR lies one level below the root of the build tree, and cmake --install wants the
// root: "/b/bin" gives "/b".
std::string BuildDir() {
    std::string bin = QJ_BINARY_DIR;
    return bin.substr(0, bin.rfind('/'));
}

// stat follows symbolic links, so a link to a regular file passes; a directory or a missing path
// gives false.
bool IsFile(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

class InstallTest : public ::testing::Test {
protected:
    // Runs before every test of the fixture, so each one has an install of its own. A failed
    // install is a fatal failure here, and the test's body is then skipped.
    void SetUp() override {
        std::string output;
        ASSERT_EQ(0, RunCommand({"cmake", "--install", BuildDir(), "--prefix", prefix_.path()}, {}, 120s, &output))
            << output;
    }

    std::string Installed(const std::string& path) const { return prefix_.path() + "/" + path; }

    testing_support::TempDir prefix_;
};

TEST_F(InstallTest, TheInstalledSaverRunsOnItsOwnLibraries) {
    testing_support::TempDir windows;
    std::string output;
    // LD_LIBRARY_PATH removed: the libraries are found through the program's own path.
    std::vector<std::string> env = {"LD_LIBRARY_PATH="};
    // 124 is the host's timeout exit: the saver was still running after two simulated seconds. A
    // library the loader can't find would end it at once with another code.
    EXPECT_EQ(124, RunCommand({Installed("bin/qjpeg"), "--display=headless", "--clock=simulated", "--timeout=2",
                               "--windir=" + windows.path(), "/s"},
                              env, 60s, &output))
        << output;
    ASSERT_EQ(0, RunCommand({"ldd", Installed("bin/qjpeg")}, env, 60s, &output));
    for (const char* library : {"libplatform.so", "libquillom.so"}) {
        // Cut out the single line of ldd's output that starts at this library's name, so that
        // another library's path can't satisfy the check below.
        std::string line = output.substr(output.find(library));
        line = line.substr(0, line.find('\n'));
        // The ".." is expected literally: the loader puts the program's directory in front of the
        // relative library path and leaves the result unsimplified.
        EXPECT_NE(std::string::npos, line.find(prefix_.path() + "/bin/../lib/qjpeg/")) << line;
    }
    EXPECT_EQ(std::string::npos, output.find(BuildDir())) << "the build tree is still used:\n" << output;

    ASSERT_EQ(0, RunCommand({Installed("bin/qjpeg"), "--help"}, env, 60s, &output));
    for (const char* listed : {"/s", "/c", "--display=", "--scale=", "-window-id"})
        EXPECT_NE(std::string::npos, output.find(listed)) << listed << " is not in --help:\n" << output;
}

TEST_F(InstallTest, TheManualPageAndTheDesktopsFilesAreInPlace) {
    std::string page;
    // With -l man formats the given file instead of searching its manual path. Both pager
    // variables name cat, so the text lands in page and no pager waits for a key.
    ASSERT_EQ(0,
              RunCommand({"man", "-l", Installed("share/man/man1/qjpeg.1")}, {"MANPAGER=cat", "PAGER=cat"}, 60s, &page))
        << page;
    for (const char* section : {"NAME", "SYNOPSIS", "HOST OPTIONS", "SETTINGS", "FILES", "EXIT STATUS", "SIGNALS"})
        EXPECT_NE(std::string::npos, page.find(section)) << section;
    const char* files[] = {
        "share/applications/qjpeg.desktop",               // setup, in the desktop's menus
        "share/applications/screensavers/qjpeg.desktop",  // MATE's screen-saver daemon
        "share/xscreensaver/config/qjpeg.xml",            // xscreensaver's hack description
    };
    for (const char* file : files) EXPECT_TRUE(IsFile(Installed(file))) << file;
    EXPECT_NE(std::string::npos,
              testing_support::ReadFile(Installed("share/applications/qjpeg.desktop")).find("Exec=qjpeg /c"));
    EXPECT_NE(std::string::npos, testing_support::ReadFile(Installed("share/xscreensaver/config/qjpeg.xml"))
                                     .find("_label=\"Quillomere JPEG Saver\""));
}

// F1 in the installed saver: WinHelp starts the installed viewer on the
// installed book.
TEST_F(InstallTest, HelpFromTheInstalledSaverOpensTheInstalledBook) {
    testing_support::TempDir windows, trace;
    testing_support::WriteFile(windows.file("script"), "0.5 key F1\n");
    std::string output;
    // Exit code 0 and not 124: the run ends by itself after F1, before its timeout of 30.
    EXPECT_EQ(0, RunCommand({Installed("bin/qjpeg"), "--display=headless", "--clock=simulated", "--timeout=30",
                             "--windir=" + windows.path(), "--script=" + windows.file("script"), "/s"},
                            {"HELP_VIEWER_TRACE=" + trace.path()}, 60s, &output))
        << output;
    std::string book = Installed("share/qjpeg/help");
    std::string log;
    // The viewer is a process of its own and may write its log after the saver has ended. Each try
    // reads the whole file again, and the last text read stays in log for the loop below.
    bool requested = testing_support::PollUntil(
        [&] {
            log = testing_support::ReadFile(trace.file("requests.log"));
            return log.find("request context 102 " + book) != std::string::npos;
        },
        30s);
    EXPECT_TRUE(requested) << log;
    // "started " is 8 characters long and the process number follows it: "started 4711" gives
    // 4711.
    for (std::size_t at = log.find("started "); at != std::string::npos; at = log.find("started ", at + 1)) {
        pid_t viewer = pid_t(std::stol(log.substr(at + 8)));
        std::string command = testing_support::ReadFile("/proc/" + std::to_string(viewer) + "/cmdline");
        // The arguments in /proc's cmdline are separated by NUL bytes, so the text before the
        // first one is the program's path.
        std::string program = command.substr(0, command.find('\0'));
        std::error_code error;
        // Compares the files and not the spelling of their paths, so a path with ".." in it still
        // matches. With the error argument a missing file gives false instead of an exception.
        EXPECT_TRUE(std::filesystem::equivalent(program, Installed("libexec/qjpeg/helpview"), error)) << program;
        // The viewer outlives the saver, so the test ends it, and does so after reading /proc,
        // where its entry would be gone.
        kill(viewer, SIGKILL);
    }
}

}  // namespace
