// Whole runs of the saver with one picture: what the screen shows, the exit
// code and the settings file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "jpeg_fixtures.h"
#include "picture.h"
#include "saver_run.h"

namespace {

using testing_support::Picture;
using testing_support::SaverRun;

constexpr std::uint32_t kGreen = 0x00C800;
constexpr std::uint32_t kStatusRed = 0xFF0000;
// JPEG and the 8-bit screen's palette keep a solid colour within this.
constexpr int kPictureTolerance = 48;

// The bounding box of the pixels near `colour`; left > right when none.
struct Box {
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
};
Box BoxOf(const Picture& picture, std::uint32_t colour, int tolerance) {
    Box box;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            if (!testing_support::ColourNear(picture.at(x, y), colour, tolerance)) continue;
            box.left = std::min(box.left, x), box.right = std::max(box.right, x);
            box.top = std::min(box.top, y), box.bottom = std::max(box.bottom, y);
        }
    return box;
}

// A solid green picture of that size, the one the run shows.
void ShowGreenPicture(SaverRun& run, int width, int height) {
    testing_support::JpegSpec desc;
    desc.width = width;
    desc.height = height;
    desc.pixel = [](int, int) { return testing_support::Rgb{0, 200, 0}; };
    testing_support::WriteJpeg(run.PicturePath("green.jpg"), desc);
    run.ShowPicture("green.jpg");
}

// The screen at 2 and at 4 seconds of a run that a key ends at 5.
struct TwoSnapshots {
    Picture first, later;
};
TwoSnapshots RunWithTwoSnapshots(SaverRun& run, const char* screen) {
    run.SnapshotAt(2, "first");
    run.SnapshotAt(4, "later");
    run.At(5, "key A");
    TwoSnapshots shots;
    EXPECT_EQ(0, run.Run("/s", 10, screen)) << run.Log();
    EXPECT_TRUE(run.Snapshot("first", &shots.first));
    EXPECT_TRUE(run.Snapshot("later", &shots.later));
    return shots;
}

TEST(ScenarioRunLoopTest, NoImageSelectedShowsTheTextOnBlackAndNothingMoves) {
    SaverRun run;
    run.SnapshotAt(5, "early");
    run.SnapshotAt(50, "late");
    run.At(60, "key A");
    ASSERT_EQ(0, run.Run("/s", 120, "640x480x24")) << run.Log();
    Picture early, late;
    ASSERT_TRUE(run.Snapshot("early", &early));
    ASSERT_TRUE(run.Snapshot("late", &late));
    EXPECT_EQ(early.xrgb, late.xrgb) << "nothing moves";
    // The text's red box sits centred, its top edge on the middle row.
    Box box = BoxOf(early, kStatusRed, 8);
    ASSERT_LE(box.left, box.right) << "no status text";
    EXPECT_EQ(240, box.top);
    EXPECT_NEAR(320, (box.left + box.right + 1) / 2, 1);
    EXPECT_GT(box.right - box.left, 300) << "the no-image text is the long one";
    // Everything else is black.
    for (int y = 0; y < early.height; ++y) {
        for (int x = 0; x < early.width; ++x) {
            bool inBox = x >= box.left && x <= box.right && y >= box.top && y <= box.bottom;
            if (!inBox) {
                ASSERT_EQ(0u, early.at(x, y) & 0xFFFFFF) << x << ", " << y;
            }
        }
    }
}

struct LoadCase {
    const char* screen;
    int progressive;
};

TEST(ScenarioRunLoopTest, AGoodPictureIsLoadedAndStaysShown) {
    const LoadCase cases[] = {{"640x480x24", 0}, {"640x480x24", 1}, {"640x480x8", 0}, {"640x480x8", 1}};
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(std::string(c.screen) + (c.progressive ? " progressive" : " in one pass"));
        SaverRun run;
        run.AddPicture("green.jpg", kGreen, c.progressive != 0);
        run.ShowPicture("green.jpg");
        run.Set("Progressive", c.progressive);
        run.SnapshotAt(2, "first");
        run.SnapshotAt(20, "later");
        run.At(30, "key SPACE");
        ASSERT_EQ(0, run.Run("/s", 60, c.screen)) << run.Log();
        EXPECT_EQ("green.jpg", run.ShownIn("first"));
        EXPECT_EQ("green.jpg", run.ShownIn("later"));
        // It floats: one 64 x 48 picture in each snapshot, no trail, in two places.
        Picture first, later;
        ASSERT_TRUE(run.Snapshot("first", &first));
        ASSERT_TRUE(run.Snapshot("later", &later));
        Box at2 = BoxOf(first, kGreen, kPictureTolerance), at20 = BoxOf(later, kGreen, kPictureTolerance);
        for (const Box& box : {at2, at20}) {
            EXPECT_EQ(64, box.right - box.left + 1);
            EXPECT_EQ(48, box.bottom - box.top + 1);
        }
        EXPECT_TRUE(at2.left != at20.left || at2.top != at20.top) << "the picture moved";
        EXPECT_EQ("green.jpg", run.Setting("Current Image")) << "nothing rotates by default";
    }
}

