#pragma once

#include "platform/GLObjects.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace platform
{

class Font;

// Glyphs rasterised on demand into one coverage texture (R8), packed in shelves. When the texture is full,
// the glyphs that do not fit this frame are skipped and the atlas starts over at the next BeginFrame. New
// glyphs are written into a copy in memory and reach the texture in one upload a frame (Upload, before the
// frame's text is drawn): a software rasteriser finishes what it was given before each write into a texture
// it may still read.
class GlyphAtlas
{
public:
    static constexpr int SIZE = 2048;          // texels per side
    static constexpr int MAX_PIXEL_SIZE = 256; // larger text is drawn from glyphs of this size, scaled

    struct Glyph
    {
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0; // atlas coordinates; v0 is the glyph's top row
        float left = 0, top = 0;              // top-left corner relative to the pen, pixels, y up
        float width = 0, height = 0;          // pixels at the rasterised size
        bool visible = false;                 // false: nothing to draw (a space-like glyph)
    };

    GlyphAtlas();
    void BeginFrame();
    // The glyph of `font` (one of a few, told apart by fontKey) at a whole pixel size; null when it does not fit.
    const Glyph* Get(const Font& font, int fontKey, int glyph, int pixelSize);
    // The glyphs Get added since the last upload, into the texture. With `rename`, into a new texture holding
    // every glyph (see TextureCache::RenameChanged): frames still queued keep reading the old one.
    void Upload(bool rename);
    GLuint texture() const { return atlas.get(); }

private:
    static uint64_t Key(int fontKey, int glyph, int pixelSize)
    {
        return (static_cast<uint64_t>(fontKey & 0xFF) << 48) | (static_cast<uint64_t>(pixelSize & 0xFFFF) << 32) |
               static_cast<uint32_t>(glyph);
    }
    void Clear();
    static void Allocate(GLuint name);

    GLTexture atlas;
    std::vector<uint8_t> texels;       // the texture's rows down to the last shelf begun, as in it
    int dirtyTop = 0, dirtyBottom = 0; // rows Get wrote since the last upload
    std::unordered_map<uint64_t, Glyph> glyphs;
    int shelfX = 0, shelfY = 0, shelfHeight = 0; // the shelf being filled
    bool full = false;                           // start over at the next frame
};

} // namespace platform
