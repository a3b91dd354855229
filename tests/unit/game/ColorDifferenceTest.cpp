/*
 * Checks the CIEDE2000 difference on Lab values given directly, then the way from sRGB colours
 * through Lab to a difference. Everything is called as a static function, so plain tests without a
 * fixture are enough.
 */
#include "game/painting/ColorDifference.h"

#include <gtest/gtest.h>

namespace
{

using salon::ColorDifference;

// Published CIEDE2000 test pairs (Sharma, Wu and Dalal), chosen to cover the hue wrap, the blue rotation
// term and neutrals.
TEST(ColorDifference, DeltaE2000MatchesThePublishedPairs)
{
    struct Case
    {
        ColorDifference::Lab first, second;
        double expected;
    };
    const Case cases[] = {
        {{50.0, 2.6772, -79.7751}, {50.0, 0.0, -82.7485}, 2.0425},
        {{50.0, 3.1571, -77.2803}, {50.0, 0.0, -82.7485}, 2.8615},
        {{50.0, 2.8361, -74.0200}, {50.0, 0.0, -82.7485}, 3.4412},
        {{50.0, 0.0, 0.0}, {50.0, -1.0, 2.0}, 2.3669},
        {{50.0, 2.5, 0.0}, {73.0, 25.0, -18.0}, 27.1492},
        {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
    };
    for (const Case& c : cases)
    {
        // The expected values have four decimals, so the tolerance is one unit of the last one.
        EXPECT_NEAR(ColorDifference::DeltaE2000(c.first, c.second), c.expected, 1e-4);
        EXPECT_NEAR(ColorDifference::DeltaE2000(c.second, c.first), c.expected, 1e-4) << "symmetric";
    }
}

TEST(ColorDifference, SrgbColoursGoThroughLab)
{
    // White has to land on L = 100 with no colour cast, which holds only if the conversion and its
    // reference white fit together.
    const ColorDifference::Lab white = ColorDifference::ToLab(engine::Color::white());
    EXPECT_NEAR(white.L, 100.0, 1e-3);
    EXPECT_NEAR(white.a, 0.0, 1e-3);
    EXPECT_NEAR(white.b, 0.0, 1e-3);
    const ColorDifference::Lab red = ColorDifference::ToLab({1, 0, 0, 1});
    EXPECT_NEAR(red.L, 53.24, 0.01);
    EXPECT_NEAR(red.a, 80.09, 0.01);
    EXPECT_NEAR(red.b, 67.20, 0.01);
    // Black and white differ in lightness only. Their mean L is 50, where the formula's lightness
    // weight is 1, so the result is the plain difference of 100.
    EXPECT_NEAR(ColorDifference::DeltaE2000(engine::Color::white(), engine::Color::black()), 100.0, 1e-3);
    EXPECT_EQ(ColorDifference::DeltaE2000({0.3f, 0.6f, 0.9f, 1}, {0.3f, 0.6f, 0.9f, 0}), 0.0) << "alpha ignored";
}

} // namespace
