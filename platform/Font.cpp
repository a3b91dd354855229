#include "platform/Font.h"

#include "engine/Log.h"

#include <fstream>

namespace platform
{

std::unique_ptr<Font> Font::Load(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
    {
        engine::Log::Error("text", "font {} cannot be read", file.string());
        return nullptr;
    }
    std::unique_ptr<Font> font(new Font());
    // One read of the whole file: a CJK face is megabytes, too many for a byte-wise copy at start-up.
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (size > 0)
    {
        font->bytes.resize(static_cast<size_t>(size));
        if (!in.read(reinterpret_cast<char*>(font->bytes.data()), size)) font->bytes.clear();
    }
    const int offset = font->bytes.empty() ? -1 : stbtt_GetFontOffsetForIndex(font->bytes.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&font->info, font->bytes.data(), offset))
    {
        engine::Log::Error("text", "{} is not a TrueType font", file.string());
        return nullptr;
    }
    int lineGap = 0;
    stbtt_GetFontVMetrics(&font->info, &font->ascent, &font->descent, &lineGap);
    return font;
}

int Font::GlyphIndex(char32_t codePoint) const
{
    return stbtt_FindGlyphIndex(&info, static_cast<int>(codePoint));
}

float Font::Ascent(float pixelSize) const
{
    return static_cast<float>(ascent) * Scale(pixelSize);
}
float Font::Descent(float pixelSize) const
{
    return static_cast<float>(-descent) * Scale(pixelSize);
}

float Font::Advance(int glyph, float pixelSize) const
{
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&info, glyph, &advance, &bearing);
    return static_cast<float>(advance) * Scale(pixelSize);
}

float Font::Kerning(int left, int right, float pixelSize) const
{
    return static_cast<float>(stbtt_GetGlyphKernAdvance(&info, left, right)) * Scale(pixelSize);
}

Font::Bitmap Font::Rasterize(int glyph, float pixelSize) const
{
    Bitmap out;
    const float scale = Scale(pixelSize);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&info, glyph, scale, scale, &x0, &y0, &x1, &y1);
    out.width = x1 - x0;
    out.height = y1 - y0;
    out.xOffset = x0;
    out.yOffset = y0;
    if (out.width <= 0 || out.height <= 0)
    {
        out.width = out.height = 0;
        return out;
    }
    out.pixels.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
    stbtt_MakeGlyphBitmap(&info, out.pixels.data(), out.width, out.height, out.width, scale, scale, glyph);
    return out;
}

} // namespace platform
