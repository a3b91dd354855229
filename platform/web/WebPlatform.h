#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform
{

// The browser's platform, beside the desktop's: a WebGL2 context on the page's canvas with the OpenGL
// renderer the desktop uses, the page's touches, mouse and keys, Web Audio, and the browser's services (its
// language, opening links, vibration). The renderer draws in FrameStage::Render (see SetDrawing); the screen size
// follows the canvas (its CSS size times the device's pixel ratio). The page's loop calls PollEvents before
// Engine::Frame.
class WebPlatform
{
public:
    // Null, with a log line, when the browser gives no WebGL2 context.
    static std::unique_ptr<WebPlatform> Create(bool sound);
    ~WebPlatform();
    WebPlatform(const WebPlatform&) = delete;
    WebPlatform& operator=(const WebPlatform&) = delete;

    // The canvas size into the engine's screen; the events themselves arrive as the browser reports them.
    void PollEvents();
    // A PNG of the frame rendered last into the page's file system (call in the same turn as the frame).
    bool SaveScreenshot(const std::string& path);
    // The frame rendered last as RGBA8, the top row first (width() x height() pixels).
    std::vector<uint8_t> ReadPixels() const;
    // Draws the current state of the scenes now, outside the page's loop (the QA driver's pictures).
    void RenderNow();

    int width() const; // drawable pixels
    int height() const;

    // Whether Engine::Frame draws (the default): the page's own frames do; the QA driver's steps do not, as
    // hundreds of frames drawn in one turn pile up in the browser's GPU queue. Pictures are drawn on request.
    void SetDrawing(bool drawing);

    // The page was hidden (another tab, the phone locked) or shown again.
    void SetHidden(bool hidden);

    // The canvas the platform draws on.
    static constexpr const char* CANVAS = "#canvas";

private:
    struct State;
    explicit WebPlatform(std::unique_ptr<State> state);
    std::unique_ptr<State> state;
};

} // namespace platform
