/*
 * Runs commands and functions in child processes, with their output sent to files in a temporary
 * directory and read back once RunWithin returns. A missing exit code is passed on to the caller,
 * and whatever output was written is still collected.
 */
#include "run_program.h"

#include "child_process.h"
#include "temp_dir.h"

namespace testing_support {

std::optional<int> RunCommand(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                              std::chrono::milliseconds limit, std::string* output) {
    ChildSpec desc;
    desc.argv = argv;
    desc.env = env;
    if (!output) return RunWithin(desc, limit);
    TempDir dir;
    // One path for both streams puts them into a single text; RunInChild uses two paths to keep
    // them apart.
    desc.outPath = desc.errPath = dir.file("output");
    std::optional<int> code = RunWithin(desc, limit);
    *output = ReadFile(desc.outPath);
    return code;
}

std::vector<std::string> HeadlessRun(const std::string& program, const std::string& windowsDir,
                                     const std::string& scriptPath) {
    // "--" must stay last, because callers append the program's own arguments after it.
    return {program,
            "--display=headless",
            "--clock=simulated",
            "--timeout=60",
            "--windir=" + windowsDir,
            "--script=" + scriptPath,
            "--"};
}

ProgramResult RunInChild(const std::function<int()>& body, std::chrono::milliseconds limit) {
    TempDir dir;
    ChildSpec desc;
    desc.body = body;
    desc.outPath = dir.file("out");
    desc.errPath = dir.file("err");
    ProgramResult result;
    result.exitCode = RunWithin(desc, limit);
    result.out = ReadFile(desc.outPath);
    result.err = ReadFile(desc.errPath);
    return result;
}

}  // namespace testing_support
