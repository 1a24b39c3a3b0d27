// Whole runs of the saver walking through a directory of pictures: the order,
// the wrap, the retry after a failed file, the names passed over, and the
// name stored in the settings file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "platform/types.h"
#include "saver_run.h"

namespace {

using testing_support::SaverRun;

// One attempt to show a picture: when it began and which file it was.
struct Attempt {
    double time;
    std::string name;
};

// Rotation after elapsed time: the first file at the start, the next one
// `minutes` later, or 10 seconds later when the file cannot be loaded.
std::vector<Attempt> ExpectedAttempts(const std::vector<std::string>& order, std::size_t first,
                                      const std::set<std::string>& broken, int minutes, double until) {
    std::vector<Attempt> attempts;
    double time = 0;
    for (std::size_t i = first; time < until; i = (i + 1) % order.size()) {
        attempts.push_back({time, order[i]});
        time += broken.count(order[i]) ? 10 : 60.0 * minutes;
    }
    return attempts;
}

std::string Expected(const Attempt& attempt, const std::set<std::string>& broken) {
    return broken.count(attempt.name) ? SaverRun::kStatusTextShown : attempt.name;
}

void UseRotation(SaverRun& run, int changeImage, int changeTime) {
    run.Set("IsMultipleFiles", 1);
    run.Set("Change Image", changeImage);
    run.Set("Change Time", changeTime);
}

// Every picture shown a few seconds after its attempt began, the failure
// text for the files that cannot be loaded, and the last attempt's name in
// the settings file.
void ExpectWalk(SaverRun& run, const std::vector<Attempt>& attempts, const std::set<std::string>& broken, double end,
                const std::string& screen = "640x480x24") {
    for (std::size_t i = 0; i < attempts.size(); ++i) run.SnapshotAt(attempts[i].time + 4, "at" + std::to_string(i));
    run.At(end, "key A");
    ASSERT_EQ(0, run.Run("/s", end + 60, screen)) << run.Log();
    for (std::size_t i = 0; i < attempts.size(); ++i)
        EXPECT_EQ(Expected(attempts[i], broken), run.ShownIn("at" + std::to_string(i)))
            << "attempt " << i << " at " << attempts[i].time << " s";
    EXPECT_EQ(attempts.back().name, run.Setting("Current Image"));
}

TEST(ScenarioRotationTest, PicturesFollowTheDirectoryOrderEveryChangeTimeAndWrap) {
    SaverRun run;
    run.AddPicture("a.jpg", 0x00C800);
    run.AddPicture("b.jpg", 0x0000DC);
    run.AddBrokenPicture("c.jpg");
    run.AddPicture("d.jpg", 0xE6E600);
    run.AddPicture("averyveryverylongname.jpg", 0xC800C8);  // longer than the record's name field
    std::vector<std::string> order = run.ListedPictures();
    ASSERT_EQ(5u, order.size());
    const std::set<std::string> broken = {"c.jpg"};
    std::vector<Attempt> attempts = ExpectedAttempts(order, 0, broken, 2, 600);
    run.ShowPicture(order[0]);
    UseRotation(run, 1, 2);
    ExpectWalk(run, attempts, broken, attempts.back().time + 6);
}

TEST(ScenarioRotationTest, TheIntroPlaysAtEveryRotation) {
    SaverRun run;
    run.AddPicture("a.jpg", 0x00C800);
    run.AddPicture("b.jpg", 0x0000DC);
    std::vector<std::string> order = run.ListedPictures();
    std::vector<Attempt> attempts = ExpectedAttempts(order, 0, {}, 1, 200);
    run.ShowPicture(order[0]);
    run.Set("Intro", 1);
    UseRotation(run, 1, 1);
    ExpectWalk(run, attempts, {}, attempts.back().time + 6);
}

TEST(ScenarioRotationTest, ASingleFileReloadsItself) {
    SaverRun run;
    run.AddPicture("only.jpg", 0x00C800);
    std::vector<Attempt> attempts = ExpectedAttempts({"only.jpg"}, 0, {}, 1, 200);
    run.ShowPicture("only.jpg");
    UseRotation(run, 1, 1);
    ExpectWalk(run, attempts, {}, attempts.back().time + 6);
}

TEST(ScenarioRotationTest, AFailedFirstFileIsSkippedTenSecondsAfterItsAttempt) {
    // "Change Time" 12: the clock goes back by 710 seconds, so the next file
    // is tried 10 seconds after the start, then 12 minutes later.
    SaverRun run;
    run.AddBrokenPicture("a.jpg");
    run.AddPicture("b.jpg", 0x0000DC);
    std::vector<std::string> order = run.ListedPictures();
    const std::set<std::string> broken = {"a.jpg"};
    std::size_t first = order[0] == "a.jpg" ? 0 : 1;
    std::vector<Attempt> attempts = ExpectedAttempts(order, first, broken, 12, 800);
    ASSERT_EQ(10, attempts[1].time);
    run.ShowPicture("a.jpg");
    UseRotation(run, 1, 12);
    ExpectWalk(run, attempts, broken, attempts.back().time + 6);
}

TEST(ScenarioRotationTest, ANameOfAnotherCaseOrDirectoryStartsAtTheFirstMatch) {
    for (bool otherCase : {true, false}) {
        SCOPED_TRACE(otherCase ? "another letter case" : "another directory's file");
        SaverRun run;
        run.AddPicture("a.jpg", 0x00C800);
        run.AddPicture("b.jpg", 0x0000DC);
        std::vector<std::string> order = run.ListedPictures();
        // The first file's name in capitals: a case-blind match would go on
        // to the second file.
        std::string stored = otherCase ? order[0] : "elsewhere.jpg";
        for (char& c : stored) c = char(std::toupper(static_cast<unsigned char>(c)));
        // The stored name does not load; 10 seconds later the first match shows.
        run.ShowPicture(stored);
        UseRotation(run, 1, 2);
        run.SnapshotAt(4, "failed");
        run.SnapshotAt(14, "first");
        run.At(20, "key A");
        ASSERT_EQ(0, run.Run("/s", 80, "640x480x24")) << run.Log();
        EXPECT_EQ(SaverRun::kStatusTextShown, run.ShownIn("failed"));
        EXPECT_EQ(order[0], run.ShownIn("first"));
        EXPECT_EQ(order[0], run.Setting("Current Image"));
    }
}

TEST(ScenarioRotationTest, EachInstanceKeepsThePictureAndStoresTheNextOneAtTheClose) {
    for (std::size_t start = 0; start < 3; ++start) {
        SCOPED_TRACE(start);
        SaverRun run;
        run.AddPicture("a.jpg", 0x00C800);
        run.AddPicture("b.jpg", 0x0000DC);
        run.AddPicture("c.jpg", 0xE6E600);
        std::vector<std::string> order = run.ListedPictures();
        run.ShowPicture(order[start]);
        UseRotation(run, 2, 1);
        for (int time : {30, 150, 250}) run.SnapshotAt(time, "at" + std::to_string(time));
        run.At(260, "key A");
        ASSERT_EQ(0, run.Run("/s", 300, "640x480x24")) << run.Log();
        for (int time : {30, 150, 250}) EXPECT_EQ(order[start], run.ShownIn("at" + std::to_string(time))) << time;
        EXPECT_EQ(order[(start + 1) % order.size()], run.Setting("Current Image")) << "the next file, stored once";
    }
}

TEST(ScenarioRotationTest, OddEntriesOfTheDirectory) {
    SaverRun run;
    run.AddPicture("a.jpg", 0x00C800);
    run.AddPicture("B.JPG", 0x0000DC);        // another letter case of the extension
    run.AddPicture("x y;=.jpg", 0xE6E600);    // blanks and the profile's own signs
    run.AddPicture(".hidden.jpg", 0xC800C8);  // never listed
    run.AddBrokenPicture("unreadable.jpg");
    ASSERT_EQ(0, mkdir(run.PicturePath("sub.jpg").c_str(), 0700));  // a directory named like a picture
    std::vector<std::string> order = run.ListedPictures();
    EXPECT_EQ((std::set<std::string>{"a.jpg", "B.JPG", "x y;=.jpg", "unreadable.jpg"}),
              std::set<std::string>(order.begin(), order.end()));
    const std::set<std::string> broken = {"unreadable.jpg"};
    std::vector<Attempt> attempts = ExpectedAttempts(order, 0, broken, 1, 400);
    run.ShowPicture(order[0]);
    UseRotation(run, 1, 1);
    ExpectWalk(run, attempts, broken, attempts.back().time + 6);
}

TEST(ScenarioRotationTest, NamesTheSettingsFileWouldChangeArePassedOverRunAfterRun) {
    SaverRun run;
    run.AddPicture("a.jpg", 0x00C800);
    run.AddPicture(" b.jpg", 0x0000DC);   // read back as "b.jpg"
    run.AddPicture("c\r.jpg", 0xE6E600);  // a line break cannot be written
    run.AddPicture("d\n.jpg", 0xC800C8);
    run.AddPicture("e.jpg", 0x00DCDC);
    run.AddPicture("f.jpg ", 0x808000);  // never listed: it does not end in ".jpg"
    std::vector<std::string> order = run.ListedPictures();
    ASSERT_EQ((std::set<std::string>{"a.jpg", "e.jpg"}), std::set<std::string>(order.begin(), order.end()));
    run.ShowPicture(order[0]);
    UseRotation(run, 2, 1);
    run.SnapshotAt(3, "shown");
    run.At(5, "key A");
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE("run " + std::to_string(i + 1));
        ASSERT_EQ(0, run.Run("/s", 60)) << run.Log();
        EXPECT_EQ(order[i % 2], run.ShownIn("shown"));
        const std::string next = order[(i + 1) % 2];
        EXPECT_EQ(next, run.Setting("Current Image"));
        EXPECT_NE(run.ControlIni().find("\nCurrent Image=" + next + "\n"), std::string::npos) << run.ControlIni();
    }
}

