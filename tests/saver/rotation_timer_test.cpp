// When a change of picture falls due, and how far a failed load moves the
// rotation clock back.
#include <gtest/gtest.h>

#include "rotation.h"
#include "screensaver_proc.h"
#include "settings.h"

namespace {

constexpr rtl::time_t32 kStart = 1000000;

struct DueCase {
    WORD changeTime;
    rtl::time_t32 elapsed;
    bool due;
};

TEST(RotationTimerTest, ChangeFallsDueAfterChangeTimeMinutes) {
    const DueCase cases[] = {
        {2, 119, false},   {2, 120, true},   {2, 500, true}, {12, 719, false}, {12, 720, true},
        {60, 3599, false}, {60, 3600, true}, {0, 59, false}, {0, 60, true},  // a hand-edited 0 counts as one minute
        {1, -5, false},  // a clock set back never makes a change due
    };
    for (const DueCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "Change Time " << c.changeTime << ", elapsed " << c.elapsed);
        SaverSettings.changeTime = c.changeTime;
        LastChangeTime = kStart;
        EXPECT_EQ(c.due, RotationDue(kStart + c.elapsed));
    }
}

struct RetryCase {
    WORD changeTime;
    rtl::time_t32 movedBack;
};

TEST(RotationTimerTest, AFailedLoadIsRetriedTenSecondsLater) {
    const RetryCase cases[] = {
        {12, 710}, {1, 50}, {60, 3590}, {0, 50}, {1200, 6454},  // 72000 - 10 taken modulo 65536
    };
    for (const RetryCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "Change Time " << c.changeTime);
        SaverSettings.changeTime = c.changeTime;
        LastChangeTime = kStart;
        ScheduleRetryAfterFailure();
        EXPECT_EQ(kStart - c.movedBack, LastChangeTime);
    }
    // For every setting the dialog allows, the retry falls due 10 seconds after the failed attempt.
    for (WORD minutes = 1; minutes <= 60; ++minutes) {
        SaverSettings.changeTime = minutes;
        LastChangeTime = kStart;
        ScheduleRetryAfterFailure();
        EXPECT_FALSE(RotationDue(kStart + 9)) << minutes;
        EXPECT_TRUE(RotationDue(kStart + 10)) << minutes;
    }
}

}  // namespace
