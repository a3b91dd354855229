/*
 * Saves the static clock midway through a run, replays the next step from the restored state, and
 * expects exactly equal values, since any rounding difference would make replays drift.
 */
#include "engine/Time.h"

#include <gtest/gtest.h>

using namespace engine;

// A run put back to a saved point goes on exactly as the original did from there.
TEST(Time, RestoredStateAdvancesExactlyLikeTheRunItWasSavedFrom)
{
    const double steps[] = {0.016, 0.021, 1.0 / 60, 0.05};
    Time::Reset();
    Time::timeScale = 0.5f;
    for (double dt : steps)
        Time::Advance(dt);
    const TimeState saved = Time::Save();
    const float deltaAtSave = Time::deltaTime;
    Time::Advance(0.033);
    const TimeState original = Time::Save();
    const float originalTime = Time::time;

    // Reset wipes the clock, so the values checked next, timeScale included, must come from the
    // saved state.
    Time::Reset();
    Time::Restore(saved);
    EXPECT_EQ(Time::frameCount, 4);
    EXPECT_EQ(Time::timeScale, 0.5f);
    EXPECT_EQ(Time::deltaTime, deltaAtSave);
    EXPECT_EQ(Time::unscaledDeltaTimeAsDouble(), 0.05);
    Time::Advance(0.033);
    const TimeState replayed = Time::Save();
    EXPECT_EQ(replayed.time, original.time);
    EXPECT_EQ(replayed.unscaledTime, original.unscaledTime);
    EXPECT_EQ(replayed.frameCount, original.frameCount);
    EXPECT_EQ(Time::time, originalTime);
    // The clock is static, so it is left reset for other tests.
    Time::Reset();
}
