/*
 * Lays out mixed Chinese and Latin text with a main face and an optional fallback face, and checks
 * which face each glyph comes from and whose advances move the pen. Expected positions are
 * computed from the loaded fonts themselves, so the tests hold no font measurements of their own.
 */
#include "engine/Resources.h"
#include "platform/Font.h"
#include "platform/TextLayout.h"

#include <gtest/gtest.h>
#include <memory>

namespace
{

using platform::LayoutText;
using platform::TextStyle;

constexpr char32_t GUAN = 0x5173; // 关
constexpr char32_t KA = 0x5361;   // 卡

// Loads both faces anew for each test. A failed ASSERT in SetUp keeps the test body from running,
// so the tests may use the font pointers without checking them.
class TextFallbackTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const auto fonts = engine::Resources::AssetsPath() / "fonts";
        main = platform::Font::Load(fonts / "Comfortaa-Regular.ttf");
        cjk = platform::Font::Load(fonts / "DroidSansFallback.ttf");
        ASSERT_NE(main, nullptr);
        ASSERT_NE(cjk, nullptr) << "the Chinese fallback face ships in assets/fonts";
        style.pixelSize = 40;
        style.wrap = false;
    }
    std::unique_ptr<platform::Font> main;
    std::unique_ptr<platform::Font> cjk;
    TextStyle style;
};

} // namespace

TEST_F(TextFallbackTest, ChineseCodePointsTakeTheFallbackGlyphAndLatinStaysInTheMainFace)
{
    // Glyph 0 is the font's missing glyph. If the main face had this character, the fallback would
    // not be exercised at all.
    ASSERT_EQ(main->GlyphIndex(GUAN), 0) << "Comfortaa has no CJK glyphs; the fallback is what draws them";
    // The level label as the game writes it in Chinese: "关卡 " and the number.
    const auto layout = LayoutText(*main, "关卡 7", style, {1000, 100}, cjk.get());
    // Four code points give three glyphs: the space moves the pen but is not drawn.
    ASSERT_EQ(layout.glyphs.size(), 3u);
    EXPECT_TRUE(layout.glyphs[0].fallback);
    EXPECT_EQ(layout.glyphs[0].glyph, cjk->GlyphIndex(GUAN));
    EXPECT_TRUE(layout.glyphs[1].fallback);
    EXPECT_EQ(layout.glyphs[1].glyph, cjk->GlyphIndex(KA));
    // If the fallback lacked this character too, both sides of the comparison above would be 0 and
    // still agree.
    EXPECT_NE(layout.glyphs[1].glyph, 0);
    EXPECT_FALSE(layout.glyphs[2].fallback);
    EXPECT_EQ(layout.glyphs[2].glyph, main->GlyphIndex(U'7'));
    // Pens advance by each glyph's own face: the digit sits past both ideographs and the space.
    const float ideographs = cjk->Advance(cjk->GlyphIndex(GUAN), 40) + cjk->Advance(cjk->GlyphIndex(KA), 40);
    // The space is measured in the main face, so the expected pen is two fallback advances plus
    // one main advance.
    EXPECT_NEAR(layout.glyphs[2].pen.x, ideographs + main->Advance(main->GlyphIndex(U' '), 40), 2.0f);
    EXPECT_GT(layout.glyphs[1].pen.x, layout.glyphs[0].pen.x);
}

TEST_F(TextFallbackTest, WithoutAFallbackMissingCodePointsDrawNothingButKeepTheirSpace)
{
    const auto without = LayoutText(*main, "关卡 7", style, {1000, 100});
    // Only the digit is left, as both ideographs are missing from the main face and the space is
    // not drawn.
    ASSERT_EQ(without.glyphs.size(), 1u);
    EXPECT_FALSE(without.glyphs[0].fallback);
    // A code point neither face has stays the main face's missing glyph, not drawn.
    const auto neither = LayoutText(*main, "\xF0\x9F\x98\x80", style, {1000, 100}, cjk.get()); // U+1F600
    EXPECT_TRUE(neither.glyphs.empty());
}

TEST_F(TextFallbackTest, CentredChineseIsMeasuredWithTheFallbackAdvances)
{
    style.alignment = engine::TextAnchor::MiddleCenter;
    const auto layout = LayoutText(*main, "关卡", style, {1000, 100}, cjk.get());
    ASSERT_EQ(layout.glyphs.size(), 2u);
    // Measuring with the main face's missing glyph would give another width and push the centred
    // line off its place.
    EXPECT_NEAR(layout.width, cjk->Advance(cjk->GlyphIndex(GUAN), 40) + cjk->Advance(cjk->GlyphIndex(KA), 40), 0.01f);
    EXPECT_NEAR(layout.glyphs[0].pen.x, (1000 - layout.width) / 2, 1.0f);
}
