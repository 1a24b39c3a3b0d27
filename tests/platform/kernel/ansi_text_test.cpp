#include <gtest/gtest.h>

#include <string>

#include "platform/system.h"

namespace {

struct CaseMapping {
    const char* lower;
    const char* upper;
};

// Windows-1252: ASCII, Latin-1 letters and the four letters in 0x8A..0x9F.
const CaseMapping kMappings[] = {
    {"abc xyz", "ABC XYZ"},
    {"\xE0\xE9\xF1\xFE", "\xC0\xC9\xD1\xDE"},  // à é ñ þ
    {"\x9A\x9C\x9E\xFF", "\x8A\x8C\x8E\x9F"},  // š œ ž ÿ
    {"\xF7\xD7\xDF\xB5", "\xF7\xD7\xDF\xB5"},  // ÷ × ß µ have no other case
    {"1.jpg", "1.JPG"},
    {"", ""},
};

TEST(AnsiText, UpperAndLowerMapWindows1252) {
    for (const CaseMapping& m : kMappings) {
        std::string text = m.lower;
        EXPECT_EQ(AnsiUpper(text.data()), text.data());
        EXPECT_EQ(text, m.upper) << m.lower;
        EXPECT_EQ(AnsiLower(text.data()), text.data());
        std::string expectedLower = m.lower;
        EXPECT_EQ(text, expectedLower) << m.upper;
    }
}

TEST(AnsiText, CompareCaseBlindAndExact) {
    EXPECT_EQ(lstrcmpi("Picture.JPG", "picture.jpg"), 0);
    EXPECT_EQ(lstrcmpi("\xC9t\xE9", "\xE9T\xC9"), 0);  // Été / éTÉ
    EXPECT_LT(lstrcmpi("abc", "ABD"), 0);
    EXPECT_GT(lstrcmpi("abcd", "ABC"), 0);
    EXPECT_NE(lstrcmp("abc", "ABC"), 0);
    EXPECT_EQ(lstrcmp("abc", "abc"), 0);
    EXPECT_LT(lstrcmp("a", "\xE0"), 0);  // bytes compare unsigned
}

TEST(AnsiText, CopyConcatenateLength) {
    char buffer[32] = "";
    EXPECT_EQ(lstrcpy(buffer, "C:"), buffer);
    EXPECT_EQ(lstrcat(buffer, "\\PIC.JPG"), buffer);
    EXPECT_STREQ(buffer, "C:\\PIC.JPG");
    EXPECT_EQ(lstrlen(buffer), 10);
    EXPECT_EQ(lstrlen(""), 0);
}

}  // namespace
