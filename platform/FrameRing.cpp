/*
 * Lends out offscreen framebuffers and reads their pixels back through pixel buffers. Begin
 * reserves and binds a frame, End marks it drawn and gives the target back to the window, and Read
 * hands over the pixels and frees the frame. The copy into the pixel buffer is asked for by the
 * End of a later frame, or by Read when none has come in between.
 */
#include "platform/FrameRing.h"

#include "engine/Log.h"

#include <algorithm>
#include <cstring>

namespace platform
{

int FrameRing::Begin(int width, int height)
{
    if (off || width <= 0 || height <= 0) return -1;
    for (size_t i = 0; i < frames.size(); i++)
    {
        Frame& frame = frames[i];
        if (frame.inUse) continue;
        // A new frame is 0 x 0, so its first use allocates; later uses of the same size keep the
        // storage.
        if ((frame.w != width || frame.h != height) && !Allocate(frame, width, height))
        {
            // Nothing turns the ring on again, but frames already handed out can still be read.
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
    // Asked for behind this drawing: the copies wait for the frames before, not the game for the copies.
    CopyDrawn();
    // Set after CopyDrawn so that this frame is left out: End(1) copies frame 0, and frame 1 waits
    // for the next End.
    frames.at(static_cast<size_t>(frame)).drawn = true;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void FrameRing::CopyDrawn()
{
    for (Frame& frame : frames)
        if (frame.drawn) Copy(frame);
}

void FrameRing::Copy(Frame& frame)
{
    frame.drawn = false;
    frame.copied = true;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, frame.framebuffer.get());
    glBindBuffer(GL_PIXEL_PACK_BUFFER, frame.pixels.get());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Into the buffer: asked for without waiting. Its storage is RGBA8: read as it lies, a plain copy.
    glReadPixels(0, 0, frame.w, frame.h, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Left bound, it would make a later glReadPixels into plain memory take its pointer for an
    // offset.
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
}

FrameLayout FrameRing::Read(int frame, std::vector<uint8_t>& rows)
{
    Frame& f = frames.at(static_cast<size_t>(frame));
    // The newest frame has had no End after it, so its copy is asked for now and the mapping below
    // waits for it.
    if (!f.copied) Copy(f);
    f.inUse = f.copied = false;
    const size_t bytes = static_cast<size_t>(f.w) * 4 * static_cast<size_t>(f.h);
    rows.resize(bytes);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, f.pixels.get());
    const void* mapped = glMapBufferRange(GL_PIXEL_PACK_BUFFER, 0, static_cast<GLsizeiptr>(bytes), GL_MAP_READ_BIT);
    if (mapped)
    {
        std::memcpy(rows.data(), mapped, bytes);
        glUnmapBuffer(GL_PIXEL_PACK_BUFFER);
    }
    else
    {
        engine::Log::Error("render", "a picture drawn aside could not be read");
        std::fill(rows.begin(), rows.end(), uint8_t{0});
    }
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    return {}; // bottom row first, RGBA
}

bool FrameRing::Allocate(Frame& frame, int width, int height)
{
    // GL_SAMPLES describes the bound framebuffer, so the window's has to be bound first.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    GLint samples = 0;
    glGetIntegerv(GL_SAMPLES, &samples);
    if (samples > 0)
    {
        engine::Log::Info("render", "pictures are drawn in the window: it has {} samples a pixel", samples);
        return false;
    }
    // AttachRenderbuffers fails on a pending error: older ones must go, while those of the storage
    // calls below still count.
    ClearGLErrors();
    glBindRenderbuffer(GL_RENDERBUFFER, frame.colour.get());
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    // The window asks for 24 bits of depth: the same precision draws the same overlaps.
    glBindRenderbuffer(GL_RENDERBUFFER, frame.depth.get());
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, frame.pixels.get());
    glBufferData(GL_PIXEL_PACK_BUFFER, static_cast<GLsizeiptr>(width) * 4 * height, nullptr, GL_STREAM_READ);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    if (!AttachRenderbuffers(frame.framebuffer.get(), frame.colour.get(), frame.depth.get()))
    {
        engine::Log::Info("render", "pictures are drawn in the window: no {} x {} frame to draw them aside", width,
                          height);
        return false;
    }
    frame.w = width;
    frame.h = height;
    return true;
}

} // namespace platform
