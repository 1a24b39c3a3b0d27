/*
 * Checks how settings are read from control.ini, from ordinary lines to files of raw bytes. Most
 * tests walk a table: each row's bytes replace the whole file through the fixture, and the value
 * read back is compared with the row's expectation. Rows follow one another without a pause, so a
 * rewritten file has to be seen at once. String reads mostly go through ReadString, which also
 * checks the returned length and the buffer's bound. The garbage test writes as well, to show that
 * a strange file keeps its bytes.
 */
#include <sys/stat.h>

#include <cstring>
#include <string>

#include "platform/profile.h"
#include "profile_fixture.h"

namespace {

using namespace std::string_literals;

constexpr char kPoison = '\x7F';

// Reads from control.ini and checks the call's side conditions on the way. The capacity must lie
// between 1 and 299: the byte just past it is inspected inside the 300-byte buffer, and with 0
// nothing would end the string for strlen.
std::string ReadString(const char* section, const char* key, const char* fallback, INT16 capacity = 256) {
    char buffer[300];
    // With every byte poisoned, a missing terminator or a write one byte too far becomes visible.
    std::memset(buffer, kPoison, sizeof buffer);
    INT16 length = GetPrivateProfileString(section, key, fallback, buffer, capacity, "control.ini");
    EXPECT_EQ(length, INT16(std::strlen(buffer)));
    EXPECT_EQ(buffer[capacity], kPoison) << "wrote past the capacity";
    return buffer;
}

struct StringCase {
    const char* name;
    std::string file;
    const char* section;
    const char* key;
    const char* expected;  // with the default "dflt"
};

// Some rows turn on what is not a header: "[T" without a bracket starts no section, so the k=v
// below it still belongs to S. In the duplicate section row j stands only under the second [s],
// which is not consulted, hence the default. The NUL row needs the s suffix, as a plain literal
// would end the file's text at "ab".
const StringCase kStringCases[] = {
    {"plain", "[S]\r\nk=v\r\n", "S", "k", "v"},
    {"missing section", "[S]\r\nk=v\r\n", "T", "k", "dflt"},
    {"missing key", "[S]\r\nk=v\r\n", "S", "j", "dflt"},
    {"empty value is not the default", "[S]\r\nk=\r\n", "S", "k", ""},
    {"section case-blind", "[ScreenSaver.Quillomere]\nk=v\n", "SCREENSAVER.quillomere", "k", "v"},
    {"key case-blind", "[S]\nMove Type=3\n", "S", "MOVE TYPE", "3"},
    {"accented names case-blind", "[\xC9t\xE9]\n\xE0=1\n", "\xE9T\xC9", "\xC0", "1"},
    {"blanks trimmed", "  [  S  ]  \r\n \t k \t=  v w \t\r\n", "S", "k", "v w"},
    {"ctrl-z is a blank", "[S]\r\nk=v\x1A\r\n", "S", "k", "v"},
    {"comment line", "[S]\n;k=comment\nk=real\n", "S", "k", "real"},
    {"indented comment", "[S]\n  ;k=comment\n", "S", "k", "dflt"},
    {"double quotes lose one pair", "[S]\nk=\"\"a b\"\"\n", "S", "k", "\"a b\""},
    {"single quotes lose one pair", "[S]\nk='x'\n", "S", "k", "x"},
    {"unmatched quotes stay", "[S]\nk=\"x'\n", "S", "k", "\"x'"},
    {"lone quote stays", "[S]\nk=\"\n", "S", "k", "\""},
    {"first duplicate key wins", "[S]\nk=1\nk=2\n", "S", "k", "1"},
    {"first duplicate section wins", "[S]\nk=1\n[s]\nk=2\nj=3\n", "S", "j", "dflt"},
    {"header runs to the last bracket", "[a]b]junk\nk=v\n", "a]b", "k", "v"},
    {"no bracket, no header", "[S\nk=v\n", "S", "k", "dflt"},
    {"entry under broken header belongs to previous", "[S]\n[T\nk=v\n", "S", "k", "v"},
    {"value keeps later equals signs", "[S]\nk=a=b\n", "S", "k", "a=b"},
    {"key before any section", "k=v\n[S]\n", "S", "k", "dflt"},
    {"no final newline", "[S]\nk=v", "S", "k", "v"},
    {"line without equals is no key", "[S]\nk\n", "S", "k", "dflt"},
    {"value stops at a NUL byte", "[S]\nk=ab\0cd\n"s, "S", "k", "ab"},
};

TEST_F(ProfileTest, StringReadCases) {
    for (const StringCase& c : kStringCases) {
        WriteIni(c.file);
        EXPECT_EQ(ReadString(c.section, c.key, "dflt"), c.expected) << c.name;
    }
}

TEST_F(ProfileTest, MissingFileGivesDefaults) {
    EXPECT_EQ(ReadString("S", "k", "dflt"), "dflt");
    // A null default counts as an empty one.
    EXPECT_EQ(ReadString("S", "k", nullptr), "");
    EXPECT_EQ(GetPrivateProfileInt("S", "k", 12, "control.ini"), 12u);
    // The result is 16 bits wide, so -1 comes back as 65535.
    EXPECT_EQ(GetPrivateProfileInt("S", "k", -1, "control.ini"), 65535u);
}

TEST_F(ProfileTest, ValueAndDefaultAreCutToCapacityLessOne) {
    WriteIni("[S]\nCurrent Image=abcdefghijklmnopqrstuvwxy\n");
    // The stored value has 25 letters; a capacity of 20 leaves room for 19, up to "s", and the
    // terminator.
    EXPECT_EQ(ReadString("S", "Current Image", "", 20), "abcdefghijklmnopqrs");
    EXPECT_EQ(ReadString("S", "none", "0123456789", 5), "0123");
    EXPECT_EQ(ReadString("S", "Current Image", "", 1), "");
    char untouched = kPoison;
    // Called directly because ReadString needs a terminated buffer, and with capacity 0 not even
    // the terminator may be written.
    EXPECT_EQ(GetPrivateProfileString("S", "Current Image", "", &untouched, 0, "control.ini"), 0);
    EXPECT_EQ(untouched, kPoison);
}

struct IntCase {
    const char* value;  // nullptr: no key at all
    UINT expected;      // with the default 7
};

// Digits count up to the first other character, and results are taken modulo 65536: -5 gives 65536
// - 5 = 65531, and 70000 gives 70000 - 65536 = 4464. An empty value yields the default, but text
// without leading digits, such as "B42" or "-", yields 0.
const IntCase kIntCases[] = {
    {nullptr, 7},     {"", 7},    {"0", 0},       {"42", 42}, {"  42  ", 42},
    {"102abc", 102},  {"B42", 0}, {"-5", 65531},  {"+9", 9},  {"70000", 4464},
    {"65535", 65535}, {"-", 0},   {"\"12\"", 12}, {"1 2", 1}, {"99999999999999999999", 65535},
};

TEST_F(ProfileTest, IntegerReadCases) {
    for (const IntCase& c : kIntCases) {
        WriteIni(c.value == nullptr ? "[S]\n" : "[S]\nk=" + std::string(c.value) + "\n");
        EXPECT_EQ(GetPrivateProfileInt("S", "k", 7, "control.ini"), c.expected) << (c.value ? c.value : "(none)");
    }
}

TEST_F(ProfileTest, ListsKeysAndSections) {
    WriteIni("[A]\nx=1\ny=2\n[B]\n");
    char buffer[32];
    // The count covers each name with its terminator, "x\0y\0", but not the extra NUL that ends
    // the list; hence 4 here and five bytes compared below.
    EXPECT_EQ(GetPrivateProfileString("A", nullptr, "", buffer, sizeof buffer, "control.ini"), 4);
    EXPECT_EQ(std::string(buffer, 5), "x\0y\0\0"s);
    // Without a section the names of the sections are listed, B included although it has no keys.
    EXPECT_EQ(GetPrivateProfileString(nullptr, nullptr, "", buffer, sizeof buffer, "control.ini"), 4);
    EXPECT_EQ(std::string(buffer, 5), "A\0B\0\0"s);
}

TEST_F(ProfileTest, NamesWithASlashArePaths) {
    testing_support::WriteFile(dir_.file("other.ini"), "[S]\nk=elsewhere\n");
    std::string path = dir_.file("other.ini");
    char buffer[32];
    GetPrivateProfileString("S", "k", "", buffer, sizeof buffer, path.c_str());
    EXPECT_STREQ(buffer, "elsewhere");
}

// True when `after` is `before` with one run of bytes inserted that holds
// `inserted`: every byte of the old file is still there, in place.
bool OnlyInserted(const std::string& before, const std::string& after, const std::string& inserted) {
    // Also keeps the index arithmetic below in range, since the loops assume the new text is at
    // least as long as the old.
    if (after.size() < before.size()) return false;
    std::size_t prefix = 0;
    while (prefix < before.size() && before[prefix] == after[prefix]) ++prefix;
    std::size_t suffix = 0;
    // The bound stops the suffix from counting bytes the prefix has already matched.
    while (suffix < before.size() - prefix && before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix]) {
        ++suffix;
    }
    // For "[S]\nk=v\n" grown by "added=1\n", the prefix is 8, the suffix 0, and the run taken is
    // the 8 new bytes.
    std::string added = after.substr(prefix, after.size() - before.size());
    return prefix + suffix == before.size() && added.find(inserted) != std::string::npos;
}

