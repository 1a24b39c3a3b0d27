/*
 * Checks WritePrivateProfileString by comparing whole file contents, so that an edit is shown to
 * change just the bytes it must. A table of before and after texts covers replacing, adding and
 * deleting; separate tests cover the file mode, blanks around names, refused input and failures.
 * The last two tests fork child processes, one under a file size limit and a pair writing at the
 * same time. Tests seed the file through WriteIni or start without one, and read it back through
 * ReadIni or the GetPrivateProfile calls.
 */
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/profile.h"
#include "profile_fixture.h"

namespace {

using namespace std::string_literals;

// One edit and its result: `before` is the whole file at the start, and after the call the file
// must equal `after` byte for byte.
struct WriteCase {
    const char* name;
    // A std::string and not a C string, because one case holds a NUL byte, which would end a C
    // string early.
    std::string before;
    const char* section;
    const char* key;    // nullptr deletes the section
    const char* value;  // nullptr deletes the key
    std::string after;
};

// One section name begins with the whole name of another, so a match by prefix would edit the
// wrong section.
const std::string kMixed =
    "; settings\r\n"
    "[Desktop]\r\n"
    "Pattern=(None)\r\n"
    "\r\n"
    "[ScreenSaver]\r\n"
    "Password = secret\r\n"
    "\r\n"
    "[ScreenSaver.Quillomere]\n"  // a line edited elsewhere, LF only
    "Move Type=2\n";

// The cases also fix the line ending of an added line: in kMixed it is CRLF even after the LF-only
// last line, while a file with LF alone gets LF. A missing final newline is supplied before an
// added line but stays missing when the last value is replaced. A new section is set off by a
// blank line.
const WriteCase kWriteCases[] = {
    {"replace value, keep spelling and blanks", kMixed, "screensaver", "PASSWORD", "new",
     "; settings\r\n[Desktop]\r\nPattern=(None)\r\n\r\n[ScreenSaver]\r\nPassword = new\r\n\r\n"
     "[ScreenSaver.Quillomere]\nMove Type=2\n"},
    {"new key after the section's last line", kMixed, "Desktop", "Wallpaper", "x.bmp",
     "; settings\r\n[Desktop]\r\nPattern=(None)\r\nWallpaper=x.bmp\r\n\r\n[ScreenSaver]\r\nPassword = secret\r\n\r\n"
     "[ScreenSaver.Quillomere]\nMove Type=2\n"},
    {"new key in the last section", kMixed, "ScreenSaver.Quillomere", "Step", "3",
     "; settings\r\n[Desktop]\r\nPattern=(None)\r\n\r\n[ScreenSaver]\r\nPassword = secret\r\n\r\n"
     "[ScreenSaver.Quillomere]\nMove Type=2\nStep=3\r\n"},
    {"new section at the end", kMixed, "New", "k", "v", kMixed + "\r\n[New]\r\nk=v\r\n"},
    {"delete key", kMixed, "ScreenSaver", "password", nullptr,
     "; settings\r\n[Desktop]\r\nPattern=(None)\r\n\r\n[ScreenSaver]\r\n\r\n"
     "[ScreenSaver.Quillomere]\nMove Type=2\n"},
    {"delete section", kMixed, "SCREENSAVER", nullptr, nullptr,
     "; settings\r\n[Desktop]\r\nPattern=(None)\r\n\r\n[ScreenSaver.Quillomere]\nMove Type=2\n"},
    {"delete missing key changes nothing", kMixed, "Desktop", "none", nullptr, kMixed},
    {"LF file stays LF", "[S]\nk=1\n", "S", "j", "2", "[S]\nk=1\nj=2\n"},
    {"no final newline", "[S]\nk=1", "S", "j", "2", "[S]\nk=1\nj=2\n"},
    {"replace value on the last line", "[S]\nk=1", "S", "k", "22", "[S]\nk=22"},
    {"new section after a file without final newline", "[S]\nk=1", "T", "j", "2", "[S]\nk=1\n\n[T]\nj=2\n"},
    {"first duplicate section and key are edited", "[S]\nk=1\nk=2\n[S]\nk=3\n", "S", "k", "9",
     "[S]\nk=9\nk=2\n[S]\nk=3\n"},
    {"deletion removes every copy", "[S]\nk=1\nk=2\n[S]\nk=3\n[T]\n", "S", nullptr, nullptr, "[T]\n"},
    {"empty value", "[S]\nk=1\n", "S", "k", "", "[S]\nk=\n"},
    {"garbage around is kept", "\0\xFF\n[S\n[S]\nk=1\n;;\x1A"s, "S", "k", "2", "\0\xFF\n[S\n[S]\nk=2\n;;\x1A"s},
};

TEST_F(ProfileTest, WriteCasesKeepEveryOtherByte) {
    for (const WriteCase& c : kWriteCases) {
        WriteIni(c.before);
        // Success is expected even where nothing changes, as when a missing key is deleted.
        EXPECT_TRUE(WritePrivateProfileString(c.section, c.key, c.value, "control.ini")) << c.name;
        EXPECT_EQ(ReadIni(), c.after) << c.name;
    }
}

TEST_F(ProfileTest, WriteMakesAPrivateFileThatReadsBack) {
    ASSERT_TRUE(WritePrivateProfileString("ScreenSaver.Quillomere", "Current Image", "pic.jpg", "control.ini"));
    // The first section of a new file gets no blank line before it, and the lines end in CRLF.
    EXPECT_EQ(ReadIni(), "[ScreenSaver.Quillomere]\r\nCurrent Image=pic.jpg\r\n");
    struct stat status {};
    ASSERT_EQ(stat(IniPath().c_str(), &status), 0);
    // The mask drops the file type bits that st_mode also holds; 0600 lets the owner alone read
    // and write.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    char buffer[20];
    GetPrivateProfileString("screensaver.quillomere", "current image", "", buffer, sizeof buffer, "control.ini");
    EXPECT_STREQ(buffer, "pic.jpg");
}

TEST_F(ProfileTest, RewriteKeepsTheFileMode) {
    WriteIni("[S]\nk=1\n");
    // 0640 differs from the 0600 that a new file gets, so a rewrite that lost the old mode would
    // show.
    chmod(IniPath().c_str(), 0640);
    ASSERT_TRUE(WritePrivateProfileString("S", "k", "2", "control.ini"));
    struct stat status {};
    stat(IniPath().c_str(), &status);
    EXPECT_EQ(status.st_mode & 0777, 0640u);
}

TEST_F(ProfileTest, NamesWithBlanksAroundThemAreTheTrimmedNames) {
    WriteIni("[S]\nk=1\n");
    // The second round must find what the first one wrote; if the blanks counted as part of the
    // names, it would add duplicates.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(WritePrivateProfileString(" S\t", " k ", "2", "control.ini"));
        ASSERT_TRUE(WritePrivateProfileString(" T ", " j ", "3", "control.ini"));
    }
    EXPECT_EQ(ReadIni(), "[S]\nk=2\n\n[T]\nj=3\n");
    EXPECT_EQ(GetPrivateProfileInt(" T", "j ", 0, "control.ini"), 3u);
    ASSERT_TRUE(WritePrivateProfileString("S ", " k", nullptr, "control.ini"));
    ASSERT_TRUE(WritePrivateProfileString(" T", nullptr, nullptr, "control.ini"));
    // The blank line left over was written ahead of [T]; deleting T takes away its own lines and
    // not that one.
    EXPECT_EQ(ReadIni(), "[S]\n\n");
}

