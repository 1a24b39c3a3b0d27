// Joining the picture directory and a file name into the record's path, and
// the directory's search pattern.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "image_path.h"

namespace {

struct JoinCase {
    std::string directory;
    std::string name;
    bool fits;
    std::string path;
};

// A directory of `length` characters, so that a join ends exactly at a limit.
std::string DirectoryOf(std::size_t length) {
    std::string directory(length, 'd');
    directory.front() = '/';
    return directory;
}

TEST(ImagePathTest, JoinsWithTheSeparatorOrRefusesWhatDoesNotFit) {
    const std::string dir121 = DirectoryOf(121);  // 121 + "/" + "a.jpg" = 127 characters
    const JoinCase cases[] = {
        {"/home/pictures", "a.jpg", true, "/home/pictures/a.jpg"},
        {"", "root.jpg", true, "/root.jpg"},  // a picture in the root directory
        {"/p", "with blank;=.jpg", true, "/p/with blank;=.jpg"},
        {dir121, "a.jpg", true, dir121 + "/a.jpg"},
        {dir121, "ab.jpg", false, ""},  // 128 characters: never cut into another file's name
        {DirectoryOf(239), "a.jpg", false, ""},
    };
    for (const JoinCase& c : cases) {
        SCOPED_TRACE(c.directory + " + " + c.name);
        char path[kImagePathSize];
        std::memset(path, 'x', sizeof path);
        EXPECT_EQ(c.fits ? TRUE : FALSE, JoinImagePath(c.directory.c_str(), c.name.c_str(), path));
        EXPECT_EQ(c.path, std::string(path));
        EXPECT_EQ(c.fits, ImageNameFits(c.directory.c_str(), c.name.c_str()));
    }
}

TEST(ImagePathTest, NamesLongerThanTheRecordHoldsDoNotFit) {
    EXPECT_TRUE(ImageNameFits("/p", "abcdefghijklmno.jpg"));    // 19 characters
    EXPECT_FALSE(ImageNameFits("/p", "abcdefghijklmnop.jpg"));  // 20
}

TEST(ImagePathTest, SearchPatternNamesEveryJpegOfTheDirectory) {
    char pattern[kSearchPatternSize];
    ASSERT_TRUE(BuildSearchPattern("/home/pictures", pattern));
    EXPECT_STREQ("/home/pictures/*.jpg", pattern);
    ASSERT_TRUE(BuildSearchPattern("", pattern));
    EXPECT_STREQ("/*.jpg", pattern);
    // The longest directory the record holds still fits.
    ASSERT_TRUE(BuildSearchPattern(DirectoryOf(239).c_str(), pattern));
    EXPECT_EQ(239u + 6u, std::strlen(pattern));
}

}  // namespace
