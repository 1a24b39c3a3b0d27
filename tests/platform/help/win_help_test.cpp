// WinHelp's answers when no viewer can take the request.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/help.h"
#include "platform/host.h"
#include "temp_dir.h"

namespace {

// Checks what WinHelp returns when no viewer takes the request, with the display kind and a
// temporary Windows directory set through Use before each call. Unsupported commands fail,
// quitting with no viewer succeeds, and an unreachable display gives false.
class WinHelpTest : public ::testing::Test {
protected:
    void Use(platform::DisplayKind display) {
        platform::HostOptions options;
        options.display = display;
        options.windowsDir = windowsDir_.path();
        platform::SetOptions(options);
    }
    testing_support::TempDir windowsDir_;
};

TEST_F(WinHelpTest, CommandsItDoesNotKnowAreRefusedAndQuitWithoutAViewerIsNothingToDo) {
    Use(platform::DisplayKind::Headless);
    EXPECT_FALSE(WinHelp(HWND(), "", HELP_KEY, 0));
    EXPECT_FALSE(WinHelp(HWND(), "", HELP_HELPONHELP, 0));
    EXPECT_TRUE(WinHelp(HWND(), "", HELP_QUIT, 0));
}

TEST_F(WinHelpTest, IsFalseWhenTheViewerCannotReachTheDisplay) {
    Use(platform::DisplayKind::Sdl);
    // Copied into strings because setenv and unsetenv may invalidate the pointers getenv returned.
    // Both variables are restored before the result is checked.
    std::string display = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
    std::string wayland = std::getenv("WAYLAND_DISPLAY") ? std::getenv("WAYLAND_DISPLAY") : "";
    setenv("DISPLAY", ":4093", 1);  // no X server listens there
    unsetenv("WAYLAND_DISPLAY");
    BOOL result = WinHelp(HWND(), "", HELP_CONTEXT, 100);
    display.empty() ? unsetenv("DISPLAY") : setenv("DISPLAY", display.c_str(), 1);
    if (!wayland.empty()) setenv("WAYLAND_DISPLAY", wayland.c_str(), 1);
    EXPECT_FALSE(result);
}

}  // namespace
