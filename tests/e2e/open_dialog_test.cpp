// The open-file dialog driven by scripted keys and clicks in a program of
// the platform that asks it with the image picker's request block (128
// bytes of path, 20 of name, OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR |
// OFN_HIDEREADONLY, "*.JPG"), headless, over a folder of pictures of its own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "picture.h"
#include "platform/commdlg.h"
#include "run_program.h"
#include "screen_text.h"
#include "temp_dir.h"

namespace {

using namespace std::chrono_literals;
using testing_support::TempDir;
using testing_support::WriteFile;

const std::string kOpenProgram = std::string(QJ_BINARY_DIR) + "/open_program";
constexpr testing_support::TextFont kBoxFont{"MS Sans Serif", 16, true, false};  // the system font
constexpr testing_support::TextFont kDialogFont{"MS Sans Serif", -11, false, false};
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
// A directory name that makes every path below it longer than 127 bytes.
const std::string kLongDirectory(110, 'd');

// What the program logged, by field: "result", "error", "file", "title", ...
using Answer = std::map<std::string, std::string>;

class OpenDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"a.jpg", "B.JPG", "c.png", ".secret.jpg", "caf\xC3\xA9.jpg", "\xE9t\xE9.jpg",
                                 "abcdefghijklmno.jpg", "abcdefghijklmnop.jpg"}) {
            WriteFile(pictures_.file(name), "");
        }
        for (const std::string& sub : {std::string("sub1"), std::string(".hidden"), kLongDirectory}) {
            mkdir(pictures_.file(sub).c_str(), 0700);
        }
    }

    // Runs the program with `script` and its own arguments; its answer.
    Answer Run(const std::string& script, const std::string& arguments = "") {
        std::string scriptFile = work_.file("script");
        std::string log = work_.file("answer.log");
        unlink(log.c_str());
        WriteFile(scriptFile, script);
        std::vector<std::string> argv = testing_support::HeadlessRun(kOpenProgram, windows_.path(), scriptFile);
        argv.push_back("log=" + log + " dir=" + pictures_.path() + " " + arguments);
        std::string output;
        std::optional<int> code = testing_support::RunCommand(argv, {"HOME=" + home_.path()}, 60s, &output);
        EXPECT_EQ(0, code) << output;
        return Parse(testing_support::ReadFile(log));
    }

    // The last line is the answer; a line "help" before it counts the Help
    // button's messages.
    static Answer Parse(const std::string& log) {
        Answer answer;
        std::istringstream lines(log);
        int helps = 0;
        for (std::string line; std::getline(lines, line);) {
            if (line == "help") {
                ++helps;
                continue;
            }
            std::istringstream words(line);
            for (std::string name, value; words >> name >> value;) answer[name] = value;
        }
        answer["helps"] = std::to_string(helps);
        return answer;
    }

    std::string Picture(const std::string& name) const { return pictures_.file(name); }

    bool Shows(const std::string& snapshot, const std::string& text, const testing_support::TextFont& font) {
        return Where(snapshot, text, font, kWhite).has_value();
    }
    // The middle of a text of the dialog in a snapshot of it.
    std::optional<testing_support::Offset> Where(const std::string& snapshot, const std::string& text,
                                                 const testing_support::TextFont& font, COLORREF paper) {
        testing_support::Picture shot;
        std::string error;
        if (!testing_support::ReadPng(snapshot, &shot, &error)) return std::nullopt;
        std::optional<testing_support::Offset> at = testing_support::FindText(shot, text, font, kBlack, paper);
        if (!at) return std::nullopt;
        testing_support::Picture cell = testing_support::TextPicture(text, font, kBlack, paper);
        return testing_support::Offset{at->x + cell.width / 2, at->y + cell.height / 2};
    }
    static std::string Click(double time, const testing_support::Offset& at) {
        std::ostringstream line;
        line << time << " click " << at.x << " " << at.y << "\n";
        return line.str();
    }

    TempDir windows_;
    TempDir pictures_;
    TempDir home_;
    TempDir work_;
};