// Files no editor would make: reads give what is there or the default and
// never crash or hang; a write adds its line and keeps every other byte.
TEST_F(ProfileTest, GarbageFilesReadSafelyAndSurviveWrites) {
    const std::string hugeLine(100000, 'x');
    // Must outlive the table below, which keeps a pointer into it. A 256-byte buffer holds 255
    // characters and the terminator.
    const std::string hugeValueCut = hugeLine.substr(0, 255);  // a 256-byte buffer
    std::string binary;
    // Every byte value once, so line ends, brackets, the equals sign and NUL are among them.
    for (int i = 0; i < 256; ++i) binary += static_cast<char>(i);
    struct Garbage {
        const char* name;
        std::string file;
        const char* expected;  // value of S/k, default "dflt"
    } cases[] = {
        {"huge line before", hugeLine + "\n[S]\nk=v\n", "v"},
        {"huge line after, no final newline", "[S]\nk=xy\n" + hugeLine, "xy"},
        {"huge header without bracket", "[" + hugeLine, "dflt"},
        {"huge value", "[S]\nk=" + hugeLine + "\n", hugeValueCut.c_str()},
        {"binary before", binary + "\n[S]\nk=v\n", "v"},
        {"binary inside", "[S]\n" + binary, "dflt"},
        {"NULs belong to the header line", "\0\0\0[S]\nk=v"s, "dflt"},
        {"doubled carriage returns", "[S]\r\r\nk=v\r\r\n", "v"},
        {"empty names", "\n\n\n=\n[]\n[S]\n=x\nk=v", "v"},
        {"ctrl-z tail", "[S]\n\x1A\x1A\x1A", "dflt"},
        {"byte-order mark alone", "\xEF\xBB\xBF", "dflt"},
        {"byte-order mark later is text", "[T]\n\xEF\xBB\xBF[S]\nk=v\n", "dflt"},
        {"missing bracket", "[S\nk=v\n[S]\nk=w\n", "w"},
        {"duplicate sections", "[S]\nk=1\n[T]\n[S]\nk=2\n[S]\n", "1"},
        {"CRLF and LF mixed", "[S]\r\nj=1\nk=v\r\n", "v"},
    };
    for (const Garbage& g : cases) {
        WriteIni(g.file);
        EXPECT_EQ(ReadString("S", "k", "dflt"), g.expected) << g.name;
        // The value is of no interest here; the call only has to return.
        GetPrivateProfileInt("S", "k", 0, "control.ini");
        // No file in the table has this key, so each write must insert a line and replace none.
        ASSERT_TRUE(WritePrivateProfileString("S", "added", "1", "control.ini")) << g.name;
        EXPECT_TRUE(OnlyInserted(g.file, ReadIni(), "added=1")) << g.name;
        EXPECT_EQ(GetPrivateProfileInt("S", "added", 0, "control.ini"), 1u) << g.name;
    }
}

TEST_F(ProfileTest, FifoInPlaceOfTheFileReadsAsMissing) {
    // Nobody opens the other end, so an ordinary blocking open for reading would wait for ever and
    // the test would hang.
    ASSERT_EQ(mkfifo(IniPath().c_str(), 0600), 0);
    EXPECT_EQ(ReadString("S", "k", "dflt"), "dflt");
    EXPECT_FALSE(WritePrivateProfileString("S", "k", "v", "control.ini"));
}

}  // namespace
