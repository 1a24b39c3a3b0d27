#include "run_program.h"

#include "child_process.h"
#include "temp_dir.h"

namespace testing_support {

std::optional<int> RunCommand(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                              std::chrono::milliseconds limit, std::string* output) {
    ChildSpec spec;
    spec.argv = argv;
    spec.env = env;
    if (!output) return RunWithin(spec, limit);
    TempDir dir;
    spec.outPath = spec.errPath = dir.file("output");
    std::optional<int> code = RunWithin(spec, limit);
    *output = ReadFile(spec.outPath);
    return code;
}

ProgramResult RunInChild(const std::function<int()>& body, std::chrono::milliseconds limit) {
    TempDir dir;
    ChildSpec spec;
    spec.body = body;
    spec.outPath = dir.file("out");
    spec.errPath = dir.file("err");
    ProgramResult result;
    result.exitCode = RunWithin(spec, limit);
    result.out = ReadFile(spec.outPath);
    result.err = ReadFile(spec.errPath);
    return result;
}

}  // namespace testing_support
