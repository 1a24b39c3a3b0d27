// Child processes of a test: a program, or a function of this test program
// in a fork of it, in a process that never outlives the test, and the one
// bounded wait for a child's end that every run of a child goes through.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

// What a child process runs and where its output goes.
struct ChildSpec {
    // A program, argv[0] searched in PATH, its environment this process's
    // changed by `env` ("NAME=value"; "NAME=" with nothing after it removes
    // NAME) ...
    std::vector<std::string> argv;
    std::vector<std::string> env;
    // ... or, when set, this function in a fork of this process; what it
    // returns is the exit code.
    std::function<int()> body;
    // Files that stdout and stderr are appended to ("" : /dev/null); the same
    // path for both merges them. stdin is /dev/null unless `stdinFd` is set.
    std::string outPath;
    std::string errPath;
    int stdinFd = -1;
    // A descriptor that stays open in the program.
    int keepFd = -1;
};

// A child process that never outlives its owner: the destructor kills it,
// and it dies with the test process if that ends first.
class ChildProcess {
public:
    // nullptr and `error` set when it could not start.
    static std::unique_ptr<ChildProcess> Start(const ChildSpec& desc, std::string* error);
    // A program with stdout and stderr both to `logPath`.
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

// Starts `desc` and waits at most `limit` for it to end; it is killed after
// that. The exit code (128 + the signal that ended it); nothing when it
// could not start or had to be killed.
std::optional<int> RunWithin(const ChildSpec& desc, std::chrono::milliseconds limit);

}  // namespace testing_support