TEST_F(ProfileTest, DeletingFromAMissingFileMakesNoFile) {
    EXPECT_TRUE(WritePrivateProfileString("S", "k", nullptr, "control.ini"));
    EXPECT_TRUE(WritePrivateProfileString("S", nullptr, nullptr, "control.ini"));
    EXPECT_FALSE(std::filesystem::exists(IniPath()));
}

TEST_F(ProfileTest, RefusesWhatTheFormatCannotStore) {
    const std::string before = "[S]\nk=1\n";
    WriteIni(before);
    // Stored as they are, these would read back as something else: a line break starts a new line,
    // an equals sign in the key ends it early, [T] looks like a section header and ;k like a
    // comment.
    struct Refused {
        const char* section;
        const char* key;
        const char* value;
    } refused[] = {
        {"S", "k", "a\nb"}, {"S", "k", "a\r[T]"}, {"S", "a=b", "1"},   {"S\n", "k", "1"},
        {"S", "[T]", "1"},  {"S", ";k", "1"},     {nullptr, "k", "1"},
    };
    for (const Refused& r : refused) {
        EXPECT_FALSE(WritePrivateProfileString(r.section, r.key, r.value, "control.ini"));
    }
    EXPECT_FALSE(WritePrivateProfileString("S", "k", "1", ""));
    EXPECT_FALSE(WritePrivateProfileString("S", "k", "1", nullptr));
    // One check after all the calls is enough, since a refused call that still wrote something
    // would leave its change here.
    EXPECT_EQ(ReadIni(), before);
}

