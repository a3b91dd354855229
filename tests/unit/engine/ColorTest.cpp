/*
 * Checks the colour type's text forms, its tolerant equality, its interpolation and its HSV
 * conversion. Most expectations compare through Color's own ==, which allows a tiny difference, so
 * the equality test is what gives the others their precision. The HSV round trip compares channel
 * by channel with a wider tolerance instead.
 */
#include "engine/Color.h"

#include <cmath>
#include <gtest/gtest.h>

using engine::Color;

TEST(Color, ParsesOnlyHashWithThreeFourSixOrEightHexDigits)
{
    struct Case
    {
        const char* text;
        std::optional<Color> expected;
    };
    // Two hex digits are divided by 255, so 80 gives 128 and 40 gives 64. In the short forms a
    // digit is doubled: 8 becomes 88, which is 136, and 4 becomes 44, which is 68. Without alpha
    // digits alpha is 1.
    const Case cases[] = {
        {"#FF8000", Color(1, 128 / 255.0f, 0, 1)},
        {"#ff800040", Color(1, 128 / 255.0f, 0, 64 / 255.0f)},
        {"#F80", Color(1, 136 / 255.0f, 0, 1)},
        {"#f804", Color(1, 136 / 255.0f, 0, 68 / 255.0f)},
        {"#000000", Color(0, 0, 0, 1)},
        {"", std::nullopt},
        {"#", std::nullopt},
        {"FF8000", std::nullopt},
        {"#FF80", Color(1, 1, 136 / 255.0f, 0)}, // four digits: RGBA short form
        {"#FF800", std::nullopt},
        {"#FF8000F", std::nullopt},
        {"#FF8000FF0", std::nullopt},
        {"#GG8000", std::nullopt},
        {"#FF 800", std::nullopt},
        {"#-F8000", std::nullopt},
        {"red", std::nullopt},
        {" #FF8000", std::nullopt},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        std::optional<Color> got = Color::ParseHtml(c.text);
        // Once both sides agree on having a value, the expected one can be dereferenced below.
        ASSERT_EQ(got.has_value(), c.expected.has_value());
        if (got)
        {
            EXPECT_EQ(*got, *c.expected);
        }
        // Starts from a known colour so that a failed parse writing to it would be noticed.
        Color out = Color::gray();
        EXPECT_EQ(Color::TryParseHtmlString(c.text, out), c.expected.has_value());
        EXPECT_EQ(out, c.expected.value_or(Color::gray())); // untouched on failure
    }
}

TEST(Color, HtmlTextRoundsClampsAndReadsBack)
{
    // 0.5 * 255 = 127.5 rounds up to 128, which is 80; in the next line alpha 0.25 gives 63.75, so
    // 64, which is 40.
    EXPECT_EQ(Color::ToHtmlRGB(Color(1, 0.5f, 0, 0.25f)), "FF8000");
    EXPECT_EQ(Color::ToHtmlRGBA(Color(1, 0.5f, 0, 0.25f)), "FF800040");
    EXPECT_EQ(Color::ToHex(Color(1, 0.5f, 0, 0.25f)), "#FF8000");
    // 2 is held to FF, and both -1 and NaN become 00.
    EXPECT_EQ(Color::ToHtmlRGBA(Color(2, -1, NAN, 1)), "FF0000FF");
    // These channels are whole steps of 255 (51, 102, 153 and 204), so eight bits lose nothing.
    Color c(0.2f, 0.4f, 0.6f, 0.8f);
    // Appended, not prefixed: inserting the "#" makes GCC 12 report a false -Wrestrict overlap.
    EXPECT_EQ(*Color::ParseHtml(std::string("#").append(Color::ToHtmlRGBA(c))), c);
}

TEST(Color, EqualityHoldsBelowTheSquaredDifferenceThreshold)
{
    Color c(0.5f, 0.5f, 0.5f, 1);
    // The squared differences of the channels are added up. The limit lies between this sum and
    // the 1.28e-10 below, where two small differences together are enough.
    EXPECT_EQ(c, Color(0.5f + 5e-6f, 0.5f, 0.5f, 1));         // 2.5e-11
    EXPECT_NE(c, Color(0.5f + 2e-5f, 0.5f, 0.5f, 1));         // 4e-10
    EXPECT_NE(c, Color(0.5f + 8e-6f, 0.5f + 8e-6f, 0.5f, 1)); // 1.28e-10 summed over channels
    EXPECT_NE(Color(0, 0, 0, 0), Color(0, 0, 0, 1));          // alpha counts
}

TEST(Color, LerpClampsAndLerpUnclampedExtrapolates)
{
    Color a(0, 0, 0, 0), b(1, 0.5f, 0.25f, 1);
    EXPECT_EQ(Color::Lerp(a, b, 0.5f), Color(0.5f, 0.25f, 0.125f, 0.5f));
    // A factor of 2 is held to 1 and gives b; the unclamped form below really doubles it.
    EXPECT_EQ(Color::Lerp(a, b, 2), b);
    EXPECT_EQ(Color::Lerp(a, b, -1), a);
    EXPECT_EQ(Color::LerpUnclamped(a, b, 2), Color(2, 1, 0.5f, 2));
}

TEST(Color, HsvRoundTripsAndKeepsValuesAboveOne)
{
    // The greys and black have no hue of their own, and the last colour, red with a trace of blue,
    // has a hue just below zero that must wrap to just under 1.
    const Color colors[] = {Color(1, 0, 0),          Color(0, 1, 0),          Color(0, 0, 1),
                            Color(1, 1, 0),          Color(0.2f, 0.7f, 0.9f), Color(0.9f, 0.1f, 0.5f),
                            Color(0.3f, 0.3f, 0.3f), Color(0, 0, 0),          Color(1, 0, 0.001f)};
    for (Color c : colors)
    {
        float h, s, v;
        Color::RGBToHSV(c, h, s, v);
        EXPECT_GE(h, 0.0f);
        EXPECT_LT(h, 1.0f);
        Color back = Color::HSVToRGB(h, s, v);
        EXPECT_NEAR(back.r, c.r, 1e-5f);
        EXPECT_NEAR(back.g, c.g, 1e-5f);
        EXPECT_NEAR(back.b, c.b, 1e-5f);
    }

    float h, s, v;
    Color::RGBToHSV(Color(0, 2, 1), h, s, v);
    EXPECT_FLOAT_EQ(v, 2.0f);
    // Green is the largest channel, so the hue is (2 + (1 - 0) / 2) / 6 = 0.4167, a twelfth short
    // of cyan's 0.5.
    EXPECT_FLOAT_EQ(h, 0.5f - 1.0f / 12.0f);
    EXPECT_EQ(Color::HSVToRGB(1.0f / 3.0f, 1, 3), Color(0, 3, 0, 1));
    EXPECT_EQ(Color::HSVToRGB(4.0f / 3.0f, 1, 1), Color(0, 1, 0, 1)); // hue wraps
    // A hue that is not a number counts as 0, which is red.
    EXPECT_EQ(Color::HSVToRGB(NAN, 1, 1), Color(1, 0, 0, 1));
}
