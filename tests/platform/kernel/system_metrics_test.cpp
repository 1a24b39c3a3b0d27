/*
 * Checks that GetSystemMetrics takes the screen size from the host options, gives fixed values for
 * the other metrics tested and returns 0 for index 999.
 */
#include <gtest/gtest.h>

#include "platform/host.h"
#include "platform/system.h"

namespace {

TEST(SystemMetrics, ScreenSizeComesFromTheHost) {
    // The options outlive the test, so the old ones are put back at its end.
    platform::HostOptions saved = platform::Options();
    platform::HostOptions options = saved;
    options.screenWidth = 1024;
    options.screenHeight = 768;
    platform::SetOptions(options);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 768);
    platform::SetOptions(saved);
}

TEST(SystemMetrics, FixedValues) {
    EXPECT_EQ(GetSystemMetrics(SM_PENWINDOWS), 0);
    EXPECT_EQ(GetSystemMetrics(SM_CXICON), 32);
    EXPECT_EQ(GetSystemMetrics(SM_CYICON), 32);
    EXPECT_EQ(GetSystemMetrics(SM_MOUSEPRESENT), 1);
    EXPECT_EQ(GetSystemMetrics(999), 0);
}

}  // namespace
