#pragma once

#include "platform/CanvasRenderer.h"
#include "platform/FrameRows.h"
#include "platform/MeshCache.h"
#include "platform/SceneRenderer.h"
#include "platform/TextureCache.h"
#include "platform/ViewCache.h"

#include <cstdint>
#include <vector>

namespace platform
{

// One frame of the game on the current OpenGL context: the cameras' views, then the UI. Construct it with the
// context current and destroy it before the context.
class GLRenderer
{
public:
    GLRenderer();

    // Draws into the window's framebuffer of width x height pixels. The 3D view is redrawn only where it
    // changed since the last frame (see SceneRenderer), the rest copied from the picture kept aside.
    void RenderFrame(int width, int height);
    // The next frame draws its whole view (a check that the kept picture was right).
    void RedrawAll() { view.Forget(); }
    // Whether frames keep their 3D view for the next one (on by default). Copying it aside and back costs
    // more than it saves when frames are drawn far apart, as pictures taken now and then are.
    void KeepViews(bool keep)
    {
        keepViews = keep;
        if (!keep) view.Forget();
    }
    // Clears to a colour and nothing else (the benchmark's empty frame).
    void ClearFrame(int width, int height);
    // The framebuffer's pixels as RGBA8, the top row first (as a picture file stores them).
    std::vector<uint8_t> ReadPixels(int width, int height) const;
    // The framebuffer's pixels as they lie in it, into `rows` (its memory reused); ToPictureRows makes them
    // a picture's.
    FrameLayout ReadFrame(int width, int height, std::vector<uint8_t>& rows) const;
    // Starts drawing what was asked for without waiting (see DesktopPlatform::Flush).
    void Flush();

    int drawCalls() const { return scene.drawCalls() + canvas.drawCalls(); }
    TextureCache& textureCache() { return textures; }

private:
    void CheckLastFrame();

    MeshCache meshes;
    TextureCache textures;
    SceneRenderer scene;
    CanvasRenderer canvas;
    ViewCache view;
    mutable std::vector<uint8_t> readRows; // the framebuffer's rows as read, for ReadPixels
    bool keepViews = true;
};

} // namespace platform
