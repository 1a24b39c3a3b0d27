// Writers killed at random moments: the settings file stays whole, no
// temporary file is ever readable by others, and the next write removes
// what a killed writer left behind.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/profile.h"
#include "profile_fixture.h"

namespace {

constexpr int kKills = 50;
// Must equal the length of the password the test first puts in the file ("abcdefgh"), because a
// writer may be killed before its first write lands and the old value is then read back.
constexpr char kPasswordLength = 8;

// The temporary files of control.ini's writes in the directory.
std::vector<std::filesystem::path> Temporaries(const std::string& directory) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        std::string name = entry.path().filename().string();
        // The lock shares the prefix but outlives a write, so it does not count as a temporary.
        if (name.starts_with(".control.ini.") && name != ".control.ini.lock") found.push_back(entry.path());
    }
    return found;
}

mode_t ModeOf(const std::filesystem::path& path) {
    struct stat status {};
    lstat(path.c_str(), &status);
    return status.st_mode & 0777;
}

// Writes a new password of kPasswordLength characters again and again.
[[noreturn]] void WriteForEver(unsigned seed) {
    std::mt19937 random(seed);
    for (;;) {
        std::string password;
        for (int i = 0; i < kPasswordLength; ++i) password += char('a' + random() % 26);
        WritePrivateProfileString("ScreenSaver", "Password", password.c_str(), "control.ini");
    }
}

// Each round forks a writer, kills it after a short delay and examines what is on disk. Only after
// the last round does an undisturbed write have to clear the directory.
TEST_F(ProfileTest, KilledWritersLeaveAWholeFileAndNoReadableTemporary) {
    WriteIni("[ScreenSaver]\nPassword=abcdefgh\n[ScreenSaver.Quillomere]\nStep=3\n");
    chmod(IniPath().c_str(), 0644);
    std::mt19937 random(12345);
    int leftBehind = 0;
    // The counter hides the function of the same name, which is why the call below is written
    // ::kill.
    for (int kill = 0; kill < kKills; ++kill) {
        pid_t writer = fork();
        // The child never returns from this call, so it cannot run the parent's checks. The round
        // number as seed gives each writer its own passwords.
        if (writer == 0) WriteForEver(unsigned(kill));
        // Between 2 and just under 22 milliseconds, so that kills fall at different points of a
        // write.
        std::this_thread::sleep_for(std::chrono::microseconds(2000 + random() % 20000));
        ::kill(writer, SIGKILL);
        waitpid(writer, nullptr, 0);

        char password[16];
        GetPrivateProfileString("ScreenSaver", "Password", "", password, sizeof password, "control.ini");
        // Old and new passwords alike have eight letters; any other length means a torn or missing
        // value.
        EXPECT_EQ(std::string(password).size(), std::size_t(kPasswordLength)) << "kill " << kill;
        // No writer touches this section, so losing it shows that the rest of the file was not
        // carried over. The default 0 cannot pass for the stored 3.
        EXPECT_EQ(GetPrivateProfileInt("ScreenSaver.Quillomere", "Step", 0, "control.ini"), 3u) << "kill " << kill;
        for (const auto& temporary : Temporaries(dir_.path())) {
            ++leftBehind;
            // control.ini itself is 0644, so a temporary that carried its mode would fail here.
            EXPECT_EQ(ModeOf(temporary) & 0077, 0u) << temporary << " after kill " << kill;
        }
    }
    ASSERT_TRUE(WritePrivateProfileString("ScreenSaver.Quillomere", "Step", "4", "control.ini"));
    EXPECT_TRUE(Temporaries(dir_.path()).empty());
    // Recorded, not asserted: a kill may fall where no temporary exists.
    RecordProperty("temporaries_left_by_kills", leftBehind);
}

TEST_F(ProfileTest, AWriteRemovesOnlyTheTemporariesOfItsOwnFile) {
    WriteIni("[S]\nk=1\n");
    // Both are ".control.ini." followed by six letters or digits. The names below each miss that
    // pattern in one way: "lock", seven characters, a hyphen, another file's name, no leading dot.
    const std::vector<std::string> leftovers = {".control.ini.Ab12Cd", ".control.ini.zzzzzz"};
    const std::vector<std::string> others = {".control.ini.lock", ".control.ini.Ab12Cd7", ".control.ini.Ab-2Cd",
                                             ".other.ini.Ab12Cd", "control.ini.Ab12Cd"};
    for (const std::string& name : leftovers) testing_support::WriteFile(dir_.file(name), "Password=secret\n");
    for (const std::string& name : others) testing_support::WriteFile(dir_.file(name), "keep\n");
    ASSERT_TRUE(WritePrivateProfileString("S", "k", "2", "control.ini"));
    for (const std::string& name : leftovers) EXPECT_FALSE(std::filesystem::exists(dir_.file(name))) << name;
    for (const std::string& name : others) EXPECT_TRUE(std::filesystem::exists(dir_.file(name))) << name;
}

}  // namespace
