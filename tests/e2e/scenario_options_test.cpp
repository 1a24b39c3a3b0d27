// Whole runs with the options beyond the classic saver: the walk through
// subfolders, and the shuffled order that carries on from run to run.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "jpeg_fixtures.h"
#include "saver_run.h"

namespace {

using testing_support::SaverRun;

constexpr int kMinute = 60;

// Distinct colours a snapshot tells apart: every mix of four levels but
// black (the background) and pure red (the status text).
std::uint32_t NthColour(int n) {
    std::vector<std::uint32_t> colours;
    for (std::uint32_t r = 0; r < 4; ++r)
        for (std::uint32_t g = 0; g < 4; ++g)
            for (std::uint32_t b = 0; b < 4; ++b) {
                std::uint32_t colour = (r * 85) << 16 | (g * 85) << 8 | (b * 85);
                if (colour != 0 && colour != 0xFF0000) colours.push_back(colour);
            }
    return colours.at(std::size_t(n));
}

// A rotation every minute without the intro, the picture moving slowly on a
// timer of exactly 10 seconds (the 1 ms tick keeps the changes on the
// minute): a snapshot 4 seconds after each of `count` changes, and a key
// after the last.
void RotateEveryMinute(SaverRun& run, int count) {
    run.AddHostOption("--timer-tick=1");
    run.Set("IsMultipleFiles", 1);
    run.Set("Change Image", 1);
    run.Set("Change Time", 1);
    run.Set("Intro", 0);
    run.Set("Pause Time", 10000);
    for (int i = 0; i < count; ++i) run.SnapshotAt(i * kMinute + 4, "at" + std::to_string(i));
    run.At((count - 1) * kMinute + 6, "key A");
}

std::vector<std::string> ShownInTurn(SaverRun& run, int count, double timeout) {
    EXPECT_EQ(0, run.Run("/s", timeout, "160x120x24")) << run.Log();
    std::vector<std::string> shown;
    for (int i = 0; i < count; ++i) shown.push_back(run.ShownIn("at" + std::to_string(i)));
    return shown;
}

TEST(ScenarioOptionsTest, SubfoldersShowEveryPictureInsideOncePerRoundAndNothingOutside) {
    SaverRun run;
    for (const char* folder : {"sub", "sub/deeper", "sub/.hidden", "../outside"})
        ASSERT_EQ(0, mkdir(run.PicturePath(folder).c_str(), 0700)) << folder;
    const std::vector<std::string> walk = {"a.jpg", "b.jpeg", "sub/c.jpg", "sub/deeper/d.JPG"};
    for (std::size_t i = 0; i < walk.size(); ++i) run.AddPicture(walk[i], NthColour(int(i) * 9 + 5));
    run.AddPicture("sub/.hidden/h.jpg", NthColour(50));
    run.AddPicture("../outside/o.jpg", NthColour(55));
    ASSERT_EQ(0, symlink(run.PictureDir().c_str(), run.PicturePath("sub/loop").c_str()));
    ASSERT_EQ(0, symlink(run.PicturePath("../outside").c_str(), run.PicturePath("away").c_str()));
    run.ShowPicture("a.jpg");
    run.Set("Include Subfolders", 1);
    RotateEveryMinute(run, 10);
    std::vector<std::string> shown = ShownInTurn(run, 10, 700);
    for (std::size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(walk[i % walk.size()], shown[i]) << "change " << i;
    EXPECT_EQ(walk[9 % walk.size()], run.Setting("Current Image"));
}

// Fifty pictures of their own colours, "p0.jpg" shown first, in a shuffled
// order; their names.
std::set<std::string> ShuffleFiftyPictures(SaverRun& run) {
    std::set<std::string> names;
    for (int i = 0; i < 50; ++i) {
        std::string name = "p" + std::to_string(i) + ".jpg";
        run.AddPicture(name, NthColour(i));
        names.insert(name);
    }
    run.ShowPicture("p0.jpg");
    run.Set("Shuffle", 1);
    return names;
}

TEST(ScenarioOptionsTest, ShuffleShowsEveryPictureOnceInEachOfTwentyRounds) {
    SaverRun run;
    const std::set<std::string> all = ShuffleFiftyPictures(run);
    RotateEveryMinute(run, 1000);
    std::vector<std::string> shown = ShownInTurn(run, 1000, 1000 * kMinute + 60);
    for (int round = 0; round < 20; ++round) {
        std::set<std::string> one(shown.begin() + round * 50, shown.begin() + (round + 1) * 50);
        EXPECT_EQ(all, one) << "round " << round;
    }
    EXPECT_NE(std::vector<std::string>(shown.begin(), shown.begin() + 50),
              std::vector<std::string>(shown.begin() + 50, shown.begin() + 100));
}

TEST(ScenarioOptionsTest, ShuffleCarriesOnOverThreeRunsAsFilesComeAndGo) {
    SaverRun run;
    std::set<std::string> present = ShuffleFiftyPictures(run);
    RotateEveryMinute(run, 20);
    // Each run starts with the picture the one before ended with.
    std::vector<std::string> sequence;
    for (int runNumber = 0; runNumber < 3; ++runNumber) {
        SCOPED_TRACE("run " + std::to_string(runNumber + 1));
        std::vector<std::string> shown = ShownInTurn(run, 20, 20 * kMinute + 60);
        if (runNumber > 0) {
            EXPECT_EQ(sequence.back(), shown.front());
            shown.erase(shown.begin());
        }
        sequence.insert(sequence.end(), shown.begin(), shown.end());
        if (runNumber == 0) {
            // Between the runs one picture not shown yet goes, and one comes.
            std::string unshown;
            for (const std::string& name : present)
                if (std::find(sequence.begin(), sequence.end(), name) == sequence.end()) unshown = name;
            ASSERT_EQ(0, unlink(run.PicturePath(unshown).c_str()));
            present.erase(unshown);
            run.AddPicture("new.jpg", NthColour(50));
            present.insert("new.jpg");
        }
    }
    ASSERT_EQ(58u, sequence.size());
    std::set<std::string> round(sequence.begin(), sequence.begin() + 50);
    EXPECT_EQ(present, round) << "the first round: every picture there once, the new one too";
    std::set<std::string> next(sequence.begin() + 50, sequence.end());
    EXPECT_EQ(8u, next.size()) << "the second round has no repeats either";
}

// The bounding box of what is not black: the picture, with the banner left out.
struct Box {
    int left, top, right, bottom;
};

Box PictureBox(const testing_support::Picture& screen) {
    Box box{screen.width, screen.height, 0, 0};
    for (int y = 0; y < screen.height; ++y)
        for (int x = 0; x < screen.width; ++x) {
            if (testing_support::ColourNear(screen.at(x, y), 0, 24)) continue;
            box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                   std::max(box.bottom, y + 1)};
        }
    return box;
}

TEST(ScenarioOptionsTest, ExifOrientationShowsEachOfTheEightUprightOnBothScreens) {
    // Stored 200 x 100, red left and green right above, blue below: upright
    // the red half is at the top for orientations 1 to 4 and at a side for 5
    // to 8, which the 106 x 80 box (two thirds of 160 x 120) shows at
    // 106 x 53, or 40 x 80 turned.
    const struct {
        int orientation;
        const char* redAt;  // the side or corner the stored top-left quadrant shows at
    } cases[] = {{1, "top left"}, {2, "top right"}, {3, "bottom right"}, {4, "bottom left"},
                 {5, "top left"}, {6, "top right"}, {7, "bottom right"}, {8, "bottom left"}};
    for (const char* screen : {"160x120x8", "160x120x24"}) {
        SCOPED_TRACE(screen);
        SaverRun run;
        for (const auto& c : cases) {
            testing_support::JpegSpec desc;
            desc.width = 200;
            desc.height = 100;
            desc.pixel = [](int x, int y) {
                if (y >= 50) return testing_support::Rgb{20, 20, 230};
                return x < 100 ? testing_support::Rgb{230, 20, 20} : testing_support::Rgb{20, 200, 20};
            };
            testing_support::WriteFile(
                run.PicturePath("o" + std::to_string(c.orientation) + ".jpg"),
                testing_support::WithExifOrientation(testing_support::MakeJpeg(desc), c.orientation));
        }
        std::vector<std::string> order = run.ListedPictures();
        run.ShowPicture(order[0]);
        run.Set("Exif Orientation", 1);
        run.Set("Banner", 0);
        RotateEveryMinute(run, 8);
        ASSERT_EQ(0, run.Run("/s", 600, screen)) << run.Log();
        for (int i = 0; i < 8; ++i) {
            const int orientation = order[std::size_t(i)][1] - '0';
            SCOPED_TRACE(order[std::size_t(i)]);
            testing_support::Picture shot;
            ASSERT_TRUE(run.Snapshot("at" + std::to_string(i), &shot));
            Box box = PictureBox(shot);
            const bool swapped = orientation >= 5;
            EXPECT_EQ(swapped ? 40 : 106, box.right - box.left);
            EXPECT_EQ(swapped ? 80 : 53, box.bottom - box.top);
            const std::string redAt = cases[orientation - 1].redAt;
            const int w = box.right - box.left, h = box.bottom - box.top;
            const int x = redAt.find("left") != std::string::npos ? box.left + w / 8 : box.right - 1 - w / 8;
            const int y = redAt.find("top") != std::string::npos ? box.top + h / 8 : box.bottom - 1 - h / 8;
            EXPECT_TRUE(testing_support::ColourNear(shot.at(x, y), 0xE61414, 70)) << std::hex << shot.at(x, y);
        }
    }
}

// White pixels in the top-left corner, where the banner goes.
int WhiteInTheCorner(const testing_support::Picture& screen) {
    int count = 0;
    for (int y = 10; y < 26; ++y)
        for (int x = 0; x < 90; ++x) count += testing_support::ColourNear(screen.at(x, y), 0xFFFFFF, 8);
    return count;
}

TEST(ScenarioOptionsTest, BannerZeroLeavesItOutAndAMissingKeyKeepsIt) {
    for (const char* banner : {"", "0", "1"}) {
        SCOPED_TRACE(std::string("Banner=") + banner);
        SaverRun run;
        run.AddPicture("a.jpg", 0x0000DC);
        run.ShowPicture("a.jpg");
        run.Set("Intro", 0);
        if (*banner) run.Set("Banner", banner);
        run.SnapshotAt(5, "moving");
        run.At(6, "key A");
        ASSERT_EQ(0, run.Run("/s", 30)) << run.Log();
        testing_support::Picture moving;
        ASSERT_TRUE(run.Snapshot("moving", &moving));
        EXPECT_EQ(std::string(banner) == "0", WhiteInTheCorner(moving) == 0);
        EXPECT_EQ("a.jpg", run.ShownIn("moving"));
    }
}

}  // namespace
