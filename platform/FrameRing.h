#pragma once

#include "platform/FrameRows.h"
#include "platform/GLObjects.h"

#include <cstdint>
#include <vector>

namespace platform
{

// Offscreen frames that pictures are drawn into ahead of their reading: each drawing gets a framebuffer of its
// own, so that the next one can be drawn while the rasteriser still works on it. Only for a single-sampled
// window: the frames have one sample a pixel and the window's depth precision, and so show the same pixels it
// would.
//
// A drawn frame is copied into a pixel buffer of its own after the next one is drawn, without waiting: the
// driver does the copy once the drawing is done, and a later read finds the pixels there. A driver that runs
// the GL calls on a thread of its own waits there, not on the game's thread.
class FrameRing
{
public:
    explicit FrameRing(int size) : frames(static_cast<size_t>(size)) {}
    FrameRing(const FrameRing&) = delete;
    FrameRing& operator=(const FrameRing&) = delete;

    // Binds a free frame of width x height for drawing and returns it; -1 when every frame is in use, or none
    // can be made (then nothing is bound and the window's framebuffer stays the target).
    int Begin(int width, int height);
    // After the drawing: copies out the frames drawn before it and binds the window's framebuffer again.
    void End(int frame);
    // Its pixels as they lie in it (waiting for the drawing and copy if need be), into `rows`; the frame is free
    // again.
    FrameLayout Read(int frame, std::vector<uint8_t>& rows);

private:
    struct Frame
    {
        GLFramebuffer framebuffer;
        GLRenderbuffer colour, depth;
        GLBuffer pixels; // its copy, as read
        int w = 0, h = 0;
        bool inUse = false;
        bool drawn = false;  // drawn, its copy not asked for yet
        bool copied = false; // its copy asked for
    };
    bool Allocate(Frame& frame, int width, int height);
    void CopyDrawn();
    static void Copy(Frame& frame);

    std::vector<Frame> frames;
    bool off = false; // the window is multisampled, or a frame could not be made: draw into the window
};

} // namespace platform
