// Joining the picture directory and a file name into the paths the engine
// opens, the directory's search pattern, and the names the rotation takes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "image_path.h"

namespace {

// A directory of `length` characters, so that a join ends exactly at a limit.
std::string DirectoryOf(std::size_t length) {
    std::string directory(length, 'd');
    directory.front() = '/';
    return directory;
}

TEST(ImagePathTest, TheWholePathAlwaysAndTheRecordsOnlyWhenItFits) {
    const std::string dir121 = DirectoryOf(121);  // 121 + "/" + "a.jpg" = 127 characters
    const struct {
        std::string directory, name, recordPath;
    } cases[] = {
        {"/home/pictures", "a.jpg", "/home/pictures/a.jpg"},
        {"", "root.jpg", "/root.jpg"},  // a picture in the root directory
        {dir121, "a.jpg", dir121 + "/a.jpg"},
        {dir121, "ab.jpg", ""},  // 128 characters: the record's field is left empty, never cut
        {DirectoryOf(kLongDirectoryBytes - 1), std::string(kLongNameBytes - 1, 'n'), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.directory.substr(0, 20) + " + " + c.name.substr(0, 20));
        static char path[kLongPathBytes];
        std::memset(path, 'x', sizeof path);
        JoinImagePath(c.directory.c_str(), c.name.c_str(), path);
        EXPECT_EQ(c.directory + "/" + c.name, std::string(path));
        char record[sizeof(SaverSettings::imagePath)];
        std::memset(record, 'x', sizeof record);
        CopyIntoRecordPath(path, record);
        EXPECT_EQ(c.recordPath, std::string(record));
    }
}

TEST(ImagePathTest, JpegNamesEndInTheLongOrTheShortExtension) {
    for (const char* name : {"a.jpg", "IMG_20240612_181532.jpg", "b.JPEG", "c.Jpe", "x.y.jpeg"}) {
        EXPECT_TRUE(IsJpegName(name)) << name;
    }
    for (const char* name : {"d.jp", "e.jpg.bak", ".jpg", "f.jpegx", "g.", "jpg", "h.jp2"}) {
        EXPECT_FALSE(IsJpegName(name)) << name;
    }
}

TEST(ImagePathTest, CurrentImageHoldsWhatTheSettingsFileKeepsUnchanged) {
    for (const std::string& name : {std::string(255, 'n'), "sub/dir/" + std::string(kLongNameBytes - 9, 'p'),
                                    std::string("x y;=.jpg"), std::string("\xD1\x84\xD0\xBE.jpg")}) {
        EXPECT_TRUE(HoldsAsCurrentImage(name.c_str())) << name.size();
    }
    for (const std::string& name :
         {std::string(kLongNameBytes, 'p'), std::string(" b.jpg"), std::string("f.jpg "), std::string("c\r.jpg"),
          std::string("d\n.jpg"), std::string("'q.jpg'"), std::string("")}) {
        EXPECT_FALSE(HoldsAsCurrentImage(name.c_str())) << name.size();
    }
}

TEST(ImagePathTest, SearchPatternListsEveryJpegOfTheDirectory) {
    char pattern[kSearchPatternSize];
    ASSERT_TRUE(BuildSearchPattern("/home/pictures", pattern));
    EXPECT_STREQ("/home/pictures/*.jp*", pattern);
    ASSERT_TRUE(BuildSearchPattern("", pattern));
    EXPECT_STREQ("/*.jp*", pattern);
    // The longest directory the extension holds still fits.
    ASSERT_TRUE(BuildSearchPattern(DirectoryOf(kLongDirectoryBytes - 1).c_str(), pattern));
    EXPECT_EQ(kLongDirectoryBytes - 1 + 6, std::strlen(pattern));
}

}  // namespace
