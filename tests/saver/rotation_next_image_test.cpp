// The choice of the next picture: the directory's order, the wrap to the
// first file, names that do not fit the record, and the name written back.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <set>
#include <string>
#include <vector>

#include "image_path.h"
#include "platform/host.h"
#include "platform/profile.h"
#include "platform/runtime.h"
#include "platform/system.h"
#include "rotation.h"
#include "settings.h"
#include "string_buffers.h"
#include "temp_dir.h"

namespace {

using testing_support::TempDir;
using testing_support::WriteFile;

class NextImageFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::HostOptions options;
        options.simulatedClock = true;
        options.windowsDir = windows_.path();
        platform::SetOptions(options);
        lstrcpy(SettingsSection, "ScreenSaver.Quillomere");
        lstrcpy(SettingsFile, "control.ini");
        SaverSettings = {};
        UseDirectory(pictures_.path());
    }

    void UseDirectory(const std::string& directory) { lstrcpy(SaverSettings.currentDirectory, directory.c_str()); }
    void AddFile(const std::string& name) { WriteFile(std::string(SaverSettings.currentDirectory) + "/" + name, "x"); }
    void SetCurrent(const std::string& name) { lstrcpy(SaverSettings.currentImage, name.c_str()); }
    std::string Current() const { return SaverSettings.currentImage; }

    // The names the platform's search lists for the directory, in its order.
    std::vector<std::string> Listed() const {
        std::vector<std::string> names;
        std::string pattern = std::string(SaverSettings.currentDirectory) + "/*.jpg";
        rtl::find_t entry;
        for (unsigned r = rtl::dos_findfirst(pattern.c_str(), rtl::A_NORMAL, &entry); r == 0;
             r = rtl::dos_findnext(&entry))
            names.emplace_back(entry.name);
        return names;
    }

    std::string StoredCurrentImage() const {
        char value[64];
        GetPrivateProfileString("ScreenSaver.Quillomere", "Current Image", "<none>", value, sizeof value,
                                "control.ini");
        return value;
    }

    TempDir windows_;
    TempDir pictures_;
};

TEST_F(NextImageFileTest, FollowsTheDirectoryOrderAndWrapsToTheFirst) {
    for (const char* name : {"c.jpg", "a.jpg", "d.jpg", "b.jpg"}) AddFile(name);
    std::vector<std::string> order = Listed();
    ASSERT_EQ(4u, order.size());
    SetCurrent(order[0]);
    for (std::size_t i = 1; i <= order.size(); ++i) {
        EXPECT_EQ(1, NextImageFile());
        EXPECT_EQ(order[i % order.size()], Current()) << "step " << i;
    }
}

TEST_F(NextImageFileTest, AnUnknownNameStartsAtTheFirstMatch) {
    for (const char* name : {"a.jpg", "b.jpg"}) AddFile(name);
    const std::string first = Listed().front();
    // The first file's name in another letter case (a case-blind match would
    // choose the second file), another directory's file, and no name at all.
    std::string otherCase = first;
    AnsiUpper(otherCase.data());
    for (const std::string& current : {otherCase, std::string("z.jpg"), std::string()}) {
        SCOPED_TRACE(current);
        SetCurrent(current);
        EXPECT_EQ(1, NextImageFile());
        EXPECT_EQ(first, Current());
    }
}

TEST_F(NextImageFileTest, ASingleFileFollowsItself) {
    AddFile("only.jpg");
    SetCurrent("only.jpg");
    EXPECT_EQ(1, NextImageFile());
    EXPECT_EQ("only.jpg", Current());
}

TEST_F(NextImageFileTest, ADirectoryWithoutPicturesKeepsTheName) {
    AddFile("notes.txt");
    SetCurrent("gone.jpg");
    EXPECT_EQ(0, NextImageFile());
    EXPECT_EQ("gone.jpg", Current());
    UseDirectory(pictures_.file("missing"));
    EXPECT_EQ(0, NextImageFile());
    EXPECT_EQ("gone.jpg", Current());
}

TEST_F(NextImageFileTest, PassesOverNamesLongerThanTheRecordHolds) {
    for (const char* name : {"a.jpg", "abcdefghijklmnop.jpg", "b.jpg", "abcdefghijklmno.jpg"}) AddFile(name);
    std::vector<std::string> expected;
    for (const std::string& name : Listed())
        if (name.size() <= 19) expected.push_back(name);
    ASSERT_EQ(3u, expected.size());
    SetCurrent(expected.back());
    for (const std::string& name : expected) {
        NextImageFile();
        EXPECT_EQ(name, Current());
    }
}

TEST_F(NextImageFileTest, PassesOverNamesTheSettingsFileWouldChange) {
    const std::set<std::string> held = {"a.jpg", "x y.jpg", "'q.jpg", "b.jpg"};
    const std::set<std::string> changed = {" b.jpg",
                                           "\tb.jpg",
                                           "\x1A"
                                           "b.jpg",
                                           "c\r.jpg",
                                           "d\n.jpg",
                                           "e\r\n.jpg"};
    for (const std::set<std::string>* names : {&held, &changed})
        for (const std::string& name : *names) AddFile(name);
    std::vector<std::string> expected;
    for (const std::string& name : Listed())
        if (held.count(name)) expected.push_back(name);
    ASSERT_EQ(held.size(), expected.size());
    SetCurrent(expected.back());
    for (int round = 0; round < 2; ++round) {
        for (const std::string& name : expected) {
            NextImageFile();
            StoreCurrentImage();
            EXPECT_EQ(name, Current());
            EXPECT_EQ(name, StoredCurrentImage());
        }
    }
}

TEST_F(NextImageFileTest, PassesOverNamesWhoseFullPathDoesNotFit) {
    // A directory of 110 characters: "abcdefghijklmno.jpg" would make a path of
    // 130, "short.jpg" one of 120.
    std::string directory = pictures_.path() + "/";
    directory += std::string(110 - directory.size(), 'd');
    ASSERT_EQ(0, mkdir(directory.c_str(), 0700));
    UseDirectory(directory);
    AddFile("abcdefghijklmno.jpg");
    AddFile("short.jpg");
    for (int i = 0; i < 3; ++i) {
        NextImageFile();
        EXPECT_EQ("short.jpg", Current());
    }
}

TEST_F(NextImageFileTest, StoreWritesTheNameToTheSettingsFile) {
    SetCurrent("x y;=.jpg");
    StoreCurrentImage();
    EXPECT_EQ("x y;=.jpg", StoredCurrentImage());
}

}  // namespace
