/*
 * Checks the text that wsprintf makes, where plain integer conversions are 16 bits wide and those
 * with l are 32 bits. Each test goes through Format, which also compares the returned length with
 * the text.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/system.h"

namespace {

std::string Format(const char* format, auto... arguments) {
    // Larger than the 1024 bytes of the longest output with its NUL, so the limit test sees a cut
    // that wsprintf makes itself.
    char buffer[1100];
    std::memset(buffer, 0x7F, sizeof buffer);
    INT16 length = wsprintf(buffer, format, arguments...);
    EXPECT_EQ(length, INT16(std::strlen(buffer)));
    return buffer;
}

TEST(Wsprintf, SixteenBitConversionsTruncatePromotedArguments) {
    EXPECT_EQ(Format("%u", 65535), "65535");
    EXPECT_EQ(Format("%u", UINT(65535)), "65535");
    EXPECT_EQ(Format("%u", -1), "65535");  // a 16-bit -1 is 65535 unsigned
    EXPECT_EQ(Format("%d", 65535), "-1");
    EXPECT_EQ(Format("%i", INT16(-32768)), "-32768");
    // Just the low 16 bits count: 70000 - 65536 = 4464.
    EXPECT_EQ(Format("%d", 70000), "4464");
    EXPECT_EQ(Format("%x", 0x12345), "2345");
}

TEST(Wsprintf, LongConversionsAreThirtyTwoBits) {
    EXPECT_EQ(Format("%lu", DWORD(4000000000u)), "4000000000");
    EXPECT_EQ(Format("%ld", LONG(-100000)), "-100000");
    EXPECT_EQ(Format("%li", LONG(2147483647)), "2147483647");
    EXPECT_EQ(Format("%lx", DWORD(0xDEADBEEF)), "deadbeef");
    EXPECT_EQ(Format("%lX", DWORD(0xDEADBEEF)), "DEADBEEF");
}

TEST(Wsprintf, WidthsFlagsAndPrecision) {
    EXPECT_EQ(Format("[%5d]", 42), "[   42]");
    EXPECT_EQ(Format("[%-5d]", 42), "[42   ]");
    // The sign counts toward the width of 5, and the zeros go between it and the digits.
    EXPECT_EQ(Format("[%05d]", -42), "[-0042]");
    EXPECT_EQ(Format("[%04X]", 0xAB), "[00AB]");
    EXPECT_EQ(Format("[%#x]", 0xAB), "[0xab]");
    EXPECT_EQ(Format("[%.3d]", 7), "[007]");
    EXPECT_EQ(Format("[%8s]", "ab"), "[      ab]");
    EXPECT_EQ(Format("[%-4s|%.2s]", "ab", "xyz"), "[ab  |xy]");
    EXPECT_EQ(Format("[%3c]", 'z'), "[  z]");
    EXPECT_EQ(Format("100%%"), "100%");
}

TEST(Wsprintf, MixedArgumentsStayInStep) {
    // A value of the wrong size taken for %lu would shift the arguments behind it, so %c would
    // show the error.
    EXPECT_EQ(Format("%s: %u of %lu, %c", "Loading Image", 3, DWORD(70000), 'x'), "Loading Image: 3 of 70000, x");
    EXPECT_EQ(Format("%s", static_cast<const char*>(nullptr)), "(null)");
}

TEST(Wsprintf, OutputStopsAtTheClassicLimit) {
    std::string longText(2000, 'a');
    std::string out = Format("%s", longText.c_str());
    EXPECT_EQ(out.size(), 1023u);
}

}  // namespace
