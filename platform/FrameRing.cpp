#include "platform/FrameRing.h"

#include "engine/Log.h"

namespace platform
{

FrameRing::~FrameRing()
{
    for (Frame& frame : frames)
        DropFence(frame);
}

int FrameRing::Begin(int width, int height)
{
    if (off || width <= 0 || height <= 0) return -1;
    FenceDrawn();
    for (size_t i = 0; i < frames.size(); i++)
    {
        Frame& frame = frames[i];
        if (frame.inUse) continue;
        if ((frame.w != width || frame.h != height) && !Allocate(frame, width, height))
        {
            off = true;
            return -1;
        }
        frame.inUse = true;
        glBindFramebuffer(GL_FRAMEBUFFER, frame.framebuffer.get());
        return static_cast<int>(i);
    }
    return -1;
}

void FrameRing::End(int frame)
{
    Frame& f = frames.at(static_cast<size_t>(frame));
    DropFence(f);
    f.fenceOwed = true;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void FrameRing::FenceDrawn()
{
    for (Frame& f : frames)
        if (f.fenceOwed)
        {
            f.fenceOwed = false;
            f.fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
        }
}

bool FrameRing::Done(int frame)
{
    FenceDrawn();
    const Frame& f = frames.at(static_cast<size_t>(frame));
    if (!f.fence) return true;
    const GLenum state = glClientWaitSync(f.fence, 0, 0);
    return state == GL_ALREADY_SIGNALED || state == GL_CONDITION_SATISFIED;
}

FrameLayout FrameRing::Read(int frame, std::vector<uint8_t>& rows)
{
    Frame& f = frames.at(static_cast<size_t>(frame));
    f.inUse = false;
    f.fenceOwed = false;
    DropFence(f);
    rows.resize(static_cast<size_t>(f.w) * 4 * static_cast<size_t>(f.h));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, f.framebuffer.get());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Its storage is RGBA8: read as it lies, a plain copy.
    glReadPixels(0, 0, f.w, f.h, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return {}; // bottom row first, RGBA
}

bool FrameRing::Allocate(Frame& frame, int width, int height)
{
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    GLint samples = 0;
    glGetIntegerv(GL_SAMPLES, &samples);
    if (samples > 0)
    {
        engine::Log::Info("render", "pictures are drawn in the window: it has {} samples a pixel", samples);
        return false;
    }
    while (glGetError() != GL_NO_ERROR)
    {
    }
    glBindRenderbuffer(GL_RENDERBUFFER, frame.colour.get());
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    // The window asks for 24 bits of depth: the same precision draws the same overlaps.
    glBindRenderbuffer(GL_RENDERBUFFER, frame.depth.get());
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, frame.framebuffer.get());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, frame.colour.get());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, frame.depth.get());
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete || glGetError() != GL_NO_ERROR)
    {
        engine::Log::Info("render", "pictures are drawn in the window: no {} x {} frame to draw them aside", width,
                          height);
        return false;
    }
    frame.w = width;
    frame.h = height;
    return true;
}

void FrameRing::DropFence(Frame& frame)
{
    if (frame.fence) glDeleteSync(frame.fence);
    frame.fence = nullptr;
}

} // namespace platform
