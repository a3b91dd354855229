/*
 * Fixes the conventions of the maths helpers with known numbers: the order of Euler rotations, the
 * range of angles read back, rounding and saturation when floats become integers, and the bounds
 * of random ranges. Rotations are judged mostly by where they send the axis vectors, since
 * different angle triples can mean the same rotation. The random tests set the seed first, so
 * their draws repeat from run to run.
 */
#include "engine/Math.h"

#include "engine/Random.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace engine;

namespace
{
// Compares component by component, so the tolerance holds for each axis and not for the distance.
void ExpectNear(Vector3 got, Vector3 expected, float tolerance = 1e-3f)
{
    EXPECT_NEAR(got.x, expected.x, tolerance);
    EXPECT_NEAR(got.y, expected.y, tolerance);
    EXPECT_NEAR(got.z, expected.z, tolerance);
}
} // namespace

TEST(Math, EulerAppliesZThenXThenY)
{
    // A camera pitched 80 degrees looks down at the table in front of it.
    ExpectNear(Euler(80, 0, 0) * Vec3::forward, Vector3(0, -0.985f, 0.174f));
    // Forward is +z and right is +x, so a quarter turn about y takes one to the other.
    ExpectNear(Euler(0, 90, 0) * Vec3::forward, Vec3::right);
    ExpectNear(Euler(0, 0, 90) * Vec3::right, Vec3::up);
    // Order matters here: z turns right into up, which y then leaves alone.
    ExpectNear(Euler(0, 90, 90) * Vec3::right, Vec3::up);
    // x turns forward into down, which y then leaves alone.
    ExpectNear(Euler(90, 90, 0) * Vec3::forward, Vec3::down);
    // In a product the rightmost rotation acts first: z by -70, then x by 25, then y by 40.
    Quaternion composed = Euler(0, 40, 0) * Euler(25, 0, 0) * Euler(0, 0, -70);
    EXPECT_LT(Angle(Euler(25, 40, -70), composed), 1e-2f);
}

TEST(Math, ToEulerReadsBackInZeroTo360AndAHairBelow360AsZero)
{
    struct Case
    {
        Vector3 in;
        Vector3 out;
    };
    // Each angle is brought into its turn: -30 becomes 330 and 370 becomes 10. An angle of
    // 359.9999 must read as 0, because rounding it up would give 360, which is outside the range.
    const Case cases[] = {
        {{10, 20, 30}, {10, 20, 30}},   {{-30, 370, 45}, {330, 10, 45}},      {{0, -90, 0}, {0, 270, 0}},
        {{0, 359.9999f, 0}, {0, 0, 0}}, {{-0.0001f, 0, -0.0001f}, {0, 0, 0}}, {{80, 0, 0}, {80, 0, 0}},
        {{0, 180, 0}, {0, 180, 0}},     {{300, 200, 100}, {300, 200, 100}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.in.x << " " << c.in.y << " " << c.in.z);
        Vector3 e = ToEuler(Euler(c.in));
        for (int i = 0; i < 3; i++)
        {
            // Checked apart from the comparison below, whose tolerance would let a slightly
            // negative angle pass for zero.
            EXPECT_GE(e[i], 0.0f);
            EXPECT_LT(e[i], 360.0f);
        }
        ExpectNear(e, c.out, 2e-2f);
    }
    // Angles at and near the poles come back as a triple for the same rotation (within ~0.1 degree).
    for (Vector3 in : {Vector3(90, 30, 0), Vector3(-90, 10, 20), Vector3(120, 0, 0), Vector3(89.99f, 45, 45),
                       Vector3(89.74f, -265, -542), Vector3(-89.9f, 10, 70), Vector3(89.8f, 30, 40)})
    {
        SCOPED_TRACE(testing::Message() << in.x << " " << in.y << " " << in.z);
        // With x near 90 or -90 the y and z turns share an axis and many triples give one
        // rotation, so the angles themselves can't be compared. Two rotated axes are compared
        // instead, which together fix the rotation.
        Quaternion back = Euler(ToEuler(Euler(in)));
        ExpectNear(back * Vec3::forward, Euler(in) * Vec3::forward, 2e-3f);
        ExpectNear(back * Vec3::right, Euler(in) * Vec3::right, 2e-3f);
    }
}

