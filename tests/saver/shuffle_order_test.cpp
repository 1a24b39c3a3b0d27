// The shuffled order: each round shows every picture once, the order carries
// on through the file beside control.ini, and pictures that come and go
// between steps join or leave the round without repeats.
#include "shuffle_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "platform/host.h"
#include "temp_dir.h"

namespace {

class ShuffleOrderTest : public ::testing::Test {
protected:
    // The platform's options belong to the whole process, so the old ones are kept for TearDown to
    // put back. Each test gets a fresh fixture with a temporary Windows directory of its own, so
    // no order stored by one test is there for the next.
    void SetUp() override {
        saved_ = platform::Options();
        platform::HostOptions options = saved_;
        options.windowsDir = windows_.path();
        platform::SetOptions(options);
        for (int i = 0; i < 20; ++i) pictures_.push_back("p" + std::to_string(i) + ".jpg");
    }
    void TearDown() override { platform::SetOptions(saved_); }

    // `count` steps from `current`, each the next of the one before.
    std::vector<std::string> Steps(std::size_t count, const char* directory = "/photos") {
        std::vector<std::string> shown;
        for (std::size_t i = 0; i < count; ++i) {
            std::optional<std::string> next = NextInShuffle(directory, false, current_.c_str(), pictures_);
            // An empty result ends the walk early, so the list can be shorter than `count`; tests
            // that need the full number check the size.
            if (!next) break;
            // The picture carries over to the next call of Steps, so two calls in a row walk on
            // through one order.
            current_ = *next;
            shown.push_back(current_);
        }
        return shown;
    }

    testing_support::TempDir windows_;
    platform::HostOptions saved_;
    std::vector<std::string> pictures_;
    // Empty means that no picture has been shown yet.
    std::string current_;
};

TEST_F(ShuffleOrderTest, EveryRoundShowsEveryPictureOnceAndNoneTwiceInARow) {
    const std::set<std::string> all(pictures_.begin(), pictures_.end());
    std::vector<std::string> shown = Steps(5 * 20);
    ASSERT_EQ(100u, shown.size());
    std::vector<std::vector<std::string>> rounds;
    for (int round = 0; round < 5; ++round) {
        // Round 0 takes steps 0 to 19, round 1 steps 20 to 39, and so on. A slice of 20 names that
        // equals the set of 20 pictures can hold no repeat.
        std::vector<std::string> one(shown.begin() + round * 20, shown.begin() + (round + 1) * 20);
        EXPECT_EQ(all, std::set<std::string>(one.begin(), one.end())) << "round " << round;
        rounds.push_back(one);
    }
    // Inside a round the names are already known to differ, so this matters at the seams, such as
    // steps 19 and 20.
    for (std::size_t i = 1; i < shown.size(); ++i) ASSERT_NE(shown[i - 1], shown[i]) << i;
    EXPECT_NE(rounds[0], rounds[1]) << "each round an order of its own";
    EXPECT_NE(rounds[0], pictures_) << "not the folder's order";
}

TEST_F(ShuffleOrderTest, TheShownPictureCountsAsShownInTheFirstRound) {
    current_ = "p7.jpg";
    // With p7.jpg counted as shown, 19 of the 20 pictures are left in the round.
    std::vector<std::string> first = Steps(19);
    EXPECT_EQ(std::count(first.begin(), first.end(), "p7.jpg"), 0);
    EXPECT_EQ(19u, std::set<std::string>(first.begin(), first.end()).size());
}

TEST_F(ShuffleOrderTest, PicturesAddedOrRemovedJoinOrLeaveTheRoundWithoutRepeats) {
    std::vector<std::string> before = Steps(8);
    // Between two steps (two runs of the saver): one shown and one unshown
    // picture go, one comes.
    std::vector<std::string> unshown;
    for (const std::string& name : pictures_)
        if (std::find(before.begin(), before.end(), name) == before.end()) unshown.push_back(name);
    // Eight pictures are shown and twelve unshown, so both indexes exist.
    const std::string goneShown = before[3], goneUnshown = unshown[0];
    std::erase(pictures_, goneShown);
    std::erase(pictures_, goneUnshown);
    pictures_.push_back("new.jpg");
    std::vector<std::string> after = Steps(12);  // 20 - 8 shown - 1 gone + 1 new
    std::vector<std::string> round = before;
    round.insert(round.end(), after.begin(), after.end());
    std::set<std::string> expected(pictures_.begin(), pictures_.end());
    expected.insert(goneShown);  // shown before it went
    // Of 20 pictures two went and one came, which leaves 19; the shown one that went makes 20. The
    // unshown one that went is not expected, so showing it would fail here.
    EXPECT_EQ(expected, std::set<std::string>(round.begin(), round.end()));
    EXPECT_EQ(round.size(), std::set<std::string>(round.begin(), round.end()).size()) << "no repeats";
}

TEST_F(ShuffleOrderTest, AnotherFolderStartsAnOrderOfItsOwn) {
    Steps(5);
    // Without this the last picture of the first folder would be passed as the current one of the
    // second.
    current_.clear();
    std::vector<std::string> other = Steps(20, "/elsewhere");
    EXPECT_EQ(20u, std::set<std::string>(other.begin(), other.end()).size());
    // An empty list gives no picture, even for a folder that has been stepped through before.
    EXPECT_FALSE(NextInShuffle("/photos", false, "", {}));
}

}  // namespace
