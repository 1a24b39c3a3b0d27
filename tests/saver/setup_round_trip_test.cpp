// The round trip a user makes: setup picks a photograph, changes the motion,
// the pause, the step and the password, OK; then the saver shows that
// photograph moving as set, and its prompt wants that password.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "picture.h"
#include "platform/dialog.h"
#include "res/resource_ids.h"
#include "setup_run.h"

namespace {

using namespace saver_testing;

// A photograph from a Debian package of desktop backgrounds (2560 x 1600).
constexpr char kPhotograph[] = "/usr/share/backgrounds/mate/nature/Garden.jpg";
constexpr int kStep = 10;

struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool empty() const { return right <= left; }
};

// Where the photograph shows: the rows and columns holding more than a few
// pixels that are neither black nor the banner's white.
Box PhotographIn(const testing_support::Picture& shot) {
    std::vector<int> columns(std::size_t(shot.width), 0), rows(std::size_t(shot.height), 0);
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            std::uint32_t p = shot.at(x, y) & 0xFFFFFF;
            if (p == 0 || p == 0xFFFFFF) continue;
            ++columns[std::size_t(x)];
            ++rows[std::size_t(y)];
        }
    }
    constexpr int kFew = 8;
    Box box{shot.width, shot.height, 0, 0};
    for (int x = 0; x < shot.width; ++x) {
        if (columns[std::size_t(x)] > kFew) box.left = std::min(box.left, x), box.right = x + 1;
    }
    for (int y = 0; y < shot.height; ++y) {
        if (rows[std::size_t(y)] > kFew) box.top = std::min(box.top, y), box.bottom = y + 1;
    }
    return box;
}

TEST_F(SetupProgramTest, WhatSetupStoresIsWhatTheSaverDoes) {
    if (!std::filesystem::exists(kPhotograph)) GTEST_SKIP() << kPhotograph << " is not installed";
    Script()
        .Click(Dialog::Setup, IDC_CHOOSE_IMAGE)
        .Type(kPhotograph)
        .Keys("RETURN")
        .Click(Dialog::Setup, IDC_PARADE)
        .Click(Dialog::Setup, IDC_ADDITIONAL_PARAMETERS)
        .Replace(Dialog::Parameters, IDC_PAUSE_TIME, "200")
        .Replace(Dialog::Parameters, IDC_STEP, std::to_string(kStep))
        .Keys("RETURN")
        .Click(Dialog::Setup, IDC_PASSWORD_ENABLED)
        .Click(Dialog::Setup, IDC_SET_PASSWORD)
        .Type("lakeside")
        .Keys("TAB")
        .Type("lakeside")
        .Keys("RETURN")
        .Click(Dialog::Setup, IDOK);
    RunSetup();
    ASSERT_EQ("Garden.jpg", run_.Setting("Current Image"));
    ASSERT_EQ("4", run_.Setting("Move Type"));
    ASSERT_EQ("1", run_.Setting("PWProtected"));
    ASSERT_TRUE(run_.StoredPassword().has_value() && !run_.StoredPassword()->empty()) << run_.ControlIni();

    // The saver: four snapshots a quarter of a second apart, then a wrong
    // password (refused, the saver goes on) and the right one.
    run_.NewScript();
    std::vector<std::string> shots = {"a", "b", "c", "d"};
    double at = 4;
    for (const std::string& name : shots) {
        run_.SnapshotAt(at, name);
        at += 0.25;
    }
    run_.AtEach({"key SPACE", "type seaside", "key RETURN", "key RETURN", "snapshot still running", "key SPACE",
                 "type lakeside", "key RETURN"},
                6);
    EXPECT_EQ(0, run_.Run("/s", 30)) << "the right password ends the saver\n" << run_.Log();

    std::vector<Box> boxes;
    for (const std::string& name : shots) {
        testing_support::Picture shot;
        ASSERT_TRUE(run_.Snapshot(name, &shot)) << name;
        boxes.push_back(PhotographIn(shot));
        ASSERT_FALSE(boxes.back().empty()) << "no photograph in snapshot " << name;
        // The photograph fits the default box, two thirds of the screen.
        EXPECT_LE(boxes.back().right - boxes.back().left, 426 + kStep * 2) << name;
    }
    // Parade moves the picture to the right by whole steps, and starts a new
    // row at the left edge when it leaves the screen: at most one of the three
    // quarter seconds wraps.
    int rightwards = 0;
    for (std::size_t i = 1; i < boxes.size(); ++i) {
        int moved = boxes[i].left - boxes[i - 1].left;
        if (moved < 0) continue;
        EXPECT_EQ(0, moved % kStep) << "between snapshots " << i - 1 << " and " << i;
        EXPECT_EQ(boxes[i - 1].top, boxes[i].top) << "between snapshots " << i - 1 << " and " << i;
        if (moved > 0) ++rightwards;
    }
    EXPECT_GE(rightwards, 2);
    testing_support::Picture still;
    ASSERT_TRUE(run_.Snapshot("still running", &still));
    EXPECT_FALSE(PhotographIn(still).empty()) << "a wrong password leaves the saver running";
}

}  // namespace
