#include "kernel/instance.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

#include "platform/host.h"
#include "temp_dir.h"

namespace {

// A start in a child process: it reports through a pipe whether another
// instance was running, then stays alive until End() kills it.
class Start {
public:
    Start() {
        int report[2];
        if (pipe(report) != 0) ADD_FAILURE() << "pipe";
        pid_ = fork();
        if (pid_ == 0) {
            // Only the report pipe stays open, so that no other start's pipe
            // is held open by this child.
            close_range(3, report[1] - 1, 0);
            close_range(report[1] + 1, ~0U, 0);
            char answer = platform::AnotherInstanceRunning() ? 'y' : 'n';
            (void)!write(report[1], &answer, 1);
            for (;;) pause();
        }
        close(report[1]);
        report_ = report[0];
    }

    // 'y' when the start found another instance running.
    char Answer() {
        char answer = '?';
        (void)!read(report_, &answer, 1);
        return answer;
    }

    void End() {
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        close(report_);
        pid_ = 0;
    }
    ~Start() { End(); }

private:
    pid_t pid_ = 0;
    int report_ = -1;
};

class InstanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = platform::Options();
        platform::HostOptions options = saved_;
        options.windowsDir = dir_.file("windows");  // made on demand
        platform::SetOptions(options);
    }
    void TearDown() override { platform::SetOptions(saved_); }

    testing_support::TempDir dir_;

private:
    platform::HostOptions saved_;
};

TEST_F(InstanceTest, LaterStartsSeeEveryInstanceStillRunning) {
    Start first;
    EXPECT_EQ(first.Answer(), 'n');
    Start second;
    EXPECT_EQ(second.Answer(), 'y');
    first.End();  // the second one still runs
    Start third;
    EXPECT_EQ(third.Answer(), 'y');
    second.End();
    third.End();
    Start afterAll;  // every earlier one ended: their locks are gone
    EXPECT_EQ(afterAll.Answer(), 'n');
}

TEST_F(InstanceTest, SimultaneousStartsHaveOneFirst) {
    std::vector<Start> starts(8);
    int firsts = 0;
    for (Start& start : starts) firsts += start.Answer() == 'n' ? 1 : 0;
    EXPECT_EQ(firsts, 1);
}

TEST_F(InstanceTest, WindowsDirectoriesAreIsolated) {
    Start here;
    EXPECT_EQ(here.Answer(), 'n');
    platform::HostOptions options = platform::Options();
    options.windowsDir = dir_.file("other");
    platform::SetOptions(options);
    Start elsewhere;
    EXPECT_EQ(elsewhere.Answer(), 'n');
}

}  // namespace
