// The program entry: host options, the call of WinMain and its exit code,
// the timeout, the end-of-run snapshot and the previous instance. Each run
// happens in a forked child, as a real start of the program would.
#include "host/entry.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>

#include "child_process.h"
#include "host/host_loop.h"
#include "platform/host.h"
#include "platform/host_input.h"
#include "platform/window.h"
#include "run_program.h"
#include "temp_dir.h"

namespace {

using testing_support::ProgramResult;
using testing_support::RunInChild;

// Runs the host as the program's main() would, with these arguments.
int RunHostWithArguments(std::vector<std::string> arguments, platform::host::WinMainProc winMain) {
    // The strings are copied into a local vector because RunHost takes writable `char*` arguments,
    // as a C main() does. The first entry stands where a real start has the program's name.
    std::vector<std::string> argv{"qjpeg"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<char*> pointers;
    // These pointers reach into the strings owned by `argv`, so `argv` must not grow or change
    // from here on. The closing null follows the C rule for main(); it is left out of the count,
    // which comes from `argv` and not from `pointers`.
    for (std::string& a : argv) pointers.push_back(a.data());
    pointers.push_back(nullptr);
    return platform::host::RunHost(static_cast<int>(argv.size()), pointers.data(), winMain);
}

// Runs with a Windows directory of the run's own unless the arguments name one.
ProgramResult RunHostWith(std::vector<std::string> arguments, platform::host::WinMainProc winMain) {
    // Lives in the parent until RunInChild has returned the result, so the directory is there for
    // the whole run of the child, which captures the arguments by reference.
    testing_support::TempDir windowsDir;
    // rfind with start position 0 can match only at the very beginning, so this is a prefix test.
    bool named = std::any_of(arguments.begin(), arguments.end(),
                             [](const std::string& a) { return a.rfind("--windir=", 0) == 0; });
    // Goes in front, not at the end: host options stop at the first program argument, so after
    // "/s" it would be handed to the program instead.
    if (!named) arguments.insert(arguments.begin(), "--windir=" + windowsDir.path());
    return RunInChild([&]() {
        // The forked child starts with a copy of the parent's memory, so the window state is reset
        // before the host starts.
        platform::ResetWindowManager();
        return RunHostWithArguments(arguments, winMain);
    });
}

// Prints what WinMain was given. Tests use it in two ways: the text shows the arguments that
// arrived, and an empty output shows that the program was not started. The 7 lets a test recognise
// an exit code that came from WinMain.
int EchoWinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, INT16 show) {
    std::printf("instance:%s previous:%s show:%d [%s]", instance ? "yes" : "no", previous ? "yes" : "no", show,
                commandLine);
    return 7;
}

// Ends the run at the first key: the 5 given to PostQuitMessage travels as the wParam of WM_QUIT
// to LoopWinMain, which returns it as the exit code.
LRESULT PlainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_KEYDOWN) {
        std::printf("key %u at %llu", unsigned(wParam), static_cast<unsigned long long>(platform::ClockMs()));
        PostQuitMessage(5);
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

// A saver-like program: a window with a timer and a message loop.
int LoopWinMain(HINSTANCE instance, HINSTANCE, LPSTR, INT16) {
    WNDCLASS wc;
    wc.lpfnWndProc = PlainProc;
    wc.hInstance = instance;
    wc.lpszClassName = "Plain";
    RegisterClass(&wc);
    HWND hwnd =
        CreateWindowEx(0, "Plain", "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, HWND(), HMENU(), instance, nullptr);
    // The repeating timer means there is always a next event due. Without it a simulated run with
    // no script would end for lack of anything to wait for, as IdleWinMain's does, and not at its
    // timeout.
    SetTimer(hwnd, 1, 55, nullptr);
    MSG msg;
    while (GetMessage(&msg, HWND(), 0, 0)) DispatchMessage(&msg);
    // GetMessage gives 0 for WM_QUIT and leaves that message in `msg`, so wParam is the code
    // passed to PostQuitMessage.
    return msg.wParam;
}

// Waits for a message with no window, timer or script that could produce one. The simulated run is
// ended by the host inside GetMessage, so the test does not expect the 0 below.
int IdleWinMain(HINSTANCE, HINSTANCE, LPSTR, INT16) {
    MSG msg;
    GetMessage(&msg, HWND(), 0, 0);
    return 0;
}

TEST(EntryTest, WinMainGetsTheProgramArgumentsAndGivesTheExitCode) {
    ProgramResult r = RunHostWith({"--display=headless", "--clock=simulated", "/c", "1234"}, EchoWinMain);
    EXPECT_EQ(7, r.exitCode);
    // Compares the whole output, so the host may add nothing of its own to stdout. The two host
    // options and the inserted --windir are gone; the rest is joined by a blank. The 1 is
    // SW_SHOWNORMAL.
    EXPECT_EQ("instance:yes previous:no show:1 [/c 1234]", r.out);
    EXPECT_EQ("", r.err);
}

TEST(EntryTest, BadOptionOrScriptStopsTheStartWithAMessage) {
    testing_support::TempDir dir;
    std::string script = dir.file("bad.script");
    testing_support::WriteFile(script, "1 key A\n2 key NOSUCHKEY\n");
    struct Case {
        std::vector<std::string> arguments;
        const char* mentions;
    };
    const Case cases[] = {
        {{"--frobnicate", "/s"}, "--frobnicate"},
        {{"--clock=sometimes", "/s"}, "--clock=sometimes"},
        {{"--script=" + script, "/s"}, "line 2"},
        {{"--script=" + dir.file("missing.script"), "/s"}, "missing.script"},
    };
    for (const Case& c : cases) {
        ProgramResult r = RunHostWith(c.arguments, EchoWinMain);
        EXPECT_EQ(platform::host::kUsageExitCode, r.exitCode) << c.mentions;
        EXPECT_EQ("", r.out) << "the program must not start";
        EXPECT_NE(std::string::npos, r.err.find(c.mentions)) << r.err;
    }
}

TEST(EntryTest, HelpListsTheHostOptionsWithoutStartingTheProgram) {
    ProgramResult r = RunHostWith({"--help"}, EchoWinMain);
    EXPECT_EQ(0, r.exitCode);
    EXPECT_NE(std::string::npos, r.out.find("--timeout=SECONDS")) << r.out;
    EXPECT_EQ(std::string::npos, r.out.find("instance:"));
}

TEST(EntryTest, ARunStillGoingAtItsTimeoutEndsWithItsOwnCode) {
    // No script is given, so no key arrives to make PlainProc quit; only the timeout can end this
    // loop.
    ProgramResult r = RunHostWith({"--display=headless", "--clock=simulated", "--timeout=600"}, LoopWinMain);
    EXPECT_EQ(platform::host::kTimeoutExitCode, r.exitCode);
    EXPECT_NE(std::string::npos, r.err.find("timeout")) << r.err;
}

TEST(EntryTest, ASimulatedRunWithNothingToWaitForEndsAtOnce) {
    ProgramResult r = RunHostWith({"--display=headless", "--clock=simulated"}, IdleWinMain);
    EXPECT_EQ(platform::host::kTimeoutExitCode, r.exitCode);
    // This ending shares its exit code with the timeout, so the text on stderr is what tells the
    // two apart.
    EXPECT_NE(std::string::npos, r.err.find("nothing left to wait for")) << r.err;
}

TEST(EntryTest, ScriptedInputArrivesOnTheSimulatedClock) {
    testing_support::TempDir dir;
    std::string script = dir.file("run.script");
    // 90.5 seconds become 90500 ms on the clock, and Q is virtual key 81. The key is due before
    // the timeout of 100 seconds; if it got lost, the run would end with the timeout's code
    // instead of 5.
    testing_support::WriteFile(script, "# one key\n90.5 key Q\n");
    ProgramResult r =
        RunHostWith({"--display=headless", "--clock=simulated", "--timeout=100", "--script=" + script}, LoopWinMain);
    EXPECT_EQ(5, r.exitCode) << r.err;
    EXPECT_EQ("key 81 at 90500", r.out);
}

TEST(EntryTest, SnapshotAtEndIsWritten) {
    testing_support::TempDir dir;
    std::string png = dir.file("end.png");
    // EchoWinMain opens no window and returns at once, so the picture has to be written even for a
    // run without a message loop, and writing it must leave the exit code 7 alone.
    ProgramResult r = RunHostWith(
        {"--display=headless", "--clock=simulated", "--screen=64x48x8", "--snapshot-at-end=" + png}, EchoWinMain);
    EXPECT_EQ(7, r.exitCode) << r.err;
    EXPECT_EQ("\x89PNG", testing_support::ReadFile(png).substr(0, 4));
}

// Holds the run open until the test closes the pipe.
int releasePipe = -1;
// WinMain has no parameter for test data, so the child's body stores the pipe ends in these
// globals before it starts the host. The assignment happens in the child's own memory; in the
// parent both stay -1.
int readyPipe = -1;

// One byte tells the test that WinMain was reached. The read then blocks until every write end of
// the release pipe is closed, when it returns 0 and the program ends.
int HoldingWinMain(HINSTANCE, HINSTANCE, LPSTR, INT16) {
    char byte = 1;
    if (write(readyPipe, &byte, 1) != 1) return 1;
    while (read(releasePipe, &byte, 1) > 0) {
    }
    return 0;
}

TEST(EntryTest, ASecondStartLearnsOfThePreviousInstance) {
    testing_support::TempDir dir;
    int release[2];
    int ready[2];
    ASSERT_EQ(0, pipe(release));
    ASSERT_EQ(0, pipe(ready));
    testing_support::ChildSpec holder;
    holder.body = [&] {
        // The child must drop its own copy of the write end. While it held one, its read in
        // HoldingWinMain would not see the end of the pipe, even after the test closed its side.
        close(release[1]);
        close(ready[0]);
        releasePipe = release[0];
        readyPipe = ready[1];
        return RunHostWithArguments({"--display=headless", "--windir=" + dir.path(), "/s"}, HoldingWinMain);
    };
    std::string error;
    std::unique_ptr<testing_support::ChildProcess> first = testing_support::ChildProcess::Start(holder, &error);
    ASSERT_TRUE(first) << error;
    close(release[0]);
    // With the parent's write end closed, a child that dies before writing makes the read below
    // return 0, and the test fails there instead of blocking.
    close(ready[1]);
    char byte = 0;
    ASSERT_EQ(1, read(ready[0], &byte, 1)) << "the first instance runs";
    // Both starts name the same Windows directory, and RunHostWith leaves a named one as it is.
    // The holder is still blocked in its read while this second start runs.
    ProgramResult second = RunHostWith({"--display=headless", "--windir=" + dir.path(), "/s"}, EchoWinMain);
    // Closing the last write end releases the holder. The wait has to come before the third start,
    // or the first instance could still be running when that one looks for it.
    close(release[1]);
    close(ready[0]);
    first->Wait(std::chrono::seconds(20));
    EXPECT_NE(std::string::npos, second.out.find("previous:yes")) << second.out;
    ProgramResult third = RunHostWith({"--display=headless", "--windir=" + dir.path(), "/s"}, EchoWinMain);
    EXPECT_NE(std::string::npos, third.out.find("previous:no")) << "the first instance has ended: " << third.out;
}

// A display that cannot be reached ends the start: no silent headless run.
TEST(EntryTest, WithoutAReachableDisplayTheStartEndsWithCode2) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> environment;  // a null value removes the name
    };
    const Case cases[] = {
        {"none set", {{"DISPLAY", nullptr}, {"WAYLAND_DISPLAY", nullptr}}},
        {"a stale one", {{"DISPLAY", ":987"}, {"WAYLAND_DISPLAY", nullptr}}},
        {"a driver that shows nothing", {{"SDL_VIDEODRIVER", "dummy"}}},
    };
    for (const Case& c : cases) {
        // The environment is changed inside the child, so neither the test process nor the later
        // cases see it. RunHostWith would offer no place for this step between the fork and the
        // start.
        ProgramResult r = RunInChild([&] {
            for (const auto& [name, value] : c.environment) value ? setenv(name, value, 1) : unsetenv(name);
            testing_support::TempDir windowsDir;
            return RunHostWithArguments({"--windir=" + windowsDir.path(), "/s"}, EchoWinMain);
        });
        EXPECT_EQ(platform::host::kUsageExitCode, r.exitCode) << c.name;
        EXPECT_EQ("", r.out) << c.name << ": the program must not start";
        EXPECT_NE(std::string::npos, r.err.find("no display")) << c.name << ": " << r.err;
    }
}