TEST_F(OpenDialogTest, TypedNamesAndPaths) {
    const std::string pictures = pictures_.path();
    struct Case {
        const char* name;
        std::string typed;
        std::string file;   // the path handed over
        std::string title;  // the name alone
    };
    const std::vector<Case> cases = {
        {"a file of the starting directory", "a.jpg", Picture("a.jpg"), "a.jpg"},
        {"a new file in an existing directory", "new.jpg", Picture("new.jpg"), "new.jpg"},
        {"a relative path", "sub1/x.jpg", Picture("sub1/x.jpg"), "x.jpg"},
        {"up and down again", "../" + pictures.substr(pictures.rfind('/') + 1) + "/b.jpg", Picture("b.jpg"), "b.jpg"},
        {"an absolute path", pictures + "/sub1/y.jpg", Picture("sub1/y.jpg"), "y.jpg"},
        {"a file in the root", "/new.jpg", "/new.jpg", "new.jpg"},
        {"below the home directory", "~/h.jpg", home_.file("h.jpg"), "h.jpg"},
        {"blanks around the name", "  a.jpg  ", Picture("a.jpg"), "a.jpg"},
        {"a name of 19 characters", "abcdefghijklmno.jpg", Picture("abcdefghijklmno.jpg"), "abcdefghijklmno.jpg"},
    };
    for (const Case& c : cases) {
        Answer answer = Run("1 type " + c.typed + "\n2 key RETURN\n");
        EXPECT_EQ("1", answer["result"]) << c.name;
        EXPECT_EQ(c.file, answer["file"]) << c.name;
        EXPECT_EQ(c.title, answer["title"]) << c.name;
        EXPECT_EQ(std::to_string(c.file.size() - c.title.size()), answer["offset"]) << c.name;
        EXPECT_EQ(std::to_string(c.file.size() - 3), answer["extension"]) << c.name;
        EXPECT_EQ("untouched", answer["past"]) << c.name;
    }
}

TEST_F(OpenDialogTest, ATypedDirectoryOrPatternChangesWhatIsListed) {
    struct Case {
        const char* name;
        const char* script;
        std::string title;
        std::string file;
    };
    const std::vector<Case> cases = {
        // The list shows sub1's files after the directory is typed; the next
        // name is taken in sub1.
        {"a directory", "1 type sub1\n2 key RETURN\n3 type z.jpg\n4 key RETURN\n", "z.jpg", Picture("sub1/z.jpg")},
        // "*.png" lists c.png alone: the first item of the list.
        {"a pattern", "1 type *.png\n2 key RETURN\n3 key TAB\n4 key DOWN\n5 key RETURN\n", "c.png", Picture("c.png")},
        // The directories list: below the shown directory come its
        // subdirectories, the long one and sub1 (not ".hidden"); Enter there
        // opens one, and "File &Name:" takes the focus back to the name box.
        {"a directory of the list",
         "1 key TAB\n2 key TAB\n3 key DOWN\n3.5 key DOWN\n4 key RETURN\n5 key ALT+N\n6 type w.jpg\n7 key RETURN\n",
         "w.jpg", Picture("sub1/w.jpg")},
    };
    for (const Case& c : cases) {
        Answer answer = Run(c.script);
        EXPECT_EQ(c.title, answer["title"]) << c.name;
        EXPECT_EQ(c.file, answer["file"]) << c.name;
    }
}

