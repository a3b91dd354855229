/*
 * Checks one static clock in its two modes: reading the OS time and replaying a given list of
 * readings. A tap sees readings from both modes, in the order they were handed out.
 */
#include "engine/WallClock.h"

#include <chrono>
#include <gtest/gtest.h>
#include <vector>

using namespace engine;

TEST(WallClock, ReadsTheOsClockAndServesARecordedRunsReadingsInOrder)
{
    std::vector<WallTime> tapped;
    WallClock::SetTap([&](const WallTime& t) { tapped.push_back(t); });
    // Taken before the clock is read, so it is a lower bound for both OS readings in this test.
    const int64_t before =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    const WallTime now = WallClock::Now();
    EXPECT_GE(now.unixNanoseconds, before);
    EXPECT_LT(now.unixNanoseconds - before, int64_t{60} * 1000000000);
    EXPECT_LE(std::abs(now.utcOffsetSeconds), 14 * 3600);

    const WallTime a{1000, 3600}, b{2000, -7200};
    WallClock::Replay({a, b});
    EXPECT_EQ(WallClock::Now(), a);
    EXPECT_EQ(WallClock::Now(), b);
    EXPECT_EQ(WallClock::Now(), b) << "the last reading again once they are used up";
    EXPECT_EQ(tapped, (std::vector<WallTime>{now, a, b, b}));

    // An empty list ends the replay. The tap goes too, because it holds a reference to the local
    // vector and the static clock outlives this test.
    WallClock::Replay({});
    WallClock::SetTap({});
    EXPECT_GE(WallClock::Now().unixNanoseconds, before) << "the OS clock again";
}
