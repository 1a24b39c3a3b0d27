// Windows-1252 against UTF-8: what keyboard text, data files and file names
// become in the program's code page, and back.
#include "core/code_page.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/system.h"

namespace {

using platform::Utf8ToWindows1252;
using platform::Windows1252ToUtf8;

TEST(CodePageTest, Utf8ToWindows1252) {
    struct Case {
        const char* utf8;
        const char* dropped;   // without a replacement
        const char* replaced;  // with '?'
    };
    const Case cases[] = {
        {"Az 09~", "Az 09~", "Az 09~"},
        {"\xC3\xA9\xC3\xBF\xC2\xA0", "\xE9\xFF\xA0", "\xE9\xFF\xA0"},  // Latin-1 as itself
        // euro, Y diaeresis, z caron, trade mark
        {"\xE2\x82\xAC\xC5\xB8\xC5\xBE\xE2\x84\xA2", "\x80\x9F\x9E\x99", "\x80\x9F\x9E\x99"},
        {"a\xC2\x81"
         "b",
         "ab", "a?b"},                                        // U+0081: no character of the code page
        {"\xCE\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80", "", "???"},  // Greek, CJK, emoji
        {"x\xC3", "x", "x?"},                                 // cut short
        {"\xC0\xAFy", "y", "??y"},                            // overlong
        {"\xED\xA0\x80z", "z", "?z"},                         // a surrogate
        {"\xF5\x80\x80\x80w", "w", "????w"},                  // past U+10FFFF
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8ToWindows1252(c.utf8), c.dropped) << c.utf8;
        EXPECT_EQ(Utf8ToWindows1252(c.utf8, '?'), c.replaced) << c.utf8;
    }
}

TEST(CodePageTest, EveryAssignedCharacterGoesToUtf8AndBack) {
    for (int byte = 1; byte < 256; ++byte) {
        std::string ansi(1, char(byte));
        std::string utf8 = Windows1252ToUtf8(ansi);
        EXPECT_TRUE(platform::IsUtf8(utf8)) << byte;
        bool unassigned = byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D;
        EXPECT_EQ(Utf8ToWindows1252(utf8), unassigned ? "" : ansi) << byte;
    }
    EXPECT_FALSE(platform::IsUtf8("\xE9t\xE9"));
}

// MultiByteToWideChar into a buffer of `capacity` units; "<0>" when it fails.
std::u16string Wide(UINT codePage, DWORD flags, const char* text, INT16 bytes, INT16 capacity = 32) {
    WCHAR wide[32] = {};
    INT16 units = MultiByteToWideChar(codePage, flags, text, bytes, wide, capacity);
    if (units == 0) return u"<0>";
    return std::u16string(wide, std::size_t(units));
}

TEST(CodePageTest, MultiByteToWideChar) {
    struct Case {
        UINT codePage;
        DWORD flags;
        const char* text;
        INT16 bytes;
        INT16 capacity;
        std::u16string wide;
    };
    const Case cases[] = {
        {CP_UTF8, 0, "Photo \xD1\x84\xD0\xBE\xD1\x82\xD0\xBE", 14, 32, u"Photo \u0444\u043E\u0442\u043E"},
        {CP_UTF8, 0, "\xF0\x9F\x98\x80", 4, 32, u"\xD83D\xDE00"},  // beyond the BMP: a surrogate pair
        {CP_UTF8, 0, "a\xE9z", 3, 32, u"a\xFFFDz"},                // malformed
        {CP_UTF8, MB_ERR_INVALID_CHARS, "a\xE9z", 3, 32, u"<0>"},
        {CP_UTF8, 0, "ab", -1, 32, std::u16string(u"ab\0", 3)},  // -1: with the terminating zero
        {CP_UTF8, 0, "abc", 3, 2, u"<0>"},                       // too small
        {CP_ACP, 0, "\x80\xE9", 2, 32, u"\x20AC\xE9"},
        {1252, 0, "\x9F", 1, 32, u"\x0178"},
        {437, 0, "a", 1, 32, u"<0>"},  // a code page the platform does not know
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_TRUE(Wide(c.codePage, c.flags, c.text, c.bytes, c.capacity) == c.wide);
    }
    // A capacity of 0 asks for the size.
    EXPECT_EQ(5, MultiByteToWideChar(CP_UTF8, 0,
                                     "a\xF0\x9F\x98\x80\xC3\xA9"
                                     "b",
                                     8, nullptr, 0));
}

}  // namespace
