#pragma once

#include <filesystem>
#include <memory>
#include <stb/stb_truetype.h>
#include <vector>

namespace platform
{

// One TrueType face (stb_truetype). Sizes are pixel heights: ascent minus descent equals the size.
class Font
{
public:
    // Null, with a log line, when the file is missing or is not a font.
    static std::unique_ptr<Font> Load(const std::filesystem::path& file);

    // A coverage bitmap of one glyph; x/yOffset place its top-left texel relative to the pen on the baseline
    // (y grows downwards, as in the bitmap).
    struct Bitmap
    {
        int width = 0, height = 0;
        int xOffset = 0, yOffset = 0;
        std::vector<unsigned char> pixels; // width * height, row 0 at the top
    };

    // 0 (the font's missing-glyph box) when the face has no glyph for the code point.
    int GlyphIndex(char32_t codePoint) const;
    float Ascent(float pixelSize) const;  // above the baseline, positive
    float Descent(float pixelSize) const; // below the baseline, positive
    float Advance(int glyph, float pixelSize) const;
    float Kerning(int left, int right, float pixelSize) const;
    Bitmap Rasterize(int glyph, float pixelSize) const;

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

private:
    Font() = default;
    float Scale(float pixelSize) const { return stbtt_ScaleForPixelHeight(&info, pixelSize); }

    const unsigned char* bytes = nullptr; // the file, mapped read-only: stb_truetype reads it in place
    size_t size = 0;                      // bytes mapped
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0; // font units (descent negative)
};

} // namespace platform