TEST_F(OpenDialogTest, TheListShowsMatchesOfEveryLetterCaseAndNoHiddenFiles) {
    // In order: a.jpg, abcdefghijklmno.jpg, abcdefghijklmnop.jpg, B.JPG,
    // caf\xE9.jpg, \xE9t\xE9.jpg; not c.png, not .secret.jpg.
    struct Case {
        const char* keys;
        std::string title;
    };
    const std::vector<Case> cases = {
        {"DOWN", "a.jpg"},
        {"DOWN\n1.2 key DOWN\n1.3 key DOWN\n1.4 key DOWN", "B.JPG"},
        {"C", "caf\xC3\xA9.jpg"},  // handed over as the bytes the file system holds
        {"END", "\xE9t\xE9.jpg"},  // not UTF-8, and still its own bytes
    };
    for (const Case& c : cases) {
        Answer answer = Run(std::string("1 key TAB\n1.1 key ") + c.keys + "\n2 key RETURN\n");
        EXPECT_EQ(c.title, answer["title"]) << c.keys;
        EXPECT_EQ(Picture(c.title), answer["file"]) << c.keys;
    }
    std::string shot = work_.file("list.png");
    Run("1 snapshot " + shot + "\n2 key ESCAPE\n");
    EXPECT_TRUE(Shows(shot, "B.JPG", kDialogFont));
    EXPECT_TRUE(Shows(shot, "caf\xE9.jpg", kDialogFont));
    EXPECT_TRUE(Shows(shot, "\xE9t\xE9.jpg", kDialogFont));
    EXPECT_FALSE(Shows(shot, "c.png", kDialogFont));
    EXPECT_FALSE(Shows(shot, ".secret.jpg", kDialogFont));
    EXPECT_FALSE(Shows(shot, ".hidden", kDialogFont));
}

// A name the request proposes is handed over as its bytes, UTF-8 or not.
TEST_F(OpenDialogTest, AProposedNameIsHandedOverAsItsBytes) {
    for (const std::string name : {"\xD1\x84\xD0\xBE\xD1\x82\xD0\xBE.jpg", "\xE9t\xE9.jpg"}) {
        Answer answer = Run("1 key RETURN\n", "file=" + name);
        EXPECT_EQ(Picture(name), answer["file"]) << name;
        EXPECT_EQ(name, answer["title"]) << name;
    }
}

TEST_F(OpenDialogTest, TheMouseChoosesFromTheListsAndPressesTheButtons) {
    // Where things are, from a first run's snapshot: the layout is the same
    // every time.
    std::string shot = work_.file("layout.png");
    Run("1 snapshot " + shot + "\n2 key ESCAPE\n");
    std::optional<testing_support::Offset> file = Where(shot, "B.JPG", kDialogFont, kWhite);
    std::optional<testing_support::Offset> folder = Where(shot, "sub1", kDialogFont, kWhite);
    std::optional<testing_support::Offset> cancel = Where(shot, "Cancel", kDialogFont, RGB(192, 192, 192));
    ASSERT_TRUE(file && folder && cancel);

    Answer doubleClicked = Run(Click(1, *file) + Click(1, *file));
    EXPECT_EQ(Picture("B.JPG"), doubleClicked["file"]);
    Answer clickedThenOk = Run(Click(1, *file) + "2 key RETURN\n");
    EXPECT_EQ(Picture("B.JPG"), clickedThenOk["file"]);
    Answer intoFolder = Run(Click(1, *folder) + Click(1, *folder) + "2 key ALT+N\n3 type v.jpg\n4 key RETURN\n");
    EXPECT_EQ(Picture("sub1/v.jpg"), intoFolder["file"]);
    Answer cancelled = Run(Click(1, *file) + Click(2, *cancel));
    EXPECT_EQ("0", cancelled["result"]);
}

TEST_F(OpenDialogTest, TheHelpButtonAndTheReadOnlyBoxComeWithTheirFlags) {
    // Alt+H presses Help, Alt+R the read-only box, when they are there.
    const std::string keys = "1 key ALT+H\n2 key ALT+R\n3 key ALT+N\n4 type a.jpg\n5 key RETURN\n";
    struct Case {
        DWORD flags;
        const char* helps;
        DWORD readOnly;  // on return
    };
    const Case cases[] = {
        {OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY, "0", 0},
        {OFN_NOCHANGEDIR | OFN_SHOWHELP | OFN_HIDEREADONLY, "1", 0},
        {OFN_NOCHANGEDIR, "0", OFN_READONLY},
        {OFN_NOCHANGEDIR | OFN_READONLY, "0", 0},  // checked at first, then unchecked
    };
    for (const Case& c : cases) {
        Answer answer = Run(keys, "owner=1 flags=" + std::to_string(c.flags));
        EXPECT_EQ(Picture("a.jpg"), answer["file"]) << c.flags;
        EXPECT_EQ(c.helps, answer["helps"]) << c.flags;
        EXPECT_EQ(c.readOnly, DWORD(std::stoul(answer["flags"])) & OFN_READONLY) << c.flags;
    }
}

