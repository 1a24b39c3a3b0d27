/*
 * Checks which directory GetWindowsDirectory reports and that a write creates it. The host option
 * comes first, then QJTEST_WINDIR, then XDG_CONFIG_HOME, and last .config under HOME. The tests
 * change the environment and the host options of the whole process; ScopedEnvironment and the
 * fixture put them back.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/host.h"
#include "platform/profile.h"
#include "temp_dir.h"

namespace {

// Sets or clears an environment variable for the test's life.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, std::optional<std::string> value) : name_(name) {
        // Copied before the change, because setenv and unsetenv may make the pointer from getenv
        // invalid. An empty saved_ means the variable was not set, which is not the same as set to
        // an empty text.
        if (const char* old = std::getenv(name)) saved_ = old;
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnvironment() {
        if (saved_) {
            setenv(name_, saved_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    // Not copied, so the name must outlive the object, as a string literal does.
    const char* name_;
    std::optional<std::string> saved_;
};

class WindowsDirectoryTest : public ::testing::Test {
protected:
    void SetUp() override { saved_ = platform::Options(); }
    void TearDown() override { platform::SetOptions(saved_); }

    void SetWindowsDirOption(const std::string& path) {
        // Starting from the saved options keeps repeated calls from building on one another.
        platform::HostOptions options = saved_;
        options.windowsDir = path;
        platform::SetOptions(options);
    }

    static std::string Current() {
        char buffer[256];
        UINT length = GetWindowsDirectory(buffer, sizeof buffer);
        EXPECT_EQ(length, std::string(buffer).size());
        return buffer;
    }

    testing_support::TempDir temp_;

private:
    platform::HostOptions saved_;
};

TEST_F(WindowsDirectoryTest, OptionThenEnvironmentThenXdgDefault) {
    ScopedEnvironment home("HOME", temp_.file("home"));
    ScopedEnvironment xdg("XDG_CONFIG_HOME", std::nullopt);
    ScopedEnvironment windir("QJTEST_WINDIR", std::nullopt);
    // An empty option counts as not set, so the search goes on to the environment.
    SetWindowsDirOption("");
    EXPECT_EQ(Current(), temp_.file("home/.config/qjtest"));
    {
        // A second object for the same variable: it goes first and restores the unset state, then
        // the outer one restores the value from before the test.
        ScopedEnvironment config("XDG_CONFIG_HOME", temp_.file("config"));
        EXPECT_EQ(Current(), temp_.file("config/qjtest"));
        // The slash at the end must not appear in the result.
        ScopedEnvironment fromEnvironment("QJTEST_WINDIR", temp_.file("env/"));
        EXPECT_EQ(Current(), temp_.file("env"));
        SetWindowsDirOption(temp_.file("option"));
        EXPECT_EQ(Current(), temp_.file("option"));
    }
}

TEST_F(WindowsDirectoryTest, MadeOnDemandPrivateToTheUser) {
    std::string dir = temp_.file("a/b/windows");
    SetWindowsDirOption(dir);
    ASSERT_TRUE(WritePrivateProfileString("S", "k", "v", "control.ini"));
    struct stat status {};
    ASSERT_EQ(stat(dir.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    EXPECT_EQ(testing_support::ReadFile(dir + "/control.ini"), "[S]\r\nk=v\r\n");
}

TEST_F(WindowsDirectoryTest, TooSmallBufferGetsTheSizeNeeded) {
    SetWindowsDirOption(temp_.path());
    char buffer[4] = "xyz";
    // The size needed counts the NUL, so it is one more than the length a successful call returns.
    EXPECT_EQ(GetWindowsDirectory(buffer, sizeof buffer), temp_.path().size() + 1);
    EXPECT_STREQ(buffer, "xyz");
}

}  // namespace