TEST(ScenarioRotationTest, ADirectoryOfBrokenFilesIsTriedEveryTenSecondsAndStillEndsOnAKey) {
    SaverRun run;
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg"}) run.AddBrokenPicture(name);
    std::vector<std::string> order = run.ListedPictures();
    const std::set<std::string> broken(order.begin(), order.end());
    std::vector<Attempt> attempts = ExpectedAttempts(order, 0, broken, 12, 65);
    ASSERT_EQ(7u, attempts.size());
    run.ShowPicture(order[0]);
    UseRotation(run, 1, 12);
    ExpectWalk(run, attempts, broken, 65);
}

TEST(ScenarioRotationTest, RealPhotoFolderNamesOfEveryLengthShowInTurnAndAreStoredWhole) {
    SaverRun run;
    run.AddPicture("IMG_20240612_181532.jpg", 0x00C800);  // as a phone names them
    run.AddPicture(std::string(96, 'h') + ".jpg", 0x0000DC);
    run.AddPicture(std::string(251, 'm') + ".jpg", 0xE6E600);
    run.AddPicture("\xD0\xA4\xD0\xBE\xD1\x82\xD0\xBE \xC3\xA9t\xC3\xA9 \xE6\xB5\xB7.jpg", 0xC800C8);
    run.AddPicture("abcdefghijklmno.jpg", 0x00DCDC);  // 19 characters, all the record's field holds
    run.AddPicture("b.jpeg", 0x808000);
    run.AddPicture("c.JPE", 0x800080);
    run.AddPicture("d.png", 0xFFFFFF);  // no JPEG name
    std::vector<std::string> order = run.ListedPictures();
    ASSERT_EQ(7u, order.size());
    std::vector<Attempt> attempts = ExpectedAttempts(order, 0, {}, 1, 60.0 * 8);
    run.ShowPicture(order[0]);
    UseRotation(run, 1, 1);
    ExpectWalk(run, attempts, {}, attempts.back().time + 6);
}

