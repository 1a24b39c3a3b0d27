// In-process setup dialogs: the saver's strings and an empty settings record
// at the start of each test, as a setup run starts, on the headless platform.
#pragma once

#include <string>

#include "dialog_driver.h"
#include "saver_platform.h"

namespace saver_testing {

class SetupDialogsTest : public SaverPlatformTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The lines of the saver's section in control.ini, joined by ";".
    std::string SectionLines() const;
    // Writes control.ini with the saver's section holding `lines` (each ending in "\n").
    void StoreSettings(const std::string& lines);

    DialogDriver driver_;
};

// The record and its extension back at zero, and no background brush held.
void ClearSettingsRecord();

}  // namespace saver_testing
