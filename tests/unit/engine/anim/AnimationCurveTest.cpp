/*
 * Evaluates animation curves at chosen times and compares them with values worked out by hand.
 * Keys are written as time, value, incoming tangent and outgoing tangent; a time between two keys
 * is blended from them, and a time outside the range goes through the wrap mode of that side. The
 * later tests cover curves with too few keys, times that are not finite, and inserting keys.
 */
#include "engine/anim/AnimationCurve.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace engine;

TEST(AnimationCurve, LinearKeysInterpolateAndHoldTheirEnds)
{
    AnimationCurve c = AnimationCurve::Linear(0, 0, 2, 10);
    EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 2.5f);
    EXPECT_FLOAT_EQ(c.Evaluate(1.0f), 5.0f);
    EXPECT_FLOAT_EQ(c.Evaluate(2.0f), 10.0f);
    EXPECT_FLOAT_EQ(c.Evaluate(-1.0f), 0.0f);
    EXPECT_FLOAT_EQ(c.Evaluate(7.0f), 10.0f);
    EXPECT_EQ(c.length(), 2);
}

TEST(AnimationCurve, HermiteSegmentsFollowTheirTangentsScaledBySegmentLength)
{
    // Flat ends: smoothstep.
    AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    // Smoothstep is 3t^2 - 2t^3, so t = 0.25 gives 0.1875 - 0.03125 = 0.15625.
    EXPECT_FLOAT_EQ(ease.Evaluate(0.25f), 0.15625f);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.75f), 0.84375f);

    // Slopes +1 and -1 over two seconds: the Hermite cubic is exactly the parabola t - t^2 / 2.
    AnimationCurve bump{{0, 0, 0, 1}, {2, 0, -1, 0}};
    // Tangents are slopes per second and must be multiplied by the segment's 2 s. At t = 1 that
    // gives 0.5; unscaled tangents would give 0.25.
    for (float t : {0.25f, 0.5f, 1.0f, 1.5f})
        EXPECT_NEAR(bump.Evaluate(t), t - t * t / 2, 1e-6f) << t;

    // An infinite tangent makes a step that holds the left key.
    float inf = std::numeric_limits<float>::infinity();
    AnimationCurve step{{0, 3, 0, inf}, {1, 7, 0, 0}};
    EXPECT_FLOAT_EQ(step.Evaluate(0.99f), 3.0f);
    EXPECT_FLOAT_EQ(step.Evaluate(1.0f), 7.0f);
}

TEST(AnimationCurve, WrapModesRepeatTheKeysTimeRange)
{
    // Keys from t = 1 to t = 3 (value 0 to 10), so wrapping must respect the first key's time.
    struct Case
    {
        CurveWrapMode pre, post;
        float time;
        float expected;
    };
    // Loop past the end: 3.5 is 0.5 beyond the last key, so it reads as 1.5 and gives 2.5.
    // PingPong mirrors the same time to 2.5 and gives 7.5; its full period is 4 s, so 5.0 is back
    // at the first key. Before the start, Loop takes 0.5 to 2.5 (7.5) and PingPong takes it to 1.5
    // (2.5).
    const Case cases[] = {
        {CurveWrapMode::Once, CurveWrapMode::Once, 4.0f, 10.0f},
        {CurveWrapMode::Once, CurveWrapMode::Once, 0.0f, 0.0f},
        {CurveWrapMode::Once, CurveWrapMode::Loop, 3.5f, 2.5f},
        {CurveWrapMode::Once, CurveWrapMode::Loop, 4.0f, 5.0f},
        {CurveWrapMode::Once, CurveWrapMode::Loop, 11.5f, 2.5f},
        {CurveWrapMode::Once, CurveWrapMode::PingPong, 3.5f, 7.5f},
        {CurveWrapMode::Once, CurveWrapMode::PingPong, 4.0f, 5.0f},
        {CurveWrapMode::Once, CurveWrapMode::PingPong, 5.0f, 0.0f},
        {CurveWrapMode::Once, CurveWrapMode::PingPong, 5.5f, 2.5f},
        {CurveWrapMode::Loop, CurveWrapMode::Once, 0.5f, 7.5f},
        {CurveWrapMode::Loop, CurveWrapMode::Once, 0.0f, 5.0f},
        {CurveWrapMode::PingPong, CurveWrapMode::Once, 0.5f, 2.5f},
        {CurveWrapMode::PingPong, CurveWrapMode::Once, 0.0f, 5.0f},
    };
    for (const Case& k : cases)
    {
        AnimationCurve c = AnimationCurve::Linear(1, 0, 3, 10);
        c.preWrapMode = k.pre;
        c.postWrapMode = k.post;
        EXPECT_NEAR(c.Evaluate(k.time), k.expected, 1e-5f)
            << "pre " << static_cast<int>(k.pre) << " post " << static_cast<int>(k.post) << " t " << k.time;
    }
}

TEST(AnimationCurve, DegenerateCurvesAndInputsGiveDefinedValues)
{
    AnimationCurve empty;
    EXPECT_EQ(empty.Evaluate(1), 0.0f);
    AnimationCurve one{{2, 4, 0, 0}};
    // A single key spans no time, so looping has no period to divide by and the key's value is
    // returned.
    one.postWrapMode = CurveWrapMode::Loop;
    EXPECT_EQ(one.Evaluate(9), 4.0f);

    AnimationCurve c = AnimationCurve::Linear(0, 1, 1, 2);
    c.postWrapMode = CurveWrapMode::Loop;
    // Times that are not finite skip the wrapping even in Loop mode: NaN and minus infinity give
    // the first key's value, plus infinity the last one's.
    EXPECT_EQ(c.Evaluate(std::nanf("")), 1.0f);
    EXPECT_EQ(c.Evaluate(std::numeric_limits<float>::infinity()), 2.0f);
    EXPECT_EQ(c.Evaluate(-std::numeric_limits<float>::infinity()), 1.0f);

    // Two keys at the same time: a jump, no division by zero.
    AnimationCurve jump{{1, 0, 0, 0}, {1, 5, 0, 0}};
    EXPECT_EQ(jump.Evaluate(0.5f), 0.0f);
    EXPECT_EQ(jump.Evaluate(1.5f), 5.0f);
}

TEST(AnimationCurve, AddKeyKeepsTimeOrderAndRefusesATakenTime)
{
    AnimationCurve c;
    // AddKey returns the index where the key landed, or -1 when it is refused. The key at 0 goes
    // in front of the one at 1, so both calls return 0. The refused 99 must leave the value 2 in
    // place, and NaN is refused because it has no place in the time order.
    EXPECT_EQ(c.AddKey(1, 10), 0);
    EXPECT_EQ(c.AddKey(0, 0), 0);
    EXPECT_EQ(c.AddKey(0.5f, 2), 1);
    EXPECT_EQ(c.AddKey(0.5f, 99), -1);
    EXPECT_EQ(c.AddKey(std::nanf(""), 1), -1);
    ASSERT_EQ(c.length(), 3);
    EXPECT_EQ(c.keys[0].time, 0.0f);
    EXPECT_EQ(c.keys[1].value, 2.0f);
    EXPECT_EQ(c.keys[2].time, 1.0f);
    // Flat tangents through the middle key.
    EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 2.0f);
    EXPECT_FLOAT_EQ(AnimationCurve::Constant(0, 1, 3).Evaluate(0.4f), 3.0f);
}
