#pragma once

#include "engine/Math.h"
#include "platform/GlyphAtlas.h"

#include <array>
#include <memory>
#include <vector>

namespace engine::ui
{
struct DrawItem;
}

namespace platform
{

class Font;

// A vertex of the canvas: screen pixels (origin bottom left), texture coordinates and a colour.
struct UIVertex
{
    float x, y;
    float u, v;
    float r, g, b, a;
};

// Sets Text graphics in the game's font (assets/fonts: Comfortaa regular and bold) and turns them into quads
// over the glyph atlas. Code points Comfortaa lacks (Chinese) come from a fallback face, DroidSansFallback.
// Without the font files text is not drawn (or not in Chinese) and one log line says why.
class TextRenderer
{
public:
    TextRenderer();
    ~TextRenderer();

    void BeginFrame() { atlas.BeginFrame(); }
    // Appends two triangles per visible glyph of a Text draw item.
    void AppendQuads(const engine::ui::DrawItem& item, std::vector<UIVertex>& out);
    // The glyphs of this frame's quads into the atlas texture (GlyphAtlas::Upload), before they are drawn.
    void Upload(bool rename) { atlas.Upload(rename); }
    GLuint texture() const { return atlas.texture(); }
    bool hasFont() const { return regular != nullptr; }

private:
    std::unique_ptr<Font> regular;
    std::unique_ptr<Font> bold;     // falls back to regular
    std::unique_ptr<Font> fallback; // CJK glyphs the main faces lack; may be null
    GlyphAtlas atlas;
};

} // namespace platform
