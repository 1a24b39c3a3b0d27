// Whole runs whose "Current Image" names something other than a regular
// file: a FIFO without a writer, a FIFO that sends part of a picture and
// stalls, /dev/stdin on a pipe that never sends, a directory, a device.
// Opening or reading any of them could wait for ever; each fails as an
// unreadable file instead, and the saver still ends on a key or a timeout.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "jpeg_fixtures.h"
#include "saver_run.h"

namespace {

using testing_support::SaverRun;

constexpr int kHostTimeoutExit = 124;
constexpr std::size_t kStalledBytes = 5000;

// Descriptors the test holds open for the length of a run.
class HeldOpen {
public:
    ~HeldOpen() {
        for (int fd : fds_) close(fd);
    }
    int Hold(int fd) {
        fds_.push_back(fd);
        return fd;
    }

private:
    std::vector<int> fds_;
};

struct NotAFile {
    const char* name;
    std::function<void(SaverRun&, HeldOpen&)> prepare;
};

void ShowFifo(SaverRun& run) {
    ASSERT_EQ(0, mkfifo(run.PicturePath("fifo.jpg").c_str(), 0600));
    run.ShowPicture("fifo.jpg");
}

void ShowFile(SaverRun& run, const std::string& directory, const std::string& name) {
    run.Set("Current Directory", directory);
    run.Set("Current Image", name);
}

const NotAFile kCases[] = {
    {"a FIFO without a writer", [](SaverRun& run, HeldOpen&) { ShowFifo(run); }},
    {"a FIFO that stalls after 5 KB of a picture",
     [](SaverRun& run, HeldOpen& held) {
         ShowFifo(run);
         testing_support::JpegSpec desc;
         desc.width = 640;
         desc.height = 480;
         desc.pixel = testing_support::GradientPixel;
         std::string jpeg = testing_support::MakeJpeg(desc);
         ASSERT_GT(jpeg.size(), kStalledBytes);
         // Read and write ends in one: the FIFO always has a writer.
         int fifo = held.Hold(open(run.PicturePath("fifo.jpg").c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC));
         ASSERT_EQ(ssize_t(kStalledBytes), write(fifo, jpeg.data(), kStalledBytes));
     }},
    {"/dev/stdin on a pipe that never sends",
     [](SaverRun& run, HeldOpen& held) {
         int ends[2];
         ASSERT_EQ(0, pipe2(ends, O_CLOEXEC));
         run.SetStdin(held.Hold(ends[0]));
         held.Hold(ends[1]);
         ShowFile(run, "/dev", "stdin");
     }},
    {"a directory",
     [](SaverRun& run, HeldOpen&) {
         ASSERT_EQ(0, mkdir(run.PicturePath("folder.jpg").c_str(), 0700));
         run.ShowPicture("folder.jpg");
     }},
    {"a device", [](SaverRun& run, HeldOpen&) { ShowFile(run, "/dev", "zero"); }},
};

TEST(ScenarioNotAFileTest, EachShowsTheFailureTextAndEndsOnAKey) {
    for (const NotAFile& c : kCases) {
        SCOPED_TRACE(c.name);
        SaverRun run;
        HeldOpen held;
        c.prepare(run, held);
        run.SnapshotAt(2, "failed");
        run.At(3, "key A");
        EXPECT_EQ(0, run.Run("/s", 30)) << run.Log();
        EXPECT_EQ(SaverRun::kStatusTextShown, run.ShownIn("failed"));
    }
}

TEST(ScenarioNotAFileTest, EachRunEndsAtItsTimeout) {
    for (const NotAFile& c : kCases) {
        SCOPED_TRACE(c.name);
        SaverRun run;
        HeldOpen held;
        c.prepare(run, held);
        EXPECT_EQ(kHostTimeoutExit, run.Run("/s", 5)) << run.Log();
    }
}

TEST(ScenarioNotAFileTest, RotationRetriesTenSecondsLater) {
    // The retry rule of a file that cannot be loaded: the next picture 10
    // seconds after the failed attempt began.
    SaverRun run;
    ShowFifo(run);
    run.AddPicture("picture.jpg", 0x00C800);
    run.Set("IsMultipleFiles", 1);
    run.Set("Change Image", 1);
    run.Set("Change Time", 12);
    run.SnapshotAt(5, "failed");
    run.SnapshotAt(15, "next");
    run.At(16, "key A");
    ASSERT_EQ(0, run.Run("/s", 60)) << run.Log();
    EXPECT_EQ(SaverRun::kStatusTextShown, run.ShownIn("failed"));
    EXPECT_EQ("picture.jpg", run.ShownIn("next"));
}

}  // namespace
