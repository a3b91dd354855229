/*
 * Checks line breaking, line spacing, alignment and empty input of the text layout, and the UTF-8
 * decoder on valid and malformed bytes. Rect sizes are mostly derived from measured widths of the
 * same font, so a case such as "two words fit, three do not" does not hang on fixed numbers.
 * Coordinates grow upward from the rect's bottom, so the first line has the largest y.
 */
#include "platform/TextLayout.h"

#include "engine/Resources.h"
#include "platform/Font.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace
{

using platform::LayoutText;
using platform::TextStyle;

class TextLayoutTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        font = platform::Font::Load(engine::Resources::AssetsPath() / "fonts" / "Comfortaa-Regular.ttf");
        ASSERT_NE(font, nullptr) << "the game's font ships in assets/fonts";
    }
    // Distinct baselines, top line first.
    static std::vector<float> Baselines(const platform::TextLayoutResult& layout)
    {
        // Glyphs of one line carry the identical y, so exact comparison is enough. A line without
        // glyphs adds no entry.
        std::vector<float> ys;
        for (const auto& g : layout.glyphs)
            if (std::find(ys.begin(), ys.end(), g.pen.y) == ys.end()) ys.push_back(g.pen.y);
        return ys;
    }
    // Measures text on one unwrapped line. Tests use it to build rects that just fit, or just fail
    // to fit, a given text.
    float Width(const char* text, float px)
    {
        TextStyle style;
        style.pixelSize = px;
        style.wrap = false;
        return LayoutText(*font, text, style, {10000, 100}).width;
    }
    std::unique_ptr<platform::Font> font;
};

TEST_F(TextLayoutTest, WrapBreaksAtTheLastSpaceThatFitsAndNewlinesAlwaysBreak)
{
    TextStyle style;
    style.pixelSize = 40;
    const float twoWords = Width("salon salon", 40);
    // Five pixels more than two words leaves no room for the third, so the break falls at the
    // second space.
    const auto wrapped = LayoutText(*font, "salon salon salon", style, {twoWords + 5, 400});
    EXPECT_EQ(wrapped.lineCount, 2);
    EXPECT_EQ(wrapped.glyphs.size(), 15u); // spaces are not drawn
    // The space at the break does not count toward the width, otherwise the line would measure
    // wider than the two words.
    EXPECT_NEAR(wrapped.width, twoWords, 1.0f);

    style.wrap = false;
    EXPECT_EQ(LayoutText(*font, "salon salon salon", style, {twoWords + 5, 400}).lineCount, 1);
    // Newlines break even with wrapping off, and the two in a row make an empty line that still
    // counts: two words, the empty line, the last word.
    EXPECT_EQ(LayoutText(*font, "salon\nsalon\n\nsalon", style, {1000, 400}).lineCount, 4);
}

TEST_F(TextLayoutTest, WordWiderThanTheRectBreaksInsideItInsteadOfOverflowing)
{
    TextStyle style;
    style.pixelSize = 40;
    // The extra pixel absorbs rounding. Six letters fit, so the 18 letters without a space break
    // into three lines.
    const float rect = Width("Colour", 40) + 1;
    const auto layout = LayoutText(*font, "ColourColourColour", style, {rect, 400});
    EXPECT_EQ(layout.lineCount, 3);
    EXPECT_LE(layout.width, rect);
}

TEST_F(TextLayoutTest, LinesStepDownByLineHeightTimesSpacing)
{
    TextStyle style;
    style.pixelSize = 40;
    style.lineSpacing = 1.5f;
    const auto layout = LayoutText(*font, "a\nb\nc", style, {200, 400});
    const std::vector<float> ys = Baselines(layout);
    ASSERT_EQ(ys.size(), 3u);
    // 40 pixels times a spacing of 1.5 is 60. The upper baseline comes first in the subtraction
    // because y grows upward.
    EXPECT_FLOAT_EQ(ys[0] - ys[1], 60);
    EXPECT_FLOAT_EQ(ys[1] - ys[2], 60);
    // Upper alignment: the first line's ascent touches the rect's top.
    EXPECT_NEAR(ys[0], 400 - font->Ascent(40), 1.0f);
}