TEST(Math, NormalizedOfANearZeroVectorIsZero)
{
    // Too short to have a usable direction: the result is zero, not a unit vector along x.
    EXPECT_EQ(Normalized(Vector3(1e-7f, 0, 0)), Vec3::zero);
    EXPECT_EQ(Normalized(Vector3(0)), Vec3::zero);
    EXPECT_EQ(Normalized(Vector2(0, 1e-7f)), Vector2(0));
    ExpectNear(Normalized(Vector3(3, 4, 0)), Vector3(0.6f, 0.8f, 0), 1e-6f);
}

TEST(Math, FloatToIntSaturatesAndNanGivesZero)
{
    constexpr int maxInt = std::numeric_limits<int>::max();
    constexpr int minInt = std::numeric_limits<int>::min();
    struct Case
    {
        double in;
        int out;
    };
    // In-range values are cut towards zero, so -2.7 gives -2. Values out of range stop at the
    // nearer limit, where a plain cast would be undefined behaviour.
    const Case cases[] = {
        {std::nan(""), 0}, {1e20, maxInt}, {-1e20, minInt},        {INFINITY, maxInt},      {-INFINITY, minInt},
        {2.7, 2},          {-2.7, -2},     {2147483647.0, maxInt}, {-2147483648.0, minInt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Mathf::ToIntSaturated(c.in), c.out) << c.in;
    // Floor goes down, not towards zero; a cast would give 0 here.
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(0.2f), 1);
    // Halves go to the even neighbour, so 2.5 gives 2 while 3.5 gives 4.
    EXPECT_EQ(Mathf::RoundToInt(2.5f), 2);
    EXPECT_EQ(Mathf::RoundToInt(3.5f), 4);
    EXPECT_EQ(Mathf::RoundToInt(NAN), 0);
    EXPECT_EQ(Mathf::FloorToInt(3e9f), maxInt);
}

TEST(Math, LerpClampsAndAnglesTakeTheShortWay)
{
    EXPECT_EQ(Mathf::Lerp(0, 10, 1.5f), 10);
    EXPECT_EQ(Mathf::LerpUnclamped(0, 10, 1.5f), 15);
    ExpectNear(Lerp(Vec3::zero, Vec3::one, -1), Vec3::zero);
    // From 350 to 10 the short way is 20 forward through zero, not 340 back.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10, 350), -20);
    // Half of the 20 degrees is added to 350, and the result isn't wrapped back to 0.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 0.5f), 360);
    // Equal ends would mean dividing by zero; the answer is 0 whatever the value.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(5, 5, 7), 0);
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1, 3), 2);
    // Straight down is parallel to the vertical axis, so a cross product of the two vanishes. The
    // rotation must still turn forward onto the given direction.
    ExpectNear(LookRotation(Vec3::down) * Vec3::forward, Vec3::down);
    ExpectNear(LookRotation(Vector3(1, 0, 1)) * Vec3::forward, Normalized(Vector3(1, 0, 1)));
}

TEST(Random, IntRangeReturnsAWhenEmptyAndStaysInBounds)
{
    Random::InitState(3);
    // The upper bound is excluded, so equal or reversed bounds leave nothing to draw and the first
    // one is returned.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, -3), 5);
    bool seen[3] = {};
    // With three possible values, 300 draws make it practically certain that each one turns up.
    for (int i = 0; i < 300; i++)
    {
        int v = Random::Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        seen[v] = true;
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
    // The distance between these bounds doesn't fit in an int, so computing it in int would
    // overflow.
    constexpr int lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    for (int i = 0; i < 100; i++)
        EXPECT_LT(Random::Range(lo, hi), hi);
}

TEST(Random, FloatRangeStaysWithinBothEndsAndRepeatsForASeed)
{
    Random::InitState(11);
    // Drawn directly after seeding; the last check seeds again and must get the same number,
    // however many draws lie between.
    float first = Random::Range(2.0f, 3.0f);
    for (int i = 0; i < 1000; i++)
    {
        float v = Random::Range(2.0f, 3.0f);
        ASSERT_GE(v, 2.0f);
        // Unlike the integer range, the float range may return its upper end.
        ASSERT_LE(v, 3.0f);
        float u = Random::value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
    }
    EXPECT_EQ(Random::Range(4.0f, 4.0f), 4.0f);
    Random::InitState(11);
    EXPECT_EQ(Random::Range(2.0f, 3.0f), first);
}