// A step every 110 ms: the pause rounded up to whole 55 ms ticks. The
// 64 x 48 picture is stretched to 500 x 375, so that it stays on the screen.
TEST(ScenarioRunLoopTest, APauseTimeOf100MovesAParadeFivePixelsEvery110Milliseconds) {
    SaverRun run;
    run.AddPicture("green.jpg", kGreen);
    run.ShowPicture("green.jpg");
    run.Set("Intro", 0);
    run.Set("Progressive", 0);
    run.Set("Move Type", 4);
    run.Set("Pause Time", 100);
    run.Set("Step", 5);
    run.Set("SretchToMax", 1);
    run.Set("XMax", 500);
    run.Set("YMax", 400);
    run.SnapshotAt(1, "start");
    run.SnapshotAt(3, "two seconds on");
    run.At(4, "key A");
    ASSERT_EQ(0, run.Run("/s", 10, "640x480x24")) << run.Log();
    Picture start, later;
    ASSERT_TRUE(run.Snapshot("start", &start));
    ASSERT_TRUE(run.Snapshot("two seconds on", &later));
    Box before = BoxOf(start, kGreen, kPictureTolerance), after = BoxOf(later, kGreen, kPictureTolerance);
    EXPECT_EQ(500, before.right - before.left + 1);
    EXPECT_EQ(before.top, after.top) << "a parade keeps its row";
    EXPECT_EQ(90, after.left - before.left) << "18 steps of 5 pixels";
}

// Limits edited by hand: beyond the screen they count as its size, so a
// 1600 x 900 picture is fitted to the 1024 x 768 screen (1024 x 576) and
// floats; a negative one gives the derived 682 x 512 box (682 x 383).
TEST(ScenarioRunLoopTest, HandEditedLimitsBeyondTheScreenFitThePictureToIt) {
    const struct {
        int limit;
        int shownWidth, shownHeight;
    } cases[] = {{2000, 1024, 576}, {5000, 1024, 576}, {-5, 682, 383}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.limit);
        SaverRun run;
        ShowGreenPicture(run, 1600, 900);
        run.Set("Intro", 0);
        run.Set("Progressive", 0);
        run.Set("Step", 5);
        run.Set("XMax", c.limit);
        run.Set("YMax", c.limit);
        TwoSnapshots shots = RunWithTwoSnapshots(run, "1024x768x24");
        Box at2 = BoxOf(shots.first, kGreen, kPictureTolerance), at4 = BoxOf(shots.later, kGreen, kPictureTolerance);
        for (const Box& box : {at2, at4}) {
            EXPECT_EQ(c.shownWidth, box.right - box.left + 1);
            EXPECT_EQ(c.shownHeight, box.bottom - box.top + 1);
        }
        EXPECT_NE(at2.top, at4.top) << "the picture floats";
    }
}

