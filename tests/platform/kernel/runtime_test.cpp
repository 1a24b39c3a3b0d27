#include "platform/runtime.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/host.h"

namespace {

TEST(RuntimeRandom, SeededSequenceRepeatsAndStaysInRange) {
    rtl::srand(1234);
    std::vector<int> first;
    for (int i = 0; i < 1000; ++i) first.push_back(rtl::rand());
    rtl::srand(1234);
    std::set<int> distinct;
    for (int value : first) {
        int again = rtl::rand();
        EXPECT_EQ(again, value);
        EXPECT_GE(again, 0);
        EXPECT_LE(again, 32767);
        distinct.insert(again);
    }
    EXPECT_GT(distinct.size(), 900u);  // not stuck in a short cycle
    rtl::srand(1235);
    EXPECT_NE(rtl::rand(), first[0]);
}

TEST(RuntimeTime, FollowsTheSimulatedClock) {
    platform::HostOptions saved = platform::Options();
    platform::HostOptions options = saved;
    options.simulatedClock = true;
    platform::SetOptions(options);
    platform::ResetClock();

    rtl::time_t32 stored = 0;
    rtl::time_t32 start = rtl::time(&stored);
    EXPECT_EQ(stored, start);
    EXPECT_EQ(start, platform::CalendarSeconds());
    platform::AdvanceSimulatedClock(61500);
    rtl::time_t32 later = rtl::time(nullptr);
    EXPECT_EQ(later - start, 61);
    EXPECT_DOUBLE_EQ(rtl::difftime(later, start), 61.0);
    EXPECT_DOUBLE_EQ(rtl::difftime(start, later), -61.0);

    platform::SetOptions(saved);
    platform::ResetClock();
}

}  // namespace
