/*
 * Resets the global settings before and after each test, outside the base fixture's own set-up and
 * tear-down, and flattens the saver's section into one comparable string.
 */
#include "setup_fixture.h"

#include <cstring>
#include <sstream>

#include "platform/gdi.h"
#include "settings.h"

namespace saver_testing {

void ClearSettingsRecord() {
    if (BackgroundBrush) DeleteObject(BackgroundBrush);
    // With the handle cleared, a repeated call skips the delete.
    BackgroundBrush = HBRUSH();
    std::memset(static_cast<void*>(&SaverSettings), 0, sizeof SaverSettings);
    std::memset(static_cast<void*>(&SaverExtension), 0, sizeof SaverExtension);
}

void SetupDialogsTest::SetUp() {
    SaverPlatformTest::SetUp();
    ClearSettingsRecord();
    LoadSaverStrings();
}

void SetupDialogsTest::TearDown() {
    SaverPlatformTest::TearDown();
    ClearSettingsRecord();
}

std::string SetupDialogsTest::SectionLines() const {
    std::istringstream in(ReadControlIni());
    std::string joined;
    bool inSection = false;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line[0] == '[') {
            // Each header line sets the flag afresh, so "a=1", "[Other]", "b=2" after the saver's
            // header yields just "a=1".
            inSection = line == "[ScreenSaver.Quillomere]";
            continue;
        }
        if (inSection) joined += (joined.empty() ? "" : ";") + line;
    }
    return joined;
}

void SetupDialogsTest::StoreSettings(const std::string& lines) {
    WriteControlIni("[ScreenSaver.Quillomere]\n" + lines);
}

}  // namespace saver_testing
