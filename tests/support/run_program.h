// Runs a program, or a piece of this test program in a forked child, to its
// end within a wall-clock limit and collects what it wrote.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

struct ProgramResult {
    // 128 + the signal when a signal ended it; nothing when it could not
    // start or had to be killed at the limit.
    std::optional<int> exitCode;
    std::string out;  // what it wrote to stdout
    std::string err;  // what it wrote to stderr
};

// Runs a program (argv[0] searched in PATH; `env` as ChildSpec takes it)
// within `limit`. Its exit code as ProgramResult gives it; `output`
// receives what it wrote to stdout and stderr, in order, when not null.
std::optional<int> RunCommand(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                              std::chrono::milliseconds limit, std::string* output = nullptr);

// The start of the command line of a headless run on the simulated clock,
// ended by a timeout of 60 seconds of that clock: `program`, its host options
// with `windowsDir` and `scriptPath`, and "--"; the program's own arguments
// follow.
std::vector<std::string> HeadlessRun(const std::string& program, const std::string& windowsDir,
                                     const std::string& scriptPath);

// Runs `body` in a forked child of this process within `limit`; what it
// returns is the exit code.
ProgramResult RunInChild(const std::function<int()>& body, std::chrono::milliseconds limit = std::chrono::seconds(120));

}  // namespace testing_support
