// The choice of the next picture: the directory's order, the wrap to the
// first file, names of every length, names the settings file would change,
// and the name written back.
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

// Checks how the rotation steps from one picture to the next, using real files in a temporary
// directory and a control.ini in another. A test fills the picture directory, sets the current
// name, calls NextImageFile and compares the name it leaves in SaverExtension with the order that
// Listed finds independently. StoreCurrentImage then carries that name to the settings file, where
// StoredCurrentImage reads it back. The settings are globals shared by all tests, so SetUp clears
// them before it selects the directory.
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
        SaverExtension = {};
        UseDirectory(pictures_.path());
    }

    void UseDirectory(const std::string& directory) { SetCurrentDirectory(directory.c_str()); }
    // The file goes into whichever directory was selected last, so UseDirectory has to come before
    // AddFile.
    void AddFile(const std::string& name) { WriteFile(std::string(SaverExtension.currentDirectory) + "/" + name, "x"); }
    void SetCurrent(const std::string& name) { SetCurrentImage(name.c_str()); }
    std::string Current() const { return SaverExtension.currentImage; }

    // The JPEG files the platform's search lists for the directory, in its order.
    std::vector<std::string> Listed() const {
        std::vector<std::string> names;
        // The pattern takes in every name and the extension is tested here, so the expected list
        // does not lean on the search pattern under test.
        std::string pattern = std::string(SaverExtension.currentDirectory) + "/*";
        rtl::find_t entry;
        for (unsigned r = rtl::dos_findfirst(pattern.c_str(), rtl::A_NORMAL, &entry); r == 0;
             r = rtl::dos_findnext(&entry)) {
            std::string name = entry.name;
            // A name without a dot makes rfind return npos, which substr would reject with an
            // exception; the minimum turns it into an empty extension.
            std::string extension = name.substr(std::min(name.rfind('.'), name.size()));
            AnsiLower(extension.data());
            if (extension == ".jpg" || extension == ".jpeg" || extension == ".jpe") names.push_back(name);
        }
        return names;
    }

    std::string StoredCurrentImage() const {
        char value[kLongNameBytes];
        GetPrivateProfileString("ScreenSaver.Quillomere", "Current Image", "<none>", value, sizeof value,
                                "control.ini");
        return value;
    }

    TempDir windows_;
    TempDir pictures_;
};

TEST_F(NextImageFileTest, FollowsTheDirectoryOrderAndWrapsToTheFirst) {
    for (const char* name : {"c.jpg", "a.jpg", "d.jpg", "b.jpg"}) AddFile(name);
    // The order is whatever the platform lists, not the alphabet and not the order of creation, so
    // the test asks for it.
    std::vector<std::string> order = Listed();
    ASSERT_EQ(4u, order.size());
    SetCurrent(order[0]);
    // The count includes order.size() itself: with four files, step 4 expects order[4 % 4], the
    // first file again.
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
    // The result is 1 although the name stays the same: it tells that a picture was found, not
    // that the name changed.
    EXPECT_EQ(1, NextImageFile());
    EXPECT_EQ("only.jpg", Current());
}

TEST_F(NextImageFileTest, ADirectoryWithoutPicturesKeepsTheNameAndIsToldOnce) {
    AddFile("notes.txt");
    SetCurrent("gone.jpg");
    testing::internal::CaptureStderr();
    // Three calls on one folder must give a single message, while the missing folder below gets a
    // message of its own.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(0, NextImageFile());
        EXPECT_EQ("gone.jpg", Current());
    }
    const std::string missing = pictures_.file("missing");
    UseDirectory(missing);
    EXPECT_EQ(0, NextImageFile());
    EXPECT_EQ("gone.jpg", Current());
    EXPECT_EQ("qjtest: no JPEG picture in the folder " + pictures_.path() + "\nqjtest: no JPEG picture in the folder " +
                  missing + "\n",
              testing::internal::GetCapturedStderr());
}

