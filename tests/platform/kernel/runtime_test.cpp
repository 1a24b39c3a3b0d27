/*
 * Checks the runtime's random numbers, time and directory searches. srand fixes the sequence that
 * rand gives, and time follows the host's simulated clock once the options ask for it. The
 * searches run in a temporary directory of files, links and a folder: dos_findfirst starts one,
 * dos_findnext goes on until it returns nonzero, and a null state in the entry marks a search that
 * has ended.
 */
#include "platform/runtime.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/host.h"
#include "temp_dir.h"

namespace {

TEST(RuntimeRandom, SeededSequenceRepeatsAndStaysInRange) {
    rtl::srand(1234);
    std::vector<int> first;
    for (int i = 0; i < 1000; ++i) first.push_back(rtl::rand());
    rtl::srand(1234);
    std::set<int> distinct;
    for (int value : first) {
        int again = rtl::rand();
        EXPECT_EQ(again, value);
        EXPECT_GE(again, 0);
        EXPECT_LE(again, 32767);
        distinct.insert(again);
    }
    // By chance, 1000 draws from 32768 values repeat only about 15 times, so 900 leaves ample
    // room.
    EXPECT_GT(distinct.size(), 900u);  // not stuck in a short cycle
    rtl::srand(1235);
    EXPECT_NE(rtl::rand(), first[0]);
}

TEST(RuntimeTime, FollowsTheSimulatedClock) {
    platform::HostOptions saved = platform::Options();
    platform::HostOptions options = saved;
    options.simulatedClock = true;
    platform::SetOptions(options);
    platform::ResetClock();

    rtl::time_t32 stored = 0;
    rtl::time_t32 start = rtl::time(&stored);
    EXPECT_EQ(stored, start);
    EXPECT_EQ(start, platform::CalendarSeconds());
    // This is 61.5 seconds, yet the time in whole seconds moves by 61: the fraction is dropped,
    // not rounded up.
    platform::AdvanceSimulatedClock(61500);
    rtl::time_t32 later = rtl::time(nullptr);
    EXPECT_EQ(later - start, 61);
    EXPECT_DOUBLE_EQ(rtl::difftime(later, start), 61.0);
    EXPECT_DOUBLE_EQ(rtl::difftime(start, later), -61.0);

    // Options and clock belong to the whole process, so without this later tests would run on
    // simulated time.
    platform::SetOptions(saved);
    platform::ResetClock();
}

}  // namespace

namespace {

using testing_support::TempDir;
using testing_support::WriteFile;

// The multiset leaves the order open, since a directory has no fixed one, but still shows a name
// that is reported twice.
std::multiset<std::string> FindAll(const std::string& pattern, unsigned attributes = rtl::A_NORMAL) {
    std::multiset<std::string> names;
    rtl::find_t entry;
    for (unsigned result = rtl::dos_findfirst(pattern.c_str(), attributes, &entry); result == 0;
         result = rtl::dos_findnext(&entry)) {
        names.insert(entry.name);
    }
    // This holds for a pattern without a match too, where the first call alone has to set the
    // state.
    EXPECT_EQ(entry.state, nullptr);  // a search that ran out has ended
    return names;
}

class DirectorySearch : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"a.jpg", "B.JPG", "c.Jpg", "d.jpeg", "e.jpg.txt", "photo1.jpg", "photo22.jpg",
                                 ".hidden.jpg", "x\xE9.JPG"}) {
            WriteFile(dir_.file(name), "data");
        }
        // The folder, the link to it and the broken link match *.jpg by name but must not be
        // found; the link to a file must be.
        std::filesystem::create_directory(dir_.file("folder.jpg"));
        std::filesystem::create_symlink(dir_.file("folder.jpg"), dir_.file("dirlink.jpg"));
        std::filesystem::create_symlink(dir_.file("a.jpg"), dir_.file("filelink.jpg"));
        std::filesystem::create_symlink(dir_.file("missing"), dir_.file("broken.jpg"));
    }
    TempDir dir_;
};

TEST_F(DirectorySearch, WildcardsMatchOrdinaryFilesCaseBlind) {
    // The expected sets show that ? stands for exactly one character, that *.jpg finds neither
    // .hidden.jpg nor e.jpg.txt, and that letter case is ignored beyond ASCII, as 0xC9 matches
    // 0xE9.
    struct Case {
        const char* pattern;
        std::multiset<std::string> expected;
    } cases[] = {
        {"*.jpg", {"a.jpg", "B.JPG", "c.Jpg", "photo1.jpg", "photo22.jpg", "x\xE9.JPG", "filelink.jpg"}},
        {"photo?.jpg", {"photo1.jpg"}},
        {"PHOTO*", {"photo1.jpg", "photo22.jpg"}},
        {"*.jp?g", {"d.jpeg"}},
        {"X\xC9.jpg", {"x\xE9.JPG"}},
        {"*.txt", {"e.jpg.txt"}},
        {"none*", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(FindAll(dir_.file(c.pattern)), c.expected) << c.pattern;
}

TEST_F(DirectorySearch, ReportsSizeAndFailsOnAMissingDirectory) {
    rtl::find_t entry;
    ASSERT_EQ(rtl::dos_findfirst(dir_.file("a.jpg").c_str(), rtl::A_NORMAL, &entry), 0u);
    EXPECT_STREQ(entry.name, "a.jpg");
    // SetUp writes the four bytes "data" into each file.
    EXPECT_EQ(entry.size, 4u);
    EXPECT_EQ(entry.attrib & rtl::A_SUBDIR, 0u);
    EXPECT_NE(rtl::dos_findnext(&entry), 0u);
    EXPECT_NE(rtl::dos_findnext(&entry), 0u);  // stays ended
    EXPECT_NE(rtl::dos_findfirst(dir_.file("nowhere/*.jpg").c_str(), rtl::A_NORMAL, &entry), 0u);
    EXPECT_EQ(entry.state, nullptr);
}

TEST_F(DirectorySearch, EarlyCloseEndsTheSearch) {
    rtl::find_t entry;
    ASSERT_EQ(rtl::dos_findfirst(dir_.file("*.jpg").c_str(), rtl::A_NORMAL, &entry), 0u);
    // Other *.jpg files are still to come, so it is the close that ends this search and not a lack
    // of matches.
    rtl::dos_findclose(&entry);
    EXPECT_EQ(entry.state, nullptr);
    EXPECT_NE(rtl::dos_findnext(&entry), 0u);
    rtl::dos_findclose(&entry);  // a second close is harmless
}

TEST_F(DirectorySearch, EmptyDirectoryPartIsTheCurrentDirectory) {
    std::filesystem::path saved = std::filesystem::current_path();
    std::filesystem::current_path(dir_.path());
    EXPECT_EQ(FindAll("photo2*"), std::multiset<std::string>{"photo22.jpg"});
    // The current directory is shared by the whole process, so it is put back for later tests.
    std::filesystem::current_path(saved);
}

}  // namespace
