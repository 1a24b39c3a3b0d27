/*
 * Gives each test a known starting point by setting the platform's options and clearing the
 * saver's globals, then lets it drive the saver through files, messages and strings. SetUp
 * installs the options before the resets. A test that needs the saver's strings calls
 * LoadSaverStrings itself, since SetUp leaves the section name empty.
 */
#include "saver_platform.h"

#include "default_saver.h"
#include "entry.h"
#include "password_encoding.h"
#include "platform/host.h"
#include "platform/host_input.h"
#include "platform/host_screen.h"
#include "platform/resource.h"
#include "platform/window.h"
#include "string_buffers.h"

namespace saver_testing {
namespace {

void ResetSaverState() {
    AppInstance = HINSTANCE();
    SaverWindow = HWND();
    HelpMessage = 0;
    HelpHookInstance = nullptr;
    PreviousFilterHook = nullptr;
    PenRegistration = nullptr;
    MouseBaseline = POINT();
    MouseBaselineSet = 0;
    PasswordCheckActive = 0;
    SettingsSection[0] = '\0';
}

}  // namespace

void SaverPlatformTest::SetUp() {
    platform::HostOptions options;
    options.display = platform::DisplayKind::Headless;
    options.simulatedClock = true;
    options.screenWidth = kScreenWidth;
    options.screenHeight = kScreenHeight;
    options.screenDepth = 24;
    options.windowsDir = windowsDir_.path();
    platform::SetOptions(options);
    platform::ResetClock();
    platform::ResetScreen();
    platform::ResetWindowManager();
    ResetSaverState();
}

void SaverPlatformTest::TearDown() {
    platform::ResetWindowManager();
    ResetSaverState();
}

void SaverPlatformTest::WriteControlIni(const std::string& text) {
    testing_support::WriteFile(windowsDir_.file("control.ini"), text);
}

std::string SaverPlatformTest::ReadControlIni() const {
    return testing_support::ReadFile(windowsDir_.file("control.ini"));
}

// Starts from the options in force, so the Windows directory, depth and simulated clock from SetUp
// stay as they are.
void SaverPlatformTest::UseScreen(INT16 width, INT16 height) {
    platform::HostOptions options = platform::Options();
    options.screenWidth = width;
    options.screenHeight = height;
    platform::SetOptions(options);
    platform::ResetScreen();
}

bool SaverPlatformTest::Pump() {
    MSG msg;
    while (PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE)) {
        // Stops at once, so messages behind the quit stay queued. After PostQuitMessage(3),
        // quitCode_ is 3; without a quit it keeps its earlier value.
        if (msg.message == WM_QUIT) {
            quitCode_ = msg.wParam;
            return true;
        }
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return false;
}

void LoadSaverStrings() {
    AppInstance = platform::ProgramInstance();
    // Needs AppInstance set just above, as the string is looked up in that instance.
    LoadString(AppInstance, IDS_SETTINGS_SECTION, SettingsSection, kSettingsSectionSize);
    LoadStringResources();
}

std::string EncodedPassword(std::string typed) {
    // Encodes in place in the by-value parameter, so the caller's string is untouched and the
    // length stays the same.
    EncodePassword(typed.data());
    return typed;
}

std::string CursorText() {
    POINT p;
    GetCursorPos(&p);
    return std::to_string(p.x) + "," + std::to_string(p.y);
}

}  // namespace saver_testing
