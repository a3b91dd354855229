#pragma once

#include <cstdint>

namespace platform
{

// How a frame read back from the framebuffer lies in memory: its bottom row first (as OpenGL reads it) and,
// on the desktop, blue before red (the layout Mesa's software framebuffers keep, read without converting).
struct FrameLayout
{
    bool bottomFirst = true;
    bool bgra = false;
};

// A read-back frame of `width` * `height` pixels as a picture's rows: RGBA8, top row first, opaque (the
// framebuffer's alpha is whatever blending left). `out` holds as many bytes as `in` and is not `in`.
void ToPictureRows(const uint8_t* in, int width, int height, FrameLayout layout, uint8_t* out);

} // namespace platform
