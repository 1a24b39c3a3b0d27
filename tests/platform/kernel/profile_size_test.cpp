// Large settings files: refused above the size cap, and below it parsed once
// while the file stays the same.
#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "kernel/profile_cache.h"
#include "kernel/profile_document.h"
#include "kernel/profile_file.h"
#include "platform/profile.h"
#include "profile_fixture.h"

namespace {

using platform::kProfileSizeCap;

constexpr char kHead[] = "[S]\nk=1\n";

// File times are taken from the real clock: a parse is reused only once the
// file is older than a tick of it.
void LetTheFileAge() { std::this_thread::sleep_for(std::chrono::milliseconds(25)); }

std::size_t Occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

TEST_F(ProfileTest, FilesAboveTheCapReadAsDefaultsAndAreLeftAsTheyAre) {
    struct Large {
        const char* name;
        std::uint64_t size;
        bool sparse;  // made by truncate: its size is all that counts
    } cases[] = {
        {"one byte over the cap", kProfileSizeCap + 1, false},
        {"10 MB of empty lines", 10000000, false},
        {"100 MB", 100000000, true},
    };
    for (const Large& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.sparse) {
            WriteIni(kHead);
            ASSERT_EQ(truncate(IniPath().c_str(), off_t(c.size)), 0);
        } else {
            WriteIni(kHead + std::string(c.size - sizeof kHead + 1, '\n'));
        }
        testing::internal::CaptureStderr();
        for (int i = 0; i < 14; ++i) EXPECT_EQ(GetPrivateProfileInt("S", "k", 7, "control.ini"), 7u);
        EXPECT_FALSE(WritePrivateProfileString("S", "k", "2", "control.ini"));
        std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(Occurrences(said, IniPath() + ": " + std::to_string(c.size) + " bytes"), 2u) << said;
        EXPECT_EQ(Occurrences(said, "not read"), 1u) << said;
        EXPECT_EQ(std::filesystem::file_size(IniPath()), c.size);
        std::string start(sizeof kHead - 1, '\0');
        std::FILE* file = std::fopen(IniPath().c_str(), "rb");
        ASSERT_EQ(std::fread(start.data(), 1, start.size(), file), start.size());
        std::fclose(file);
        EXPECT_EQ(start, kHead);
    }
}

TEST_F(ProfileTest, AFileAtTheCapIsReadAndMayNotGrowPastIt) {
    const std::string atCap = kHead + std::string(kProfileSizeCap - (sizeof kHead - 1), ';');
    WriteIni(atCap);
    EXPECT_EQ(GetPrivateProfileInt("S", "k", 7, "control.ini"), 1u);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(WritePrivateProfileString("S", "k", "22", "control.ini"));
    EXPECT_FALSE(WritePrivateProfileString("S", "k", std::string(kProfileSizeCap + 1, 'x').c_str(), "control.ini"));
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Occurrences(said, "the write is refused"), 1u) << said;
    EXPECT_EQ(ReadIni(), atCap);
    ASSERT_TRUE(WritePrivateProfileString("S", "k", "3", "control.ini"));  // the same size
    EXPECT_EQ(GetPrivateProfileInt("S", "k", 7, "control.ini"), 3u);
}

TEST_F(ProfileTest, AnUnchangedFileIsParsedOnceAndAnyChangeIsSeen) {
    WriteIni("[S]\nk=1\n");
    LetTheFileAge();
    std::uint64_t before = platform::ProfileParseCount();
    for (int i = 0; i < 14; ++i) EXPECT_EQ(GetPrivateProfileInt("S", "k", 7, "control.ini"), 1u);
    EXPECT_EQ(platform::ProfileParseCount() - before, 1u);

    WriteIni("[S]\nk=2\n");  // in place, the same size
    EXPECT_EQ(GetPrivateProfileInt("S", "k", 7, "control.ini"), 2u);
    LetTheFileAge();
    testing_support::WriteFile(dir_.file("new.ini"), "[S]\nk=3\n");
    std::filesystem::rename(dir_.file("new.ini"), IniPath());  // another file, the same size
    EXPECT_EQ(GetPrivateProfileInt("S", "k", 7, "control.ini"), 3u);
    ASSERT_TRUE(WritePrivateProfileString("S", "k", "4", "control.ini"));
    EXPECT_EQ(GetPrivateProfileInt("S", "k", 7, "control.ini"), 4u);
    std::filesystem::remove(IniPath());
    EXPECT_EQ(GetPrivateProfileInt("S", "k", 7, "control.ini"), 7u);
}

// Bytes allocated, large blocks (mapped on their own) included.
std::size_t HeapInUse() {
    struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// The most lines a file of its size can hold, each a key: the parse stays a
// few times the text's size.
TEST_F(ProfileTest, AParseTakesAFewTimesTheTextsSize) {
    std::string text;
    while (text.size() + 2 <= kProfileSizeCap) text += "=\r";
    std::size_t size = text.size();
    std::size_t before = HeapInUse();
    auto document = std::make_unique<platform::ProfileDocument>(std::move(text));
    std::size_t used = HeapInUse() - before;
    if (used == 0) GTEST_SKIP() << "this allocator does not report its use";
    EXPECT_LE(used, 8 * size);
    EXPECT_EQ(document->Keys("").size(), 0u);  // no section header: the keys belong to none
}

}  // namespace
