// Runs a program (or a piece of this test program, in a forked child) to its
// end and collects its exit code and what it wrote. Host options go first
// in the arguments, as for bin/qjpeg:
//   RunProgram(QJ_BINARY_DIR "/qjpeg", {"--display=headless", "--clock=simulated",
//              "--windir=" + dir.path(), "--timeout=60", "/s"});
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace testing_support {

struct ProgramResult {
    int exitCode = -1;  // 128 + the signal when a signal ended it; -1 when it could not start
    std::string out;    // what it wrote to stdout
    std::string err;    // what it wrote to stderr
};

// Runs `program` with `arguments`, its environment this process's plus
// `environment` ("NAME=value"), and waits until it ends.
ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const std::vector<std::string>& environment = {});

// Runs `body` in a forked child of this process; its result is the child's
// exit code.
ProgramResult RunInChild(const std::function<int()>& body);

}  // namespace testing_support
