/*
 * Serves glyph indices, metrics and coverage bitmaps from a font file mapped into memory. Load
 * maps and parses the file once; the other methods then read its tables through stb_truetype
 * without changing the object. Text goes through GlyphIndex first, since advances, kerning and
 * bitmaps are asked for by glyph, not by code point. Results are scaled for the size passed in and
 * not kept.
 */
#include "platform/Font.h"

#include "engine/Log.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform
{

std::unique_ptr<Font> Font::Load(const std::filesystem::path& file)
{
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat status
    {
    };
    // An empty file is turned away here too, as mmap refuses a length of zero.
    if (fd < 0 || ::fstat(fd, &status) != 0 || status.st_size <= 0)
    {
        if (fd >= 0) ::close(fd);
        engine::Log::Error("text", "font {} cannot be read", file.string());
        return nullptr;
    }
    std::unique_ptr<Font> font(new Font());
    // Mapped, not read: a CJK face is megabytes, of which a run touches the few pages of its glyphs.
    // (Installs replace font files whole, so the mapping never sees a file cut short.)
    font->size = static_cast<size_t>(status.st_size);
    void* mapped = ::mmap(nullptr, font->size, PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd);
    if (mapped == MAP_FAILED)
    {
        engine::Log::Error("text", "font {} cannot be read", file.string());
        return nullptr;
    }
    // From here the destructor unmaps the file, so the early return below needs no cleanup of its
    // own.
    font->bytes = static_cast<const unsigned char*>(mapped);
    constexpr size_t TABLE_DIRECTORY = 12; // the least a TrueType file starts with
    const int offset = font->size < TABLE_DIRECTORY ? -1 : stbtt_GetFontOffsetForIndex(font->bytes, 0);
    if (offset < 0 || !stbtt_InitFont(&font->info, font->bytes, offset))
    {
        engine::Log::Error("text", "{} is not a TrueType font", file.string());
        return nullptr;
    }
    int lineGap = 0;
    stbtt_GetFontVMetrics(&font->info, &font->ascent, &font->descent, &lineGap);
    return font;
}

Font::~Font()
{
    if (bytes) ::munmap(const_cast<unsigned char*>(bytes), size);
}

int Font::GlyphIndex(char32_t codePoint) const
{
    return stbtt_FindGlyphIndex(&info, static_cast<int>(codePoint));
}

float Font::Ascent(float pixelSize) const
{
    // With ascent 800 and descent -200 in font units, size 20 scales by 20 / 1000: 16 pixels above
    // the baseline and 4 below.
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
    // A glyph without ink, such as a space, has an empty box. Both sides become 0, so testing the
    // width alone, as GlyphAtlas::Get does, is enough.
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