TEST_F(TextLayoutTest, AlignmentPlacesTheBlockInTheRect)
{
    struct Case
    {
        engine::TextAnchor anchor;
        float expectedLeft;   // fraction of the free width left of the line
        float expectedMiddle; // fraction of the free height below the block
    };
    const float px = 40, rectW = 400, rectH = 200;
    const float lineW = Width("Salon", px);
    // The three anchors cover start, middle and end on both axes at once.
    for (const Case& c : {Case{engine::TextAnchor::UpperLeft, 0, 1}, Case{engine::TextAnchor::MiddleCenter, 0.5f, 0.5f},
                          Case{engine::TextAnchor::LowerRight, 1, 0}})
    {
        TextStyle style;
        style.pixelSize = px;
        style.alignment = c.anchor;
        const auto layout = LayoutText(*font, "Salon", style, {rectW, rectH});
        ASSERT_FALSE(layout.glyphs.empty());
        EXPECT_NEAR(layout.glyphs.front().pen.x, (rectW - lineW) * c.expectedLeft, 1.0f);
        // The block (ascent over descent, px high) sits at the expected height.
        const float blockBottom = layout.glyphs.front().pen.y - font->Descent(px);
        // The free height is 200 - 40 = 160, so the block's bottom is expected at 160 for upper,
        // 80 for middle and 0 for lower. Descent is a positive distance below the baseline, hence
        // the subtraction above.
        EXPECT_NEAR(blockBottom, (rectH - px) * c.expectedMiddle, 1.5f);
    }
}

TEST_F(TextLayoutTest, NothingToSetGivesNoGlyphs)
{
    TextStyle style;
    EXPECT_TRUE(LayoutText(*font, "", style, {100, 100}).glyphs.empty());
    // A size of zero must yield no glyphs even though there is text.
    style.pixelSize = 0;
    EXPECT_TRUE(LayoutText(*font, "text", style, {100, 100}).glyphs.empty());
    style.pixelSize = 40;
    // Size and text are both usable here, but spaces and newlines alone leave nothing to draw.
    EXPECT_TRUE(LayoutText(*font, "   \n ", style, {100, 100}).glyphs.empty());
}

TEST(Utf8, DecodesValidSequencesAndReplacesMalformedOnes)
{
    struct Case
    {
        std::string bytes;
        std::u32string expected;
    };
    // U+FFFD, the standard replacement character.
    const char32_t R = 0xFFFD;
    // A sequence cut short becomes one replacement for all its bytes: E5 85 gives one. Bytes that
    // can never form a sequence are replaced one by one: C0 is no valid lead, which leaves AF as a
    // stray, and A0 may not follow ED, so the surrogate gives three. A byte that interrupts a
    // sequence is kept and decoded itself, as the 'x' shows.
    const std::vector<Case> cases = {
        {"Salon", U"Salon"},
        {"\xC3\xA9", U"\u00E9"},                       // two bytes
        {"\xE5\x85\xB3\xE5\x8D\xA1", U"\u5173\u5361"}, // three bytes each
        {"\xF0\x9F\x92\x85", U"\U0001F485"},           // four bytes
        {"a\xE5\x85", std::u32string(U"a") + R},       // cut short at the end
        {"\xE5\x85x", std::u32string{R, U'x'}},        // cut short by a byte that does not continue it
        {"\x80x", std::u32string{R, U'x'}},            // a stray continuation byte
        {"\xC0\xAF", std::u32string{R, R}},            // overlong '/'
        {"\xED\xA0\x80", std::u32string{R, R, R}},     // a surrogate
        {"\xFF", std::u32string{R}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::DecodeUtf8(c.bytes), c.expected) << c.bytes;
}

} // namespace
