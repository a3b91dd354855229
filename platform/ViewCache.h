#pragma once

#include "engine/render/Texture.h"
#include "platform/GLObjects.h"

namespace platform
{

// The last frame's 3D picture, kept beside the window's framebuffer with the same samples and format, so
// that a frame whose view changed in a small part redraws only that part. Where the driver cannot copy
// between the two, it turns itself off and every frame draws whole.
class ViewCache
{
public:
    // Whether it holds the last frame's picture at this size.
    bool Holds(int width, int height) const { return kept && Sized(width, height); }
    // Whether it has a buffer of this size (the first copy into one makes it).
    bool Sized(int width, int height) const { return !off && width == w && height == h; }
    // Copies the kept picture into the window's framebuffer; false when there is none (draw the frame whole).
    bool Restore(int width, int height);
    // Copies `rect` of the window's framebuffer into the kept picture; a whole frame of a new size starts
    // the picture over, and any other rectangle of a size it does not hold is ignored.
    void Keep(engine::PixelRect rect, int width, int height);
    // Forgets the picture: the next frame draws whole.
    void Forget() { kept = false; }

private:
    bool Allocate(int width, int height);
    void Copy(GLuint from, GLuint to, engine::PixelRect rect);
    // After a copy: whether it worked (looked at once each way); a failure turns the cache off.
    bool Works(bool& checked, const char* direction);

    GLFramebuffer framebuffer;
    GLRenderbuffer colour;
    int w = 0, h = 0; // of the buffer
    bool kept = false;
    bool checkedAside = false, checkedInto = false; // the first copy each way was looked at for errors
#ifdef __EMSCRIPTEN__
    bool off = true; // WebGL cannot copy into the page's multisampled framebuffer
#else
    bool off = false;
#endif
};

} // namespace platform
