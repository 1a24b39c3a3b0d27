// Paths and filters as the open-file dialog reads them, and the requests it
// refuses before any dialog shows.
#include "commdlg/file_paths.h"

#include <gtest/gtest.h>

#include "commdlg/file_filters.h"
#include "platform/commdlg.h"

namespace {

using namespace platform::commdlg;

// Expected results are worked out by hand for typed paths, resolved against the directory /pics
// and the home /home/ann, and for filter strings split into descriptions and patterns. The last
// test hands requests that must be refused to the dialog call and reads the extended error right
// after each refusal. The tests share no state, so their order does not matter.
TEST(FilePathsTest, TypedPathsResolve) {
    struct Case {
        const char* typed;
        const char* path;
    };
    // A ".." at the root stays there: "../../../x" leaves /pics with its first step, and the other
    // two change nothing. A tilde means the home directory only when it stands alone or before a
    // slash.
    const Case cases[] = {
        {"a.jpg", "/pics/a.jpg"},
        {"sub/./a.jpg", "/pics/sub/a.jpg"},
        {"../b/a.jpg", "/b/a.jpg"},
        {"../../../x", "/x"},
        {"/abs//dir/", "/abs/dir"},
        {"/", "/"},
        {"~", "/home/ann"},
        {"~/p/q", "/home/ann/p/q"},
        {"~ann", "/pics/~ann"},
        {"..", "/"},
        {".", "/pics"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.path, ResolvePath("/pics", c.typed, "/home/ann")) << c.typed;
    EXPECT_EQ("/", ParentOf("/a"));
    EXPECT_EQ("/a", ParentOf("/a/b"));
    EXPECT_EQ("/", ParentOf("/"));
    EXPECT_EQ("b", LastPartOf("/a/b"));
    EXPECT_EQ("/x", JoinPath("/", "x"));
    EXPECT_EQ((std::vector<std::string>{"/", "home", "ann"}), PartsOf("/home/ann"));
    EXPECT_EQ((std::vector<std::string>{"/"}), PartsOf("/"));
    // The result is the index just after the dot; a leading dot starts a name, not an extension.
    EXPECT_EQ(2u, ExtensionStart("a.jpg"));
    EXPECT_EQ(std::string::npos, ExtensionStart(".profile"));
    EXPECT_EQ(std::string::npos, ExtensionStart("README"));
}

TEST(FileFiltersTest, PairsAndPatterns) {
    // The literal's own terminator follows the last \0 and forms the double null that ends the
    // list.
    std::vector<FileFilter> filters = ParseFilters("JPEG Images (*.JPG)\0*.JPG\0Pictures\0*.jpg; *.jpeg;;\0All\0*.*\0");
    ASSERT_EQ(3u, filters.size());
    EXPECT_EQ("JPEG Images (*.JPG)", filters[0].description);
    EXPECT_EQ((std::vector<std::string>{"*.JPG"}), filters[0].patterns);
    EXPECT_EQ((std::vector<std::string>{"*.jpg", "*.jpeg"}), filters[1].patterns);
    EXPECT_EQ((std::vector<std::string>{"*"}), filters[2].patterns);  // "*.*" is every name
    EXPECT_TRUE(MatchesAny(filters[0].patterns, "b.jpg"));
    EXPECT_TRUE(MatchesAny(filters[2].patterns, "README"));
    EXPECT_FALSE(MatchesAny(filters[1].patterns, "b.png"));
    EXPECT_TRUE(ParseFilters(nullptr).empty());
    // A description without a pattern after it is dropped, so one pair remains.
    EXPECT_EQ(1u, ParseFilters("One\0*.a\0Lonely description\0").size());
}

TEST(GetOpenFileNameTest, RequestsItCannotTakeFailBeforeAnyDialog) {
    char file[128] = "";
    struct Case {
        const char* name;
        DWORD size;
        LPSTR buffer;
        DWORD flags;
        DWORD error;
    };
    // Each row spoils one thing and keeps the rest valid, so the error can be traced to it. Both
    // record sizes used below the first row pass the size check.
    const Case cases[] = {
        {"a size of no known record", 60, file, 0, CDERR_STRUCTSIZE},
        {"no path buffer", sizeof(OPENFILENAME), nullptr, 0, CDERR_INITIALIZATION},
        {"a hook", kClassicOpenFileNameSize, file, OFN_ENABLEHOOK, CDERR_INITIALIZATION},
        {"a template", kClassicOpenFileNameSize, file, OFN_ENABLETEMPLATE, CDERR_INITIALIZATION},
        {"several files", kClassicOpenFileNameSize, file, OFN_ALLOWMULTISELECT, CDERR_INITIALIZATION},
    };
    for (const Case& c : cases) {
        OPENFILENAME request;
        request.lStructSize = c.size;
        request.lpstrFile = c.buffer;
        request.nMaxFile = sizeof file;
        request.Flags = c.flags;
        EXPECT_FALSE(GetOpenFileName(&request)) << c.name;
        EXPECT_EQ(c.error, CommDlgExtendedError()) << c.name;
    }
    // A null request reports the same error as a wrong size, replacing the one left by the last
    // row.
    EXPECT_FALSE(GetOpenFileName(nullptr));
    EXPECT_EQ(CDERR_STRUCTSIZE, CommDlgExtendedError());
}

}  // namespace