TEST_F(OpenDialogTest, RefusalsExplainThemselvesAndTheDialogStaysOpen) {
    struct Case {
        const char* name;
        std::string typed;
        const char* shown;  // a line of the message
    };
    const std::vector<Case> cases = {
        {"a directory that does not exist", "/no/such/place/x.jpg", "Path does not exist."},
        {"a directory that does not exist, with a slash", "nothing/", "Path does not exist."},
        {"a name of 20 characters", "abcdefghijklmnop.jpg", "Choose a file with a shorter name."},
    };
    for (const Case& c : cases) {
        std::string shot = work_.file("refused.png");
        // Esc closes the message box; then another name is accepted.
        Answer answer = Run("1 type " + c.typed + "\n2 key RETURN\n3 snapshot " + shot +
                            "\n4 key ESCAPE\n5 type a.jpg\n6 key RETURN\n");
        EXPECT_TRUE(Shows(shot, c.shown, kBoxFont)) << c.name;
        EXPECT_EQ("1", answer["result"]) << c.name;
        EXPECT_EQ(Picture("a.jpg"), answer["file"]) << c.name;
    }
}

TEST_F(OpenDialogTest, APathTooLongForTheBufferEndsTheCallWithBufferTooSmall) {
    std::string typed = kLongDirectory + "/x.jpg";
    Answer answer = Run("1 type " + typed + "\n2 key RETURN\n");
    EXPECT_EQ("0", answer["result"]);
    EXPECT_EQ("12291", answer["error"]);                                   // FNERR_BUFFERTOOSMALL
    EXPECT_EQ(std::to_string(Picture(typed).size() + 1), answer["file"]);  // the size it needs
    EXPECT_EQ("untouched", answer["past"]);
    ASSERT_GT(Picture(typed).size(), 127u);
}

TEST_F(OpenDialogTest, CancelAndTheWorkingDirectory) {
    Answer cancelled = Run("1 type a.jpg\n2 key ESCAPE\n");
    EXPECT_EQ("0", cancelled["result"]);
    EXPECT_EQ("0", cancelled["error"]);
    EXPECT_EQ("0", cancelled["file"]);  // lpstrFile as it was: empty
    char cwd[4096];
    ASSERT_TRUE(getcwd(cwd, sizeof cwd));
    EXPECT_EQ(cwd, Run("1 type sub1/x.jpg\n2 key RETURN\n")["cwd"]);  // OFN_NOCHANGEDIR
    EXPECT_EQ(Picture("sub1"), Run("1 type sub1/x.jpg\n2 key RETURN\n", "flags=2052")["cwd"]);
}

TEST_F(OpenDialogTest, FiltersAndRoots) {
    // "List Files of &Type:" and "Dri&ves:" take the focus to their lists.
    // "File &Name:" takes it back to the name box.
    Answer png = Run("1 key ALT+T\n2 key DOWN\n3 key ALT+N\n4 type c.png\n5 key RETURN\n", "filter=all");
    EXPECT_EQ(Picture("c.png"), png["file"]);
    EXPECT_EQ("2", png["index"]);
    Answer home = Run("1 key ALT+V\n2 key DOWN\n3 key ALT+N\n4 type h.jpg\n5 key RETURN\n");
    EXPECT_EQ(home_.file("h.jpg"), home["file"]);
    Answer root = Run("1 key ALT+V\n2 key DOWN\n3 key UP\n4 key ALT+N\n5 type r.jpg\n6 key RETURN\n");
    EXPECT_EQ("/r.jpg", root["file"]);
}

}  // namespace
