#include "platform/ViewCache.h"

#include "engine/Log.h"

namespace platform
{

namespace
{

// The window framebuffer's colour format, when a renderbuffer can have the same one.
GLenum WindowColourFormat()
{
#ifdef __EMSCRIPTEN__
    return 0; // the page's framebuffer is never copied (see `off`)
#else
    GLint drawBuffer = GL_BACK;
    glGetIntegerv(GL_DRAW_BUFFER, &drawBuffer);
    const GLenum attachment = drawBuffer == GL_FRONT || drawBuffer == GL_FRONT_LEFT ? GL_FRONT_LEFT : GL_BACK_LEFT;
    GLint bits[4] = {}, encoding = GL_LINEAR;
    const GLenum sizes[4] = {GL_FRAMEBUFFER_ATTACHMENT_RED_SIZE, GL_FRAMEBUFFER_ATTACHMENT_GREEN_SIZE,
                             GL_FRAMEBUFFER_ATTACHMENT_BLUE_SIZE, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE};
    for (int i = 0; i < 4; i++)
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment, sizes[i], &bits[i]);
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment, GL_FRAMEBUFFER_ATTACHMENT_COLOR_ENCODING,
                                          &encoding);
    // An sRGB window is written as it is while GL_FRAMEBUFFER_SRGB is off, as it is here; its copy must be sRGB too.
    const bool srgb = encoding == GL_SRGB;
    if (bits[0] != 8 || bits[1] != 8 || bits[2] != 8) return 0;
    if (bits[3] == 8) return srgb ? GL_SRGB8_ALPHA8 : GL_RGBA8;
    if (bits[3] == 0) return srgb ? GL_SRGB8 : GL_RGB8;
    return 0;
#endif
}

} // namespace

bool ViewCache::Restore(int width, int height)
{
    if (!Holds(width, height)) return false;
    Copy(framebuffer.get(), 0, {0, 0, w, h});
    return Works(checkedInto, "into the window");
}

bool ViewCache::Works(bool& checked, const char* direction)
{
    if (checked) return true;
    // Drivers differ on copies between a window's samples and ours: the first one each way shows whether it
    // works (errors from before it were reported by Copy).
    checked = true;
    if (glGetError() == GL_NO_ERROR) return true;
    engine::Log::Info("render", "the view is drawn whole every frame: the driver cannot copy it {}", direction);
    off = true;
    kept = false;
    return false;
}

void ViewCache::Keep(engine::PixelRect rect, int width, int height)
{
    if (off || rect.empty()) return;
    const bool whole = rect == engine::PixelRect{0, 0, width, height};
    if (!whole && !Holds(width, height)) return;
    if (whole && !Sized(width, height) && !Allocate(width, height))
    {
        off = true;
        kept = false;
        return;
    }
    Copy(0, framebuffer.get(), rect);
    kept = Works(checkedAside, "aside");
}

bool ViewCache::Allocate(int width, int height)
{
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    GLint samples = 0;
    glGetIntegerv(GL_SAMPLES, &samples);
    const GLenum format = WindowColourFormat();
    ClearGLErrors();
    if (format == 0)
    {
        engine::Log::Info("render", "the view is drawn whole every frame: the window's colour format is unusual");
        return false;
    }
    glBindRenderbuffer(GL_RENDERBUFFER, colour.get());
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    if (!AttachRenderbuffers(framebuffer.get(), colour.get(), 0))
    {
        engine::Log::Info("render", "the view is drawn whole every frame: no {} x {} buffer to keep it in", width,
                          height);
        return false;
    }
    w = width;
    h = height;
    return true;
}

void ViewCache::Copy(GLuint from, GLuint to, engine::PixelRect rect)
{
    if (!checkedAside || !checkedInto) CheckGLError("frame");
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    const int x1 = rect.x + rect.width, y1 = rect.y + rect.height;
    glBlitFramebuffer(rect.x, rect.y, x1, y1, rect.x, rect.y, x1, y1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

} // namespace platform