TEST_F(ProfileTest, DirectoryInPlaceOfTheFileFails) {
    std::filesystem::create_directory(IniPath());
    EXPECT_FALSE(WritePrivateProfileString("S", "k", "1", "control.ini"));
}

// Runs `body` in a child process and returns its exit code.
template <class Body>
int InChild(Body body) {
    pid_t child = fork();
    // _exit skips the exit handlers and does not flush the output buffers copied from the parent,
    // which would print pending test output twice.
    if (child == 0) _exit(body());
    int status = 0;
    waitpid(child, &status, 0);
    // An exit code lies between 0 and 255, so -1 can stand for a child ended by a signal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(ProfileTest, WriteThatCannotFinishLeavesTheOldFileWhole) {
    // The 2000 semicolons keep the file above the child's limit of 1024 bytes, whatever the length
    // of the new value.
    const std::string before = "[S]\r\nk=old\r\n" + std::string(2000, ';') + "\r\n";
    WriteIni(before);
    // The child may write files of at most 1 KB: the new file cannot be made.
    int result = InChild([] {
        // By default this signal ends the process when a write passes the limit; ignored, it lets
        // the write fail with an error instead.
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{1024, 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
        return int(WritePrivateProfileString("S", "k", "new", "control.ini"));
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(ReadIni(), before);
    // A partly written new file would show up as a further name in the directory.
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
        std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == "control.ini" || name == ".control.ini.lock") << "left behind: " << name;
    }
}

// Each process adds its own 40 keys to one section. If both read the same old file and wrote it
// back, the later one would drop the other's key, which then reads as the default 0.
TEST_F(ProfileTest, TwoProcessesWritingAtOnceLoseNoKey) {
    constexpr int kKeysEach = 40;
    auto writer = [](char prefix) {
        return [prefix] {
            for (int i = 0; i < kKeysEach; ++i) {
                // The char is joined as text, giving keys from a0 to a39 and b0 to b39.
                std::string key = prefix + std::to_string(i);
                if (!WritePrivateProfileString("S", key.c_str(), "1", "control.ini")) return 1;
            }
            return 0;
        };
    };
    pid_t first = fork();
    // The child has to end here; if it went on, it would fork a writer of its own and run the
    // checks as well.
    if (first == 0) _exit(writer('a')());
    pid_t second = fork();
    if (second == 0) _exit(writer('b')());
    for (pid_t child : {first, second}) {
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    for (char prefix : {'a', 'b'}) {
        for (int i = 0; i < kKeysEach; ++i) {
            std::string key = prefix + std::to_string(i);
            EXPECT_EQ(GetPrivateProfileInt("S", key.c_str(), 0, "control.ini"), 1u) << key;
        }
    }
}

}  // namespace
