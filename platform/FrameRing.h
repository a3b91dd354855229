#pragma once

#include "platform/FrameRows.h"
#include "platform/GLObjects.h"

#include <cstdint>
#include <vector>

namespace platform
{

// Offscreen frames that pictures are drawn into ahead of their reading: each drawing gets a framebuffer of its
// own and a fence, so that the next one can be drawn while the rasteriser still works on it. Only for a
// single-sampled window: the frames have one sample a pixel and the window's depth precision, and so show the
// same pixels it would.
class FrameRing
{
public:
    explicit FrameRing(int size) : frames(static_cast<size_t>(size)) {}
    ~FrameRing();
    FrameRing(const FrameRing&) = delete;
    FrameRing& operator=(const FrameRing&) = delete;

    // Binds a free frame of width x height for drawing and returns it; -1 when every frame is in use, or none
    // can be made (then nothing is bound and the window's framebuffer stays the target).
    int Begin(int width, int height);
    // After the drawing: binds the window's framebuffer again. The drawing is fenced at the next call to the
    // ring: making a fence waits until a driver that runs the GL calls on a thread of its own has taken in
    // every call before it, and by then it has drawn this frame without the game waiting.
    void End(int frame);
    // Whether its drawing is done, without waiting for it.
    bool Done(int frame);
    // Its pixels as they lie in it (waiting for the drawing if need be), into `rows`; the frame is free again.
    FrameLayout Read(int frame, std::vector<uint8_t>& rows);

private:
    struct Frame
    {
        GLFramebuffer framebuffer;
        GLRenderbuffer colour, depth;
        GLsync fence = nullptr;
        bool fenceOwed = false; // drawn, not fenced yet
        int w = 0, h = 0;
        bool inUse = false;
    };
    bool Allocate(Frame& frame, int width, int height);
    static void DropFence(Frame& frame);
    void FenceDrawn();

    std::vector<Frame> frames;
    bool off = false; // the window is multisampled, or a frame could not be made: draw into the window
};

} // namespace platform
