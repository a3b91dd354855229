#pragma once

#include "platform/FrameRows.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform
{

// How the desktop platform starts.
struct PlatformOptions
{
    int width = 540; // window size in screen points (offscreen: pixels)
    int height = 960;
    bool offscreen = false; // render with SDL's offscreen video driver: no display needed
    bool fullscreen = false;
    float safeTop = 0; // pixels at the top of the screen kept out of the safe area (an emulated notch)
    bool sound = true; // open the SDL audio device (offscreen runs stay silent on the null device)
    // false: draws only on RenderNow (headless pictures on request)
    bool renderEachFrame = true;
    // false: every frame draws its whole 3D view instead of redrawing where it changed (see GLRenderer::KeepViews)
    bool keepViews = true;
    // false: one sample a pixel. Pictures read from SDL's offscreen surface are not resolved: they show one of
    // a pixel's samples, and a software rasteriser draws the others for nothing.
    bool multisample = true;
    // Asks a driver that can to run the OpenGL calls on a thread of its own (a software rasteriser then sets
    // up the triangles there, not on the game's thread); a driver that cannot ignores it. Calls that return
    // something wait for all asked before them, so it pays where drawing is asked for without waiting for it
    // (pictures drawn aside). A choice already made in the environment is kept.
    bool glThread = false;
};

// The window (or offscreen surface), its OpenGL renderer, the sound device and the desktop services, wired into
// the engine: the renderer draws in FrameStage::Render, the screen size follows the drawable, input comes from
// PollEvents. The loop calls PollEvents before Engine::Frame and Present after it.
//
// This header stays free of SDL and OpenGL so the app can hold a platform without their macros.
class DesktopPlatform
{
public:
    // Null, with a log line, when no window or OpenGL 3.3 context can be had.
    static std::unique_ptr<DesktopPlatform> Create(const PlatformOptions& options);
    // Whether a window could be shown: an X11 or Wayland display is named, or SDL_VIDEODRIVER picks a driver.
    static bool HasDisplay();
    ~DesktopPlatform();
    DesktopPlatform(const DesktopPlatform&) = delete;
    DesktopPlatform& operator=(const DesktopPlatform&) = delete;

    // OS events into the engine's input queues; the screen size and safe area from the drawable.
    void PollEvents();
    // Writes the screenshot F12 asked for, then shows the frame.
    void Present();
    // A PNG of the frame rendered last (call between Engine::Frame and Present).
    bool SaveScreenshot(const std::string& path);
    // The frame rendered last as RGBA8, the top row first (width() x height() pixels).
    std::vector<uint8_t> ReadPixels() const;
    // The same as it lies in the framebuffer, into `into` (its memory reused): ToPictureRows makes it RGBA8.
    FrameLayout ReadFrame(std::vector<uint8_t>& into) const;
    // Draws the current state of the scenes now, outside the frame loop (the QA driver's pictures).
    void RenderNow();
    // Hands what was drawn to the rasteriser now, without waiting for it: a software rasteriser draws on threads
    // of its own while the caller goes on, and a read waits for what is left.
    void Flush();
    // Headless pictures drawn ahead of their reading: draws the current state of the scenes into an offscreen
    // frame of its own and hands it to the rasteriser, so that play goes on while it is drawn. -1 when no frame
    // is free (read one first) or none can be had (then RenderNow, Flush and ReadFrame). Each frame is copied
    // out, without waiting, once the next one is drawn: read it after that, and its pixels wait there.
    int RenderAside();
    // The frame's pixels as they lie in it, waiting for its drawing if need be; the frame is free again.
    FrameLayout ReadAside(int frame, std::vector<uint8_t>& into);
    // The next frame draws its whole 3D view, not only where it changed (a check of the kept picture).
    void RedrawAll();

    bool offscreen() const;
    int width() const; // drawable pixels
    int height() const;

    // Benchmarks: the last frame's draw calls, an empty frame (clear and swap) for comparison, and a wait until
    // the GPU has finished what it was given (so a frame's time includes its drawing).
    int drawCalls() const;
    void PresentEmptyFrame();
    void WaitForGpu();

private:
    struct State;
    explicit DesktopPlatform(std::unique_ptr<State> state);
    std::unique_ptr<State> state;
};

// Where F12 screenshots go: the data folder's "screenshots", one numbered file per picture.
std::string NextScreenshotPath();

} // namespace platform