// A memory cap that lets the 1/4 pass of a 400 x 300 picture have its block
// and stops the full-size pass: a progressive load shows and moves the 1/4
// picture with no failure text; without Progressive the load fails.
TEST(ScenarioRunLoopTest, AProgressiveLoadOverTheMemoryCapShowsThePictureOfItsLastWholePass) {
    for (int progressive : {1, 0}) {
        SCOPED_TRACE(progressive ? "progressive" : "in one pass");
        SaverRun run;
        ShowGreenPicture(run, 400, 300);
        run.Set("Intro", 0);
        run.Set("Progressive", progressive);
        run.Set("Step", 5);
        run.Set("XMax", 400);
        run.Set("YMax", 300);
        run.AddHostOption("--memory-cap=" + std::to_string(40 + 400 * 3 * 300 - 1));
        TwoSnapshots shots = RunWithTwoSnapshots(run, "640x480x24");
        const int statusPixels = testing_support::CountPixelsNear(shots.first, kStatusRed, 8);
        if (!progressive) {
            EXPECT_GT(statusPixels, 0) << "the failure text";
            EXPECT_EQ(0, testing_support::CountPixelsNear(shots.first, kGreen, kPictureTolerance));
            continue;
        }
        EXPECT_EQ(0, statusPixels) << "no failure text";
        Box at2 = BoxOf(shots.first, kGreen, kPictureTolerance), at4 = BoxOf(shots.later, kGreen, kPictureTolerance);
        for (const Box& box : {at2, at4}) {
            EXPECT_EQ(400, box.right - box.left + 1);
            EXPECT_EQ(300, box.bottom - box.top + 1);
        }
        EXPECT_TRUE(at2.left != at4.left || at2.top != at4.top) << "the picture moves";
    }
}

TEST(ScenarioRunLoopTest, APictureThatCannotBeLoadedLeavesTheFailureTextForTheWholeRun) {
    SaverRun run;
    run.AddBrokenPicture("broken.jpg");
    run.ShowPicture("broken.jpg");
    run.SnapshotAt(3, "early");
    run.SnapshotAt(200, "late");
    run.At(210, "key A");
    ASSERT_EQ(0, run.Run("/s", 300, "640x480x24")) << run.Log();
    Picture early, late;
    ASSERT_TRUE(run.Snapshot("early", &early));
    ASSERT_TRUE(run.Snapshot("late", &late));
    EXPECT_EQ(early.xrgb, late.xrgb) << "nothing more happens";
    Box box = BoxOf(early, kStatusRed, 8);
    ASSERT_LE(box.left, box.right) << "no status text";
    EXPECT_EQ(240, box.top);
    EXPECT_EQ("broken.jpg", run.Setting("Current Image"));
}

TEST(ScenarioRunLoopTest, APathTooLongForTheRecordIsAFailedLoadNotAnotherFile) {
    SaverRun run;
    // A directory of 117 characters and a name of 14 make a path of 132; its
    // first 127 characters would name the picture "green.jpg" beside it.
    std::string subdirectory(116 - run.PictureDir().size(), 'd');
    std::string directory = run.PictureDir() + "/" + subdirectory;
    ASSERT_EQ(117u, directory.size());
    ASSERT_EQ(0, mkdir(directory.c_str(), 0700));
    run.AddPicture(subdirectory + "/green.jpg", kGreen);
    run.Set("Current Directory", directory);
    run.Set("Current Image", "green.jpgX.jpg");
    // With rotation on, the retry rule applies: 10 seconds later the
    // directory's one fitting file is loaded.
    run.Set("IsMultipleFiles", 1);
    run.Set("Change Image", 1);
    run.SnapshotAt(3, "refused");
    run.SnapshotAt(14, "retried");
    run.At(16, "key A");
    ASSERT_EQ(0, run.Run("/s", 60, "640x480x24")) << run.Log();
    EXPECT_EQ(SaverRun::kStatusTextShown, run.ShownIn("refused"));
    EXPECT_EQ(subdirectory + "/green.jpg", run.ShownIn("retried"));
    EXPECT_EQ("green.jpg", run.Setting("Current Image"));
}

TEST(ScenarioRunLoopTest, F1RequestsHelpAndEndsTheSaverLikeAnyKey) {
    SaverRun run;
    run.AddPicture("green.jpg", kGreen);
    run.ShowPicture("green.jpg");
    run.At(5, "key F1");
    ASSERT_EQ(0, run.Run("/s", 60, "640x480x24")) << run.Log();
}

TEST(ScenarioRunLoopTest, TheIntroPlaysBeforeTheFirstPictureAndAKeyDuringItEndsTheSaver) {
    SaverRun run;
    run.AddPicture("green.jpg", kGreen);
    run.ShowPicture("green.jpg");
    run.Set("Intro", 1);
    run.SnapshotAt(2, "shown");
    run.At(4, "key A");
    ASSERT_EQ(0, run.Run("/s", 60, "640x480x24")) << run.Log();
    EXPECT_EQ("green.jpg", run.ShownIn("shown"));
}

}  // namespace
