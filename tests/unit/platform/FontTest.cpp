#include "platform/Font.h"

#include "../engine/TempDir.h"
#include "engine/Resources.h"

#include <gtest/gtest.h>
#include <string>

// A face is read in place from its file: one that is missing, empty, too short or not a font gives no face (and
// no crash); a real one rasterises its glyphs.
TEST(Font, LoadsARealFaceAndRefusesFilesThatAreNotFonts)
{
    TempDir dir;
    dir.Write("empty.ttf", "");
    dir.Write("short.ttf", std::string("\x00\x01\x00\x00", 4));
    dir.Write("text.ttf", "this is a text file pretending to be a font, long enough for a header");
    for (const char* name : {"missing.ttf", "empty.ttf", "short.ttf", "text.ttf"})
        EXPECT_EQ(platform::Font::Load(dir.Path() / name), nullptr) << name;

    auto font = platform::Font::Load(engine::Resources::AssetsPath() / "fonts" / "Comfortaa-Regular.ttf");
    ASSERT_NE(font, nullptr);
    const platform::Font::Bitmap a = font->Rasterize(font->GlyphIndex(U'a'), 32);
    EXPECT_GT(a.width, 0);
    EXPECT_GT(a.height, 0);
}
