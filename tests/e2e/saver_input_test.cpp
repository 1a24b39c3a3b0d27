// Whole runs of the saver ended (or not) by scripted input.
#include <gtest/gtest.h>

#include "saver_run.h"

namespace {

using testing_support::SaverRun;

constexpr int kHostTimeoutExit = 124;

struct InputCase {
    const char* name;
    // Entry i is sent at second i + 1, so four moves are over by second 4 of the 10 allowed.
    std::vector<const char*> actions;  // one a second, from second 1
    int exitCode;
};

TEST(SaverInputTest, InputThatEndsTheSaverAndInputThatDoesNot) {
    // The first move only sets the reference point. Later positions count by across plus down from
    // it: from (100, 100), (103, 101) gives 3 + 1 = 4 and ends the run, while (101, 102) gives 1 +
    // 2 = 3 and does not, though its steps add up to 5.
    const InputCase cases[] = {
        {"key", {"key A"}, 0},
        {"alt key", {"key ALT+F4"}, 0},
        {"left button", {"click 320 240 left"}, 0},
        {"right button", {"click 320 240 right"}, 0},
        {"middle button", {"click 320 240 middle"}, 0},
        {"first move, far away", {"move 5 470"}, kHostTimeoutExit},
        {"2 across and 2 down", {"move 100 100", "move 102 102"}, 0},
        {"2 across and 1 down", {"move 100 100", "move 102 101"}, kHostTimeoutExit},
        {"small steps", {"move 100 100", "move 101 100", "move 102 101", "move 103 101"}, 0},
        {"small steps within 3", {"move 100 100", "move 101 100", "move 102 101", "move 101 102"}, kHostTimeoutExit},
    };
    for (const InputCase& c : cases) {
        SaverRun run;
        double second = 1;
        for (const char* action : c.actions) run.At(second++, action);
        EXPECT_EQ(c.exitCode, run.Run("/s", 10)) << c.name << "\n" << run.Log();
    }
}

}  // namespace
