// Each program is named by the identity record beside its WinMain: its lines
// on stderr, its settings folder and the lock files in it.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "run_program.h"
#include "temp_dir.h"

namespace {

using testing_support::RunCommand;
using testing_support::TempDir;

struct Program {
    const char* file;
    const char* startArguments;  // a run that ends at once
};

constexpr Program kPrograms[] = {{"qjpeg", "/c"}, {"draw_program", "--timeout=1"}};

std::string PathOf(const Program& program) { return std::string(QJ_BINARY_DIR) + "/" + program.file; }

TEST(ProgramIdentityTest, ErrorLinesStartWithTheProgramsOwnName) {
    for (const Program& program : kPrograms) {
        std::string output;
        auto code = RunCommand({PathOf(program), "--no-such-option"}, {}, std::chrono::seconds(30), &output);
        EXPECT_EQ(2, code) << program.file;
        EXPECT_EQ(0u, output.rfind(std::string(program.file) + ": ", 0)) << output;
    }
}

TEST(ProgramIdentityTest, TheDefaultSettingsFolderAndItsLocksAreTheProgramsOwn) {
    for (const Program& program : kPrograms) {
        TempDir config;
        std::string name = program.file;
        std::vector<std::string> env{"XDG_CONFIG_HOME=" + config.path(), "QJPEG_WINDIR=", "DRAW_PROGRAM_WINDIR="};
        std::string output;
        auto code = RunCommand({PathOf(program), "--display=headless", "--clock=simulated", program.startArguments},
                               env, std::chrono::seconds(30), &output);
        ASSERT_TRUE(code.has_value()) << output;
        EXPECT_TRUE(std::filesystem::exists(config.file(name + "/." + name + "-running.lock"))) << output;
    }
}

}  // namespace
