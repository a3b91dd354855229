#include "platform/GlyphAtlas.h"

#include "engine/Log.h"
#include "platform/Font.h"

#include <algorithm>
#include <vector>

namespace platform
{

namespace
{
constexpr int PADDING = 1; // empty texels between glyphs so bilinear sampling never bleeds
}

GlyphAtlas::GlyphAtlas()
{
    Allocate(atlas.get());
}

void GlyphAtlas::Allocate(GLuint name)
{
    glBindTexture(GL_TEXTURE_2D, name);
    // Left undefined, not zeroed: only texels a glyph wrote (with its padding) are ever sampled, and a
    // software driver then keeps no memory for the rows no glyph has reached.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, SIZE, SIZE, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void GlyphAtlas::Upload(bool rename)
{
    if (dirtyBottom <= dirtyTop) return;
    int top = dirtyTop, bottom = dirtyBottom;
    if (rename)
    {
        atlas = GLTexture(); // the old one lives on while a queued frame reads it
        Allocate(atlas.get());
        top = 0;
        bottom = static_cast<int>(texels.size() / SIZE);
    }
    glBindTexture(GL_TEXTURE_2D, atlas.get());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, top, SIZE, bottom - top, GL_RED, GL_UNSIGNED_BYTE,
                    texels.data() + static_cast<size_t>(top) * SIZE);
    dirtyTop = dirtyBottom = 0;
}

void GlyphAtlas::BeginFrame()
{
    if (full) Clear();
}

void GlyphAtlas::Clear()
{
    engine::Log::Info("text", "glyph atlas full ({} glyphs): starting over", glyphs.size());
    glyphs.clear();
    shelfX = shelfY = shelfHeight = 0;
    full = false;
    // Old texels stay; every glyph is rewritten with its padding before it is used again.
}

const GlyphAtlas::Glyph* GlyphAtlas::Get(const Font& font, int fontKey, int glyph, int pixelSize)
{
    const uint64_t key = Key(fontKey, glyph, pixelSize);
    if (auto found = glyphs.find(key); found != glyphs.end()) return &found->second;
    if (full) return nullptr;

    const Font::Bitmap bitmap = font.Rasterize(glyph, static_cast<float>(pixelSize));
    Glyph out;
    if (bitmap.width == 0) return &glyphs.emplace(key, out).first->second;

    const int w = bitmap.width + 2 * PADDING, h = bitmap.height + 2 * PADDING;
    if (w > SIZE || h > SIZE) return &glyphs.emplace(key, out).first->second;
    if (shelfX + w > SIZE)
    {
        shelfY += shelfHeight;
        shelfX = 0;
        shelfHeight = 0;
    }
    if (shelfY + h > SIZE)
    {
        full = true;
        return nullptr;
    }
    // Write the glyph with its padding so stale texels of an earlier round never show.
    const size_t rows = static_cast<size_t>(shelfY + h);
    if (texels.size() < rows * SIZE) texels.resize(rows * SIZE);
    for (int y = 0; y < h; y++)
    {
        uint8_t* row = texels.data() + static_cast<size_t>(shelfY + y) * SIZE + shelfX;
        std::fill(row, row + w, 0);
        if (y < PADDING || y >= PADDING + bitmap.height) continue;
        std::copy_n(bitmap.pixels.data() + static_cast<size_t>(y - PADDING) * static_cast<size_t>(bitmap.width),
                    bitmap.width, row + PADDING);
    }
    if (dirtyBottom <= dirtyTop)
    {
        dirtyTop = shelfY;
        dirtyBottom = shelfY + h;
    }
    else
    {
        dirtyTop = std::min(dirtyTop, shelfY);
        dirtyBottom = std::max(dirtyBottom, shelfY + h);
    }

    const float inv = 1.0f / static_cast<float>(SIZE);
    out.u0 = static_cast<float>(shelfX + PADDING) * inv;
    out.v0 = static_cast<float>(shelfY + PADDING) * inv;
    out.u1 = static_cast<float>(shelfX + PADDING + bitmap.width) * inv;
    out.v1 = static_cast<float>(shelfY + PADDING + bitmap.height) * inv;
    out.left = static_cast<float>(bitmap.xOffset);
    out.top = static_cast<float>(-bitmap.yOffset);
    out.width = static_cast<float>(bitmap.width);
    out.height = static_cast<float>(bitmap.height);
    out.visible = true;
    shelfX += w;
    shelfHeight = std::max(shelfHeight, h);
    return &glyphs.emplace(key, out).first->second;
}

} // namespace platform
