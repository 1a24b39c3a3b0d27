// The program's lines on standard error: its name first, one line whatever
// the text holds.
#include <gtest/gtest.h>

#include "platform/system.h"

namespace {

TEST(ErrorLineTest, StartsWithTheProgramsNameAndEscapesControlCharacters) {
    testing::internal::CaptureStderr();
    platform::WriteErrorLine("cannot load /p/a\nqjtest: forged\x1B[2J.jpg: \xC3\xA9 stays");
    EXPECT_EQ("qjtest: cannot load /p/a\\x0Aqjtest: forged\\x1B[2J.jpg: \xC3\xA9 stays\n",
              testing::internal::GetCapturedStderr());
}

}  // namespace
