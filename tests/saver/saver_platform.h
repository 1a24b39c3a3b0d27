// An in-process headless platform for saver tests: a fresh window manager on
// the simulated clock, a Windows directory of the test's own, and the saver's
// program-wide state back at its start values.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/types.h"
#include "temp_dir.h"

namespace saver_testing {

inline constexpr INT16 kScreenWidth = 640;
inline constexpr INT16 kScreenHeight = 480;

class SaverPlatformTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes control.ini in the test's Windows directory, and reads it back
    // ("" when there is none).
    void WriteControlIni(const std::string& text);
    std::string ReadControlIni() const;

    // A screen of this size (depth 24) from now on, made afresh.
    void UseScreen(INT16 width, INT16 height);

    // Dispatches every message that is waiting, as the message loop would.
    // Returns true when it met the quit message (its wParam in quitCode_).
    bool Pump();

    testing_support::TempDir windowsDir_;
    int quitCode_ = -1;
};

// The program instance and the saver's strings, loaded the way the entry
// and the saver window load them.
void LoadSaverStrings();

// A typed password in its encoded form (EncodePassword on a copy).
std::string EncodedPassword(std::string typed);

// The cursor position as a short text, "x,y", for readable comparisons.
std::string CursorText();

}  // namespace saver_testing
