// Whole runs whose picture cannot be loaded: each failure is told in one line
// on stderr with the picture's full path and a reason a user can act on,
// while the screen shows the failure text as before.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "jpeg_fixtures.h"
#include "saver_run.h"

namespace {

using testing_support::SaverRun;

std::size_t Occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

struct Failure {
    const char* name;
    const char* reason;
    std::function<void(SaverRun&, const std::string& path)> prepare;
};

void WriteBytes(const std::string& path, const std::string& bytes) { testing_support::WriteFile(path, bytes); }

const Failure kFailures[] = {
    {"missing.jpg", "no such file or folder", [](SaverRun&, const std::string&) {}},
    {"locked.jpg", "permission denied",
     [](SaverRun& run, const std::string& path) {
         testing_support::WriteJpeg(path, {});
         chmod(path.c_str(), 0);
         // Root reads what no one may: the run goes without that power.
         if (geteuid() == 0) run.RunUnder({"setpriv", "--bounding-set=-dac_override,-dac_read_search"});
     }},
    {"notes.jpg", "not a JPEG file", [](SaverRun&, const std::string& path) { WriteBytes(path, "some notes\n"); }},
    {"empty.jpg", "not a JPEG file", [](SaverRun&, const std::string& path) { WriteBytes(path, ""); }},
    {"damaged.jpg", "damaged beyond decoding",
     [](SaverRun&, const std::string& path) {
         WriteBytes(path, testing_support::WithFrame(testing_support::MakeJpeg({}), 7, 64, 48));
     }},
    {"huge.jpg", "too large for the memory cap",
     [](SaverRun&, const std::string& path) {
         WriteBytes(path, testing_support::WithFrame(testing_support::MakeJpeg({}), 8, 60000, 60000));
     }},
    {"folder.jpg", "not a regular file",
     [](SaverRun&, const std::string& path) { ASSERT_EQ(0, mkdir(path.c_str(), 0700)); }},
};

TEST(ScenarioLoadFailureTest, EachFailedLoadIsToldOnceWithThePathAndTheReason) {
    for (const Failure& failure : kFailures) {
        SCOPED_TRACE(failure.name);
        SaverRun run;
        const std::string path = run.PicturePath(failure.name);
        failure.prepare(run, path);
        run.ShowPicture(failure.name);
        run.Set("Progressive", 0);
        run.SnapshotAt(3, "failed");
        run.At(4, "key A");
        ASSERT_EQ(0, run.Run("/s", 30)) << run.Log();
        EXPECT_EQ(SaverRun::kStatusTextShown, run.ShownIn("failed"));
        EXPECT_EQ(1u, Occurrences(run.Log(), "qjpeg: cannot load " + path + ": " + failure.reason + "\n")) << run.Log();
        EXPECT_EQ(1u, Occurrences(run.Log(), "cannot load")) << run.Log();
    }
}

TEST(ScenarioLoadFailureTest, ARotationThroughAFolderWithoutPicturesSaysSoOnce) {
    SaverRun run;
    run.AddBrokenPicture("a.txt");
    run.ShowPicture("gone.jpg");
    run.Set("IsMultipleFiles", 1);
    run.Set("Change Time", 1);
    run.At(200, "key A");
    ASSERT_EQ(0, run.Run("/s", 260)) << run.Log();
    // The stored name failed at the start and then every 10 seconds.
    EXPECT_EQ(1u, Occurrences(run.Log(), "qjpeg: no JPEG picture in the folder " + run.PictureDir() + "\n"))
        << run.Log();
    EXPECT_GE(Occurrences(run.Log(), "cannot load " + run.PicturePath("gone.jpg") + ": no such file or folder"), 10u);
}

}  // namespace