// The red box of the status text in a snapshot: left, top, right, bottom.
RECT StatusBox(const testing_support::Picture& screen) {
    RECT box{INT16(screen.width), INT16(screen.height), 0, 0};
    for (int y = 0; y < screen.height; ++y) {
        for (int x = 0; x < screen.width; ++x) {
            if (!testing_support::ColourNear(screen.at(x, y), 0xFF0000, 8)) continue;
            box = {std::min<INT16>(box.left, INT16(x)), std::min<INT16>(box.top, INT16(y)),
                   std::max<INT16>(box.right, INT16(x + 1)), std::max<INT16>(box.bottom, INT16(y + 1))};
        }
    }
    return box;
}

TEST(ScenarioRotationTest, APathOf300BytesLoadsAndALongNameThatFailsIsToldInsideTheScreen) {
    SaverRun run;
    // Folders of 150 and 120 characters below the pictures' own folder.
    std::string folder = std::string(150, 'f') + "/" + std::string(120, 'g');
    ASSERT_EQ(0, mkdir(run.PicturePath(folder.substr(0, 150)).c_str(), 0700));
    ASSERT_EQ(0, mkdir(run.PicturePath(folder).c_str(), 0700));
    const std::string directory = run.PicturePath(folder);
    const std::string shown = folder + "/a.jpg";
    const std::string failing = folder + "/" + std::string(240, 'z') + ".jpg";
    run.AddPicture(shown, 0x00C800);
    run.AddBrokenPicture(failing);
    ASSERT_GE(directory.size() + 6, 300u);
    run.Set("Current Directory", directory);
    run.Set("Current Image", "a.jpg");
    UseRotation(run, 1, 1);
    run.SnapshotAt(4, "shown");
    run.SnapshotAt(64, "failed");
    run.At(66, "key A");
    ASSERT_EQ(0, run.Run("/s", 120)) << run.Log();
    EXPECT_EQ(shown, run.ShownIn("shown"));
    testing_support::Picture failed;
    ASSERT_TRUE(run.Snapshot("failed", &failed));
    RECT box = StatusBox(failed);
    EXPECT_GT(box.left, 0);
    EXPECT_LT(box.right, failed.width);
    EXPECT_GT(box.right - box.left, failed.width / 2);
    EXPECT_EQ(failing.substr(folder.size() + 1), run.Setting("Current Image"));
    EXPECT_EQ(directory, run.Setting("Current Directory"));
}

}  // namespace
