// Line ends as editors save them (LF, CR LF, CR alone, mixed), a byte-order
// mark, and values written again and again.
#include <string>
#include <vector>

#include "platform/profile.h"
#include "profile_fixture.h"

namespace {

struct LineEndCase {
    const char* name;
    std::string first;  // after the section header
    std::string rest;   // after every other line
    std::string added;  // what a new line of the file ends with
};

// In the mixed rows the added end equals the first one: a new line copies the end of the file's
// first line, not that of its neighbours. With "\r" first and "\n" after, new lines end in "\r".
const LineEndCase kLineEnds[] = {
    {"LF", "\n", "\n", "\n"},
    {"CR LF", "\r\n", "\r\n", "\r\n"},
    {"CR", "\r", "\r", "\r"},
    {"mixed, CR first", "\r", "\n", "\r"},
    {"mixed, LF first", "\n", "\r\n", "\n"},
};

std::string Lines(const LineEndCase& c, const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) text += lines[i] + (i == 0 ? c.first : c.rest);
    return text;
}

TEST_F(ProfileTest, EveryLineEndEndsALineAndWritesKeepThem) {
    for (const LineEndCase& c : kLineEnds) {
        SCOPED_TRACE(c.name);
        WriteIni(Lines(c, {"[S]", "PWProtected=1", "Move Type=3", "[T]", "k=v"}));
        EXPECT_EQ(GetPrivateProfileInt("S", "PWProtected", 0, "control.ini"), 1u);
        // The default 2 differs from the stored 3, so a line end that was not recognised shows up
        // as a wrong number.
        EXPECT_EQ(GetPrivateProfileInt("S", "Move Type", 2, "control.ini"), 3u);
        char buffer[8];
        GetPrivateProfileString("T", "k", "", buffer, sizeof buffer, "control.ini");
        EXPECT_STREQ(buffer, "v");

        // Three kinds of write in turn: a value replaced, a key added to a section that is there,
        // and a section that is new.
        ASSERT_TRUE(WritePrivateProfileString("S", "Move Type", "4", "control.ini"));
        ASSERT_TRUE(WritePrivateProfileString("S", "Step", "5", "control.ini"));
        ASSERT_TRUE(WritePrivateProfileString("U", "j", "w", "control.ini"));
        const std::string& r = c.rest;
        const std::string& a = c.added;
        // The replaced line keeps its own end. Step goes in after the last key of [S], before [T].
        // The new section is set off by an empty line, which is the lone added end before [U].
        EXPECT_EQ(ReadIni(), "[S]" + c.first + "PWProtected=1" + r + "Move Type=4" + r + "Step=5" + a + "[T]" + r +
                                 "k=v" + r + a + "[U]" + a + "j=w" + a);
    }
}

TEST_F(ProfileTest, AByteOrderMarkIsPassedOverAndKept) {
    // The mark's three bytes stand before the bracket; unless they are passed over, the line does
    // not start as a header and the section is not found.
    WriteIni("\xEF\xBB\xBF[ScreenSaver.Quillomere]\r\nCurrent Image=a.jpg\r\n");
    char buffer[20];
    GetPrivateProfileString("ScreenSaver.Quillomere", "Current Image", "", buffer, sizeof buffer, "control.ini");
    EXPECT_STREQ(buffer, "a.jpg");
    ASSERT_TRUE(WritePrivateProfileString("ScreenSaver.Quillomere", "Current Image", "b.jpg", "control.ini"));
    EXPECT_EQ(ReadIni(), "\xEF\xBB\xBF[ScreenSaver.Quillomere]\r\nCurrent Image=b.jpg\r\n");
}

TEST_F(ProfileTest, WritingAValueAgainChangesNothing) {
    // Blanks after the equals sign come from the value if it has its own: " x" over "K=x" gives
    // "K= x". Otherwise the file's blank stays, as in "K = new", except that an empty value leaves
    // "K=" alone.
    struct Rewrite {
        const char* before;
        const char* value;
        const char* after;  // after the first write and every later one
    } rewrites[] = {
        {"[S]\nK=x\n", " x", "[S]\nK= x\n"},           {"[S]\nK = old\n", "new", "[S]\nK = new\n"},
        {"[S]\nK=  old\n", "  two", "[S]\nK=  two\n"}, {"[S]\nK= old\n", "", "[S]\nK=\n"},
        {"[S]\nK=old\n", "x ", "[S]\nK=x \n"},
    };
    for (const Rewrite& r : rewrites) {
        WriteIni(r.before);
        // Repeated because a write that kept the file's blank and also added the value's own would
        // grow the line each time, from "K= x" to "K=  x".
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(WritePrivateProfileString("S", "K", r.value, "control.ini"));
            EXPECT_EQ(ReadIni(), r.after) << "'" << r.value << "' written " << i + 1 << " times";
        }
    }
}

}  // namespace
