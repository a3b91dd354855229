#include "platform/GLRenderer.h"

#include <algorithm>

namespace platform
{

GLRenderer::GLRenderer() : scene(meshes, textures), canvas(textures)
{
    CheckGLError("renderer setup");
}

void GLRenderer::RenderFrame(int width, int height)
{
    CheckLastFrame();
    const engine::PixelRect frame{0, 0, width, height};
    const std::vector<engine::PixelRect> changed = scene.Plan(width, height);
    canvas.Prepare();
    int64_t area = 0;
    for (const engine::PixelRect& rect : changed)
        area += rect.area();
    // Past about three quarters of the frame, copying the kept picture in first costs more than it saves.
    const bool small = area * 4 < frame.area() * 3;
    if (small && view.Restore(width, height))
    {
        glViewport(0, 0, width, height);
        glClearColor(0, 0, 0, 1);
        for (const engine::PixelRect& rect : changed)
        {
            glEnable(GL_SCISSOR_TEST);
            glScissor(rect.x, rect.y, rect.width, rect.height);
            glDepthMask(GL_TRUE); // the last rectangle's draws may have left it off
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            scene.Render(rect);
        }
        // After all of them: a copy out of the window's framebuffer waits until what was drawn into it is done.
        for (const engine::PixelRect& rect : changed)
            view.Keep(rect, width, height);
    }
    else
    {
        // Without any camera the frame is black, not whatever the last one left.
        ClearFrame(width, height);
        scene.Render(frame);
        // The first copy is slow on a software rasteriser (it makes its copying program): a view starts being
        // kept once it changes in a small part, not while a scene starts or a single picture is drawn.
        if (keepViews && (small || view.Sized(width, height)))
            view.Keep(frame, width, height);
        else
            view.Forget();
    }
    canvas.Draw(width, height);
    meshes.Prune();
    textures.Prune();
}

void GLRenderer::CheckLastFrame()
{
    // An error check waits until everything asked before is done: at the next frame's start, not at the end of
    // the one just asked for, so that a driver running the calls on a thread of its own draws it meanwhile.
#ifdef __EMSCRIPTEN__
    // In WebGL it waits until the whole frame is drawn, stalling the page: look once a second.
    static int framesUnchecked = 0;
    if (++framesUnchecked < 60) return;
    framesUnchecked = 0;
#endif
    CheckGLError("frame");
}

void GLRenderer::ClearFrame(int width, int height)
{
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GLRenderer::Flush()
{
    glFlush();
}

std::vector<uint8_t> GLRenderer::ReadPixels(int width, int height) const
{
    const FrameLayout layout = ReadFrame(width, height, readRows);
    std::vector<uint8_t> pixels(readRows.size());
    ToPictureRows(readRows.data(), width, height, layout, pixels.data());
    return pixels;
}

FrameLayout GLRenderer::ReadFrame(int width, int height, std::vector<uint8_t>& rows) const
{
    FrameLayout layout;
    if (width <= 0 || height <= 0)
    {
        rows.clear();
        return layout;
    }
    rows.resize(static_cast<size_t>(width) * 4 * static_cast<size_t>(height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
#ifdef __EMSCRIPTEN__
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data()); // WebGL reads RGBA only
#else
    // Mesa's software framebuffers are BGRA: read as they are, a plain copy. Asked for as RGBA, every pixel
    // goes through its generic converter.
    layout.bgra = true;
    glReadPixels(0, 0, width, height, GL_BGRA, GL_UNSIGNED_BYTE, rows.data());
#endif
    return layout;
}

} // namespace platform