// A program whose window reports its close on `readyPipe` and, when
// `closeHangs`, then never finishes closing.
bool closeHangs = false;

// The 'c' is written before anything is closed, so the test knows that the close is under way when
// it sends a second signal. Without `closeHangs`, DestroyWindow brings WM_DESTROY, which posts
// quit code 0 and so ends the loop in ClosingWinMain. With it, the loop keeps taking messages and
// DestroyWindow is not reached.
LRESULT ClosingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_CLOSE) {
        char byte = 'c';
        if (write(readyPipe, &byte, 1) != 1) return 0;
        MSG pending;
        while (closeHangs) PeekMessage(&pending, HWND(), 0, 0, PM_REMOVE);
        DestroyWindow(hwnd);
        return 0;
    }
    if (msg == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

int ClosingWinMain(HINSTANCE instance, HINSTANCE, LPSTR, INT16) {
    WNDCLASS wc;
    wc.lpfnWndProc = ClosingProc;
    wc.hInstance = instance;
    wc.lpszClassName = "Closing";
    RegisterClass(&wc);
    CreateWindowEx(0, "Closing", "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, HWND(), HMENU(), instance, nullptr);
    // Written only after the window has been created: a signal sent earlier would find no window
    // to close.
    char byte = 'r';
    if (write(readyPipe, &byte, 1) != 1) return 1;
    MSG msg;
    while (GetMessage(&msg, HWND(), 0, 0)) DispatchMessage(&msg);
    return msg.wParam;
}

// Each termination signal closes the program's window through its own close
// path (exit code 0); a second one while that close runs ends at once.
TEST(EntryTest, EndSignalsCloseTheWindowAndASecondOneEndsAtOnce) {
    // Six runs: each of the three signals with a close that finishes and with one that hangs.
    for (bool hangs : {false, true}) {
        for (int number : {SIGTERM, SIGINT, SIGHUP}) {
            int ready[2];
            ASSERT_EQ(0, pipe(ready));
            testing_support::TempDir dir;
            testing_support::ChildSpec program;
            program.body = [&] {
                close(ready[0]);
                readyPipe = ready[1];
                closeHangs = hangs;
                platform::ResetWindowManager();
                return RunHostWithArguments({"--display=headless", "--windir=" + dir.path(), "/s"}, ClosingWinMain);
            };
            std::string error;
            std::unique_ptr<testing_support::ChildProcess> child =
                testing_support::ChildProcess::Start(program, &error);
            ASSERT_TRUE(child) << error;
            close(ready[1]);
            char byte = 0;
            ASSERT_EQ(1, read(ready[0], &byte, 1));
            EXPECT_EQ('r', byte) << "the window exists";
            kill(child->pid(), number);
            ASSERT_EQ(1, read(ready[0], &byte, 1));
            EXPECT_EQ('c', byte) << "WM_CLOSE came";
            if (hangs) kill(child->pid(), number);
            // A run ended by the second signal gives 128 plus the signal number, the shell's
            // convention: SIGTERM is 15, so 143. A close that finishes gives the 0 from
            // PostQuitMessage.
            EXPECT_EQ(hangs ? 128 + number : 0, child->Wait(std::chrono::seconds(20))) << "signal " << number;
            close(ready[0]);
        }
    }
}

}  // namespace
