// A Windows directory of the test's own, restored afterwards.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/host.h"
#include "temp_dir.h"

// Gives each test its own dir_ as the Windows directory, so the bare name "control.ini" in the
// profile calls lands there. SetUp changes one field of a copy of the options; TearDown puts the
// saved options back whole.
class ProfileTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = platform::Options();
        platform::HostOptions options = saved_;
        options.windowsDir = dir_.path();
        platform::SetOptions(options);
    }
    void TearDown() override { platform::SetOptions(saved_); }

    std::string IniPath() const { return dir_.file("control.ini"); }
    void WriteIni(const std::string& bytes) const { testing_support::WriteFile(IniPath(), bytes); }
    std::string ReadIni() const { return testing_support::ReadFile(IniPath()); }

    testing_support::TempDir dir_;

private:
    platform::HostOptions saved_;
};
