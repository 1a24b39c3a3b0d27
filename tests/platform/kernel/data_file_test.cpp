// The program's own data files beside control.ini: read whole up to a cap,
// replaced whole and atomically, never hanging on what is no regular file.
#include "platform/data_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <set>
#include <string>

#include "platform/runtime.h"
#include "profile_fixture.h"

namespace {

using testing_support::ReadFile;
using testing_support::WriteFile;

class DataFileTest : public ProfileTest {
protected:
    std::string Path() const { return dir_.file("order.txt"); }
    mode_t Mode() const {
        struct stat status {};
        stat(Path().c_str(), &status);
        return status.st_mode & 07777;
    }
};

TEST_F(DataFileTest, ABareNameLivesInTheWindowsDirectory) {
    EXPECT_FALSE(platform::ReadDataFile("order.txt", 100).has_value());
    ASSERT_TRUE(platform::ReplaceDataFile("order.txt", std::string("a\nb\0c", 5)));
    EXPECT_EQ(std::string("a\nb\0c", 5), ReadFile(Path()));
    EXPECT_EQ(0600u, Mode());
    EXPECT_EQ(std::string("a\nb\0c", 5), platform::ReadDataFile("order.txt", 5).value_or("<none>"));
    // One byte more than the cap allows is not read.
    EXPECT_FALSE(platform::ReadDataFile("order.txt", 4).has_value());
}

TEST_F(DataFileTest, AReplacementKeepsTheModeAndLeavesNoTemporaryBehind) {
    WriteFile(Path(), "old");
    chmod(Path().c_str(), 0640);
    ASSERT_TRUE(platform::ReplaceDataFile("order.txt", "new"));
    EXPECT_EQ("new", ReadFile(Path()));
    EXPECT_EQ(0640u, Mode());
    // Beside it only the lock its writers share.
    std::set<std::string> listing;
    rtl::find_t entry;
    for (unsigned r = rtl::dos_findfirst((dir_.path() + "/*").c_str(), rtl::A_HIDDEN, &entry); r == 0;
         r = rtl::dos_findnext(&entry))
        listing.insert(entry.name);
    EXPECT_EQ((std::set<std::string>{".order.txt.lock", "order.txt"}), listing);
}

TEST_F(DataFileTest, WhatIsNoRegularFileIsNeitherReadNorReplaced) {
    ASSERT_EQ(0, mkfifo(Path().c_str(), 0600));
    EXPECT_FALSE(platform::ReadDataFile("order.txt", 100).has_value());  // and does not hang
    ASSERT_EQ(0, unlink(Path().c_str()));
    ASSERT_EQ(0, mkdir(Path().c_str(), 0700));
    EXPECT_FALSE(platform::ReadDataFile("order.txt", 100).has_value());
    EXPECT_FALSE(platform::ReplaceDataFile("order.txt", "x"));
    struct stat status {};
    ASSERT_EQ(0, stat(Path().c_str(), &status));
    EXPECT_TRUE(S_ISDIR(status.st_mode));
}

}  // namespace
