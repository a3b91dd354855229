#include "platform/TextRenderer.h"

#include "engine/Resources.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "platform/Font.h"
#include "platform/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace platform
{

namespace
{
// Whole pixels for small text; coarser steps for large text, so that text scaled by an animation reuses a few
// rasterised sizes instead of filling the atlas with one size per frame (the scale error stays under 4%).
int RasterSize(float pixelSize)
{
    const int px = std::clamp(static_cast<int>(std::lround(pixelSize)), 1, GlyphAtlas::MAX_PIXEL_SIZE);
    const int step = px < 32 ? 1 : px < 64 ? 2 : px < 128 ? 4 : 8;
    return std::clamp((px + step / 2) / step * step, 1, GlyphAtlas::MAX_PIXEL_SIZE);
}
} // namespace

TextRenderer::TextRenderer()
{
    const std::filesystem::path fonts = engine::Resources::AssetsPath() / "fonts";
    regular = Font::Load(fonts / "Comfortaa-Regular.ttf");
    bold = Font::Load(fonts / "Comfortaa-Bold.ttf");
    fallback = Font::Load(fonts / "DroidSansFallback.ttf");
}

TextRenderer::~TextRenderer() = default;

void TextRenderer::AppendQuads(const engine::ui::DrawItem& item, std::vector<UIVertex>& out)
{
    const engine::Text* text = item.text;
    const Font* font = text && text->bold && bold ? bold.get() : regular.get();
    if (!text || !font || text->text.empty()) return;

    // The rect's own frame: origin at its bottom-left corner, axes along its edges (rotated text stays set
    // along its rect).
    const engine::Vector2 origin = item.corners[0];
    const engine::Vector2 xEdge = item.corners[3] - item.corners[0], yEdge = item.corners[1] - item.corners[0];
    const float width = glm::length(xEdge), height = glm::length(yEdge);
    if (!(width > 0) || !(height > 0)) return;
    const engine::Vector2 ex = xEdge / width, ey = yEdge / height;

    TextStyle style;
    style.pixelSize = static_cast<float>(text->fontSize) * item.pixelsPerUnit;
    style.lineSpacing = text->lineSpacing;
    style.alignment = text->alignment;
    style.wrap = text->horizontalOverflow == engine::Text::Overflow::Wrap;
    if (!(style.pixelSize >= 1)) return;
    const TextLayoutResult layout = LayoutText(*font, text->text, style, {width, height}, fallback.get());

    // Glyphs are rasterised near the size drawn and scaled the rest of the way.
    const int rasterSize = RasterSize(style.pixelSize);
    const float scale = style.pixelSize / static_cast<float>(rasterSize);
    const int fontKey = font == bold.get() ? 1 : 0;
    constexpr int FALLBACK_KEY = 2;
    const engine::Color c = item.color;
    auto vertex = [&](float lx, float ly, float u, float v)
    {
        const engine::Vector2 p = origin + ex * lx + ey * ly;
        return UIVertex{p.x, p.y, u, v, c.r, c.g, c.b, c.a};
    };
    for (const PlacedGlyph& placed : layout.glyphs)
    {
        const GlyphAtlas::Glyph* glyph = placed.fallback && fallback
                                             ? atlas.Get(*fallback, FALLBACK_KEY, placed.glyph, rasterSize)
                                             : atlas.Get(*font, fontKey, placed.glyph, rasterSize);
        if (!glyph || !glyph->visible) continue;
        const float x0 = placed.pen.x + glyph->left * scale, x1 = x0 + glyph->width * scale;
        const float y1 = placed.pen.y + glyph->top * scale, y0 = y1 - glyph->height * scale;
        const UIVertex bl = vertex(x0, y0, glyph->u0, glyph->v1), tl = vertex(x0, y1, glyph->u0, glyph->v0);
        const UIVertex tr = vertex(x1, y1, glyph->u1, glyph->v0), br = vertex(x1, y0, glyph->u1, glyph->v1);
        out.insert(out.end(), {bl, tl, tr, bl, tr, br});
    }
}

} // namespace platform
