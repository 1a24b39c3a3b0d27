// A private X server for end-to-end tests: an Xvfb on a free display number,
// child processes that run under it with bounded waits, screenshots of its
// root window and input sent through xdotool.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

// Pixels as rows of 0x00RRGGBB, top row first.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> xrgb;

    std::uint32_t at(int x, int y) const { return xrgb[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
};

// Reads an 8-bit RGB or RGBA PNG file (alpha ignored).
bool ReadPng(const std::string& path, Picture* picture, std::string* error);

// Decodes an X window dump (the output of `xwd`) in a true-colour format.
bool DecodeXwd(const std::string& bytes, Picture* picture, std::string* error);

struct Offset {
    int x = 0;
    int y = 0;
};

// Where `needle` appears pixel for pixel inside `haystack`, searched row by
// row from the top left; nothing when it appears nowhere.
std::optional<Offset> FindPicture(const Picture& haystack, const Picture& needle);

// "" when the two are equal, else a sentence naming the first difference.
std::string DescribeDifference(const Picture& expected, const Picture& actual);

// A child process that never outlives its owner: the destructor kills it,
// and it dies with the test process if that ends first.
class ChildProcess {
public:
    // Starts argv[0] (searched in PATH) with `env` added to this process's
    // environment ("NAME=value"; "NAME=" with nothing after it removes NAME).
    // Output goes to `logPath` ("" : /dev/null). `keepFd` stays open in the
    // child. nullptr and `error` set when it could not start.
    static std::unique_ptr<ChildProcess> Start(const std::vector<std::string>& argv,
                                               const std::vector<std::string>& env, const std::string& logPath,
                                               std::string* error, int keepFd = -1);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Waits at most `limit` for the process to end. The exit code, or 128 +
    // the signal that ended it; nothing if it is still running.
    std::optional<int> Wait(std::chrono::milliseconds limit);
    bool Running();
    void Kill();
    pid_t pid() const { return pid_; }

private:
    explicit ChildProcess(pid_t pid) : pid_(pid) {}
    pid_t pid_;
    std::optional<int> status_;
};

// Runs a command to its end within `limit` (killed after it). The exit code,
// or nothing when it could not start or had to be killed; `output` receives
// what it wrote to stdout when not null.
std::optional<int> RunCommand(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                              std::chrono::milliseconds limit, std::string* output = nullptr);

// Whether an executable of this name is in PATH.
bool HaveProgram(const std::string& name);

class Xvfb {
public:
    // Xvfb, xwd and xdotool are all installed.
    static bool Available();

    // Starts an X server with one screen of the given size (depth 24) on a
    // display number the server picks itself, and waits until it accepts
    // clients. nullptr and `error` set on failure.
    static std::unique_ptr<Xvfb> Start(int width, int height, const std::string& logPath, std::string* error);

    const std::string& display() const { return display_; }
    // The environment for a client of this server ("DISPLAY=:N", ...). A
    // client built with LeakSanitizer is told to overlook what the D-Bus
    // library that SDL uses keeps to the end of the process.
    std::vector<std::string> ClientEnvironment() const;

    bool Screenshot(Picture* picture, std::string* error) const;
    // Sends input through the XTEST extension; `keys` as xdotool names them
    // ("Escape", "a", "shift+Tab").
    bool Key(const std::string& keys) const;
    bool Type(const std::string& utf8) const;
    bool MoveMouse(int x, int y) const;
    bool Click(int button) const;
    // Whether the cursor that the pointer shows now has any visible pixel.
    // false with `error` set when the server cannot be asked.
    bool CursorVisible(bool* visible, std::string* error) const;
    // Asks a window to close, as a window manager's close button does
    // (WM_DELETE_WINDOW). `window` is its id as xdotool prints it.
    bool CloseWindow(const std::string& window, std::string* error) const;
    // Runs xdotool with these arguments; true when it succeeded. `output`
    // receives what it printed.
    bool Xdotool(const std::vector<std::string>& args, std::string* output = nullptr) const;

private:
    Xvfb(std::unique_ptr<ChildProcess> server, std::string display, std::string leakSuppressions)
        : server_(std::move(server)), display_(std::move(display)), leakSuppressions_(std::move(leakSuppressions)) {}
    std::unique_ptr<ChildProcess> server_;
    std::string display_;
    std::string leakSuppressions_;  // for clients built with LeakSanitizer
};

// Polls `condition` every few milliseconds until it holds or `limit` passes.
template <class Condition>
bool PollUntil(Condition condition, std::chrono::milliseconds limit) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        if (condition()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

}  // namespace testing_support
