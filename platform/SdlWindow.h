#pragma once

#include <SDL2/SDL.h>
#include <functional>
#include <map>
#include <memory>

namespace platform
{

struct WindowOptions
{
    int width = 540; // window size in screen points
    int height = 960;
    bool offscreen = false; // SDL's offscreen video driver: OpenGL through EGL, no display needed
    bool fullscreen = false;
    bool multisample = true; // 4 samples a pixel where the driver has them
};

// The SDL window with its OpenGL 3.3 core (or newer) context, and the OS events turned into the engine's
// input: the mouse and fingers in drawable pixels with the origin at the bottom left, keys, quit. F11 toggles
// full screen and F12 asks for a screenshot (both still reach the game as keys).
class SdlWindow
{
public:
    // Null, with a log line, when SDL, the window or the context cannot be had.
    static std::unique_ptr<SdlWindow> Open(const WindowOptions& options);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Reads every pending event; events the window does not use go to `other` (controllers).
    void PollEvents(const std::function<void(const SDL_Event&)>& other);
    void Swap();
    void ToggleFullscreen();

    int drawableWidth() const { return drawableW; }
    int drawableHeight() const { return drawableH; }
    bool offscreen() const { return isOffscreen; }
    // Nothing shows the frames: SDL's offscreen video driver, asked for or chosen by the environment.
    bool unseen() const { return onOffscreenDriver; }
    // True once after F12 was pressed.
    bool TakeScreenshotRequest();

private:
    SdlWindow() = default;
    void UpdateSizes();
    void Finger(const SDL_TouchFingerEvent& event, int phase);
    void CancelFingers();
    float MouseX(int x) const;
    float MouseY(int y) const;

    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool isOffscreen = false;
    bool onOffscreenDriver = false;   // SDL's offscreen video driver runs, whoever chose it
    bool ownsVideo = false;           // SDL's video subsystem was started by us
    int windowW = 0, windowH = 0;     // screen points
    int drawableW = 0, drawableH = 0; // pixels (HiDPI: more than the points)
    bool screenshotRequested = false;
    std::map<SDL_FingerID, int> fingers; // SDL's finger ids to small stable ones
};

} // namespace platform
