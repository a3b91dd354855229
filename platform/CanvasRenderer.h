#pragma once

#include "engine/Screen.h"
#include "platform/GLObjects.h"
#include "platform/ShaderProgram.h"
#include "platform/TextRenderer.h"

#include <vector>

namespace engine::ui
{
struct DrawItem;
}

namespace platform
{

class TextureCache;

// The UI over the 3D view: every active root canvas by sorting order, each graphic in sibling order (images
// with their fill, raw images, text), batched into as few draws as texture, mode and clip rectangle allow.
class CanvasRenderer
{
public:
    explicit CanvasRenderer(TextureCache& textures);

    // Lays out and batches this frame's UI and uploads what it draws with: before the 3D view is drawn, so
    // that a driver running the GL calls on a thread of its own need not wait for the view at an upload.
    void Prepare();
    // Draws what Prepare made over the bound framebuffer of width x height pixels.
    void Draw(int width, int height);
    int drawCalls() const { return draws; } // of the last Draw

private:
    // A run of triangles sharing texture, mode and clipping.
    struct Batch
    {
        GLuint texture = 0;
        int mode = 0; // see shaders::UIFragment
        bool clipped = false;
        engine::Rect clip;
        size_t first = 0, count = 0;
    };
    void Add(const engine::ui::DrawItem& item);
    void AddShape(const engine::ui::DrawItem& item, GLuint texture, int mode, engine::Vector2 uvMin,
                  engine::Vector2 uvMax);
    void Open(const engine::ui::DrawItem& item, GLuint texture, int mode);

    TextureCache& textures;
    TextRenderer text;
    ShaderProgram program;
    GLVertexArray vertexArray;
    GLBuffer vertexBuffer;
    std::vector<UIVertex> vertices; // this frame's, reused
    std::vector<Batch> batches;
    int draws = 0;
};

} // namespace platform
