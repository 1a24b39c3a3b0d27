// The walk through a picture folder and its subfolders: name order, a
// folder's pictures before its subfolders, hidden entries and links left
// out, loops and links out of the tree never followed, and the wrap.
#include "folder_tree.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "temp_dir.h"

namespace {

using testing_support::TempDir;
using testing_support::WriteFile;

// Each test gets a real tree on disk: "root" holds the pictures, and its sibling "outside" holds a
// picture that can be reached from the tree by links alone.
class FolderTreeTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = top_.file("root");
        // The empty name creates the root itself, and parents stand before their children because
        // mkdir makes one level at a time. The last entry is a folder with a picture's ending,
        // which must not count as a picture.
        for (const char* folder : {"", "/sub1", "/sub1/deeper", "/sub2", "/sub3", "/.hidden", "/sub1/deeper/x.jpg"})
            ASSERT_EQ(0, mkdir((root_ + folder).c_str(), 0700)) << folder;
        for (const char* file : {"/b.jpg", "/a.jpg", "/notes.txt", "/.h.jpg", "/sub1/c.jpg", "/sub1/deeper/d.jpg",
                                 "/sub3/e.JPEG", "/.hidden/h.jpg", "/sub1/Z.jpe"})
            WriteFile(root_ + file, "x");
        ASSERT_EQ(0, mkdir(top_.file("outside").c_str(), 0700));
        WriteFile(top_.file("outside/o.jpg"), "x");
        ASSERT_EQ(0, symlink(root_.c_str(), (root_ + "/sub2/loop").c_str()));
        ASSERT_EQ(0, symlink(top_.file("outside").c_str(), (root_ + "/away").c_str()));
        ASSERT_EQ(0, symlink(top_.file("outside/o.jpg").c_str(), (root_ + "/link.jpg").c_str()));
    }

    TempDir top_;
    std::string root_;
};

// Paths are relative to the root. Names sort by byte value, so "Z.jpe" comes before "c.jpg", and
// endings match in either case.
const std::vector<std::string> kWalk = {"a.jpg",      "b.jpg", "sub1/Z.jpe", "sub1/c.jpg", "sub1/deeper/d.jpg",
                                        "sub3/e.JPEG"};

TEST_F(FolderTreeTest, EveryPictureInsideOnceInWalkOrder) {
    EXPECT_EQ(kWalk, PicturesInTree(root_.c_str()));
    // The modulo checks the wrap: after index 5, "sub3/e.JPEG", the expected index is 6 % 6 = 0,
    // "a.jpg".
    for (std::size_t i = 0; i < kWalk.size(); ++i) {
        std::optional<std::string> next = PathAfterInTree(root_.c_str(), kWalk[i].c_str());
        EXPECT_EQ(kWalk[(i + 1) % kWalk.size()], next.value_or("<none>")) << "after " << kWalk[i];
    }
}

TEST_F(FolderTreeTest, WhatIsNoPictureOfTheTreeStartsAtTheFirst) {
    // Some of these paths do open a real file, such as "sub1//c.jpg" or "sub2/loop/a.jpg". They
    // still start over, because the walk never yields that spelling.
    for (const char* current : {"", "gone.jpg", "sub1/gone.jpg", "../outside/o.jpg", "away/o.jpg", "link.jpg",
                                ".hidden/h.jpg", "sub2/loop/a.jpg", "sub1//c.jpg", "notes.txt", "sub1/deeper/x.jpg"}) {
        EXPECT_EQ("a.jpg", PathAfterInTree(root_.c_str(), current).value_or("<none>")) << current;
    }
}

TEST_F(FolderTreeTest, ATreeWithoutPicturesHasNone) {
    const std::string empty = top_.file("empty");
    ASSERT_EQ(0, mkdir(empty.c_str(), 0700));
    ASSERT_EQ(0, mkdir((empty + "/a").c_str(), 0700));
    // With nothing to wrap to, the answer is empty instead of the path passed in.
    EXPECT_FALSE(PathAfterInTree(empty.c_str(), "x.jpg"));
    EXPECT_TRUE(PicturesInTree(empty.c_str()).empty());
    EXPECT_FALSE(PathAfterInTree(top_.file("missing").c_str(), "x.jpg"));
}

}  // namespace