TEST_F(NextImageFileTest, NamesOfEveryLengthAndEachJpegExtensionTakeTheirTurn) {
    // With its extension this name has 251 + 4 = 255 characters, the longest file name common
    // Linux file systems take.
    const std::string longest(251, 'n');
    for (const std::string& name : {std::string("a.jpg"), std::string("IMG_20240612_181532.jpg"), std::string("b.jpeg"),
                                    std::string("abcdefghijklmno.jpg"), std::string("c.JPE"), longest + ".jpg",
                                    std::string("d.png"), std::string("e.jp")})
        AddFile(name);
    std::vector<std::string> expected = Listed();
    // Eight files are added, but .png and .jp are no JPEG extensions, which leaves six.
    ASSERT_EQ(6u, expected.size());
    // Starting at the last file makes the first call wrap, so the names then come in the order of
    // the list.
    SetCurrent(expected.back());
    for (const std::string& name : expected) {
        EXPECT_EQ(1, NextImageFile());
        // The extension keeps the full name, while the record is cut at 19 characters:
        // IMG_20240612_181532.jpg becomes IMG_20240612_181532 there.
        EXPECT_EQ(name, Current());
        // The record's own field holds what fits of it, as it always did.
        EXPECT_EQ(name.substr(0, 19), std::string(SaverSettings.currentImage));
    }
}

TEST_F(NextImageFileTest, PassesOverNamesTheSettingsFileWouldChange) {
    // A blank inside a name and a single unpaired quote come back from the settings file as
    // written.
    const std::set<std::string> held = {"a.jpg", "x y.jpg", "'q.jpg", "b.jpg"};
    // Blanks or control characters at the front and line ends inside a name do not survive the
    // file. The literal with 1A is split because the b after it is a hex digit and would join the
    // escape.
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
    // Makes sure that every held name was really listed; otherwise the rounds below would pass on
    // a shorter list.
    ASSERT_EQ(held.size(), expected.size());
    SetCurrent(expected.back());
    // The second round starts from a name the rotation reached itself, so the skipped names are
    // passed over again after a full turn.
    for (int round = 0; round < 2; ++round) {
        for (const std::string& name : expected) {
            NextImageFile();
            StoreCurrentImage();
            EXPECT_EQ(name, Current());
            EXPECT_EQ(name, StoredCurrentImage());
        }
    }
}

TEST_F(NextImageFileTest, APathLongerThanTheRecordHoldsIsChosenToo) {
    // A directory of 300 characters: more than the record's directory holds.
    std::string directory = pictures_.path() + "/" + std::string(200, 'd');
    ASSERT_EQ(0, mkdir(directory.c_str(), 0700));
    // The slash takes one of the 300 characters. With a temporary path of 20, the directory has
    // 221 so far and 78 letters follow. Two levels are needed because one name of that length
    // would exceed 255, and the temporary path must stay below 98 characters for the sum to work.
    directory += "/" + std::string(300 - directory.size() - 1, 'e');
    ASSERT_EQ(0, mkdir(directory.c_str(), 0700));
    UseDirectory(directory);
    AddFile("abcdefghijklmno.jpg");
    AddFile("short.jpg");
    std::vector<std::string> expected = Listed();
    SetCurrent(expected.back());
    for (const std::string& name : expected) {
        EXPECT_EQ(1, NextImageFile());
        EXPECT_EQ(name, Current());
    }
    // The record keeps the first 239 of the 300 characters, so the choices above must have used
    // the extension's directory.
    EXPECT_EQ(directory.substr(0, 239), std::string(SaverSettings.currentDirectory));
}

TEST_F(NextImageFileTest, StoreWritesTheWholeNameToTheSettingsFile) {
    // No such files exist, as storing only writes the name. The first holds the characters that
    // separate keys and start comments in a settings file; the second has 259 characters, far more
    // than the record's field takes.
    for (const std::string& name : {std::string("x y;=.jpg"), std::string(255, 'l') + ".jpg"}) {
        SetCurrent(name);
        StoreCurrentImage();
        EXPECT_EQ(name, StoredCurrentImage());
    }
}

}  // namespace
