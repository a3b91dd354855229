/*
 * Turns the active canvases into one vertex list and a list of batches, then draws them with a
 * single shader program. Prepare collects the draw items in order; Add picks texture and mode by
 * kind, Open starts or continues a batch, and AddShape or the text renderer appends the triangles.
 * Draw then replays the batches in that same order, so later items cover earlier ones. Prepare has
 * to run before Draw each frame, since both share vertices and batches.
 */
#include "platform/CanvasRenderer.h"

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/UI.h"
#include "platform/Shaders.h"
#include "platform/TextureCache.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace platform
{

namespace
{
constexpr int MODE_SPRITE = 0;
constexpr int MODE_OPAQUE = 1;
constexpr int MODE_TEXT = 2;

bool SameClip(const engine::Rect& a, const engine::Rect& b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
} // namespace

CanvasRenderer::CanvasRenderer(TextureCache& textures)
    : textures(textures), program("UI", shaders::UIVertex().c_str(), shaders::UIFragment().c_str())
{
    // The vertex array remembers each attribute's layout and the buffer bound when it was set, so
    // Draw needs to bind only the vertex array. Locations 0, 1 and 2 are position, texture
    // coordinates and colour, and must match the vertex shader.
    glBindVertexArray(vertexArray.get());
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer.get());
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UIVertex), reinterpret_cast<const void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UIVertex),
                          reinterpret_cast<const void*>(offsetof(UIVertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UIVertex),
                          reinterpret_cast<const void*>(offsetof(UIVertex, r)));
    glBindVertexArray(0);
}

void CanvasRenderer::Prepare()
{
    draws = 0;
    vertices.clear();
    batches.clear();
    text.BeginFrame();
    engine::ui::UpdateCanvases();
    for (engine::Canvas* canvas : engine::ui::ActiveCanvases())
        for (const engine::ui::DrawItem& item : engine::ui::CollectDrawList(*canvas))
            Add(item);
    text.Upload(textures.renamesChanged());
    // Draw makes the same test, so the buffer's contents from an earlier frame are not drawn when
    // the upload is skipped.
    if (vertices.empty() || !program.valid()) return;
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(UIVertex)), vertices.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void CanvasRenderer::Draw(int width, int height)
{
    if (vertices.empty() || !program.valid()) return;
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that drawing over an opaque target keeps it opaque: source
    // alpha 0.5 over 1 gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program.Use();
    program.SetVector2("uScreenSize", {static_cast<float>(width), static_cast<float>(height)});
    program.SetInt("uTexture", 0);
    glBindVertexArray(vertexArray.get());
    glActiveTexture(GL_TEXTURE0);
    for (const Batch& batch : batches)
    {
        // A text item opens its batch before its quads are made and may add none.
        if (batch.count == 0) continue;
        if (batch.clipped)
        {
            glEnable(GL_SCISSOR_TEST);
            // Rounded outward so that partly covered pixels stay visible: x 10.4 with width 20.2
            // gives 10 to 31, a width of 21. The y is not flipped, so clip rects count from the
            // bottom, as glScissor does.
            const int x0 = static_cast<int>(std::floor(batch.clip.x)), y0 = static_cast<int>(std::floor(batch.clip.y));
            const int x1 = static_cast<int>(std::ceil(batch.clip.x + batch.clip.width));
            const int y1 = static_cast<int>(std::ceil(batch.clip.y + batch.clip.height));
            glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
        }
        else
            glDisable(GL_SCISSOR_TEST);
        program.SetInt("uMode", batch.mode);
        // Text batches draw from the atlas as it is after the upload, which may have renamed it.
        glBindTexture(GL_TEXTURE_2D, batch.mode == MODE_TEXT ? text.texture() : batch.texture);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(batch.first), static_cast<GLsizei>(batch.count));
        draws++;
    }
    // Left set, the scissor and the closed depth mask would also limit later clears.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

void CanvasRenderer::Open(const engine::ui::DrawItem& item, GLuint texture, int mode)
{
    // Only the last batch may be extended: joining an earlier one would draw the item beneath
    // those in between. Textures A, B, A therefore make three batches. Callers add their vertex
    // count to the back batch afterwards.
    if (!batches.empty())
    {
        Batch& last = batches.back();
        if (last.texture == texture && last.mode == mode && last.clipped == item.clipped &&
            (!item.clipped || SameClip(last.clip, item.clipRect)))
            return;
    }
    Batch batch;
    batch.texture = texture;
    batch.mode = mode;
    batch.clipped = item.clipped;
    batch.clip = item.clipRect;
    batch.first = vertices.size();
    batches.push_back(batch);
}

void CanvasRenderer::Add(const engine::ui::DrawItem& item)
{
    using Kind = engine::ui::DrawItem::Kind;
    if (item.kind == Kind::Text)
    {
        if (!text.hasFont()) return;
        Open(item, 0, MODE_TEXT); // the atlas, named at the draw
        const size_t before = vertices.size();
        text.AppendQuads(item, vertices);
        batches.back().count += vertices.size() - before;
        return;
    }
    if (item.kind == Kind::RawImage && item.rawImage)
    {
        const engine::RawImage& raw = *item.rawImage;
        const GLuint texture = textures.Resolve(raw.texture);
        const engine::Rect uv = raw.uvRect;
        // Raw images show textures as they are, painted texels included: opaque.
        AddShape(item, texture ? texture : textures.white(), texture ? MODE_OPAQUE : MODE_SPRITE, {uv.x, uv.y},
                 {uv.x + uv.width, uv.y + uv.height});
        return;
    }
    if (item.kind == Kind::Image && item.image)
    {
        const engine::Sprite* sprite = item.image->sprite.get();
        const GLuint texture = sprite ? textures.Resolve(sprite->texture) : 0;
        if (texture)
            AddShape(item, texture, MODE_SPRITE, sprite->uvMin(), sprite->uvMax());
        else
            AddShape(item, textures.white(), MODE_SPRITE, {0, 0}, {1, 1});
    }
}

void CanvasRenderer::AddShape(const engine::ui::DrawItem& item, GLuint texture, int mode, engine::Vector2 uvMin,
                              engine::Vector2 uvMax)
{
    // The fill's polygon in fractions of the drawn rect, as a fan from its first point.
    const std::vector<engine::Vector2> shape = item.image
                                                   ? engine::ui::FilledShape(*item.image)
                                                   : std::vector<engine::Vector2>{{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    // Fewer than three points enclose no area; leaving before Open avoids an empty batch.
    if (shape.size() < 3) return;
    Open(item, texture, mode);
    // Corners 1 and 3 are the ends of the y and x edges from corner 0, so rotated or skewed rects
    // work without the fourth corner.
    const engine::Vector2 origin = item.corners[0];
    const engine::Vector2 xEdge = item.corners[3] - origin, yEdge = item.corners[1] - origin;
    const engine::Color c = item.color;
    auto vertex = [&](engine::Vector2 f)
    {
        const engine::Vector2 p = origin + xEdge * f.x + yEdge * f.y;
        const engine::Vector2 t = uvMin + (uvMax - uvMin) * f;
        return UIVertex{p.x, p.y, t.x, t.y, c.r, c.g, c.b, c.a};
    };
    // Four points give the triangles 0-1-2 and 0-2-3, six vertices, matching the (4 - 2) * 3 added
    // to the count.
    for (size_t i = 1; i + 1 < shape.size(); i++)
        vertices.insert(vertices.end(), {vertex(shape[0]), vertex(shape[i]), vertex(shape[i + 1])});
    batches.back().count += (shape.size() - 2) * 3;
}

} // namespace platform
