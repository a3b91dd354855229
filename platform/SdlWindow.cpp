// Index
//   Opening         hints, GL attributes (multisampling when we can get it), context, vsync
//   Events          quit, resize, mouse, fingers, keys
//   Keys            SDL key codes to engine::Key

#include "platform/SdlWindow.h"

#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/Log.h"

#include <algorithm>
#include <cstring>
#include <epoxy/gl.h>
#include <optional>
#include <utility>

namespace platform
{

// --- Opening ---

namespace
{

SDL_Window* CreateWithContext(const WindowOptions& options, int samples, SDL_GLContext& context)
{
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // An offscreen surface is only ever read back: with an alpha channel its pixels are read by a plain copy.
    // A window keeps none, so that no desktop takes it for translucent.
    if (options.offscreen) SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen && !options.offscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (options.offscreen) flags |= SDL_WINDOW_HIDDEN;
    SDL_Window* window = SDL_CreateWindow("Colour Salon", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                          options.height, flags);
    if (!window) return nullptr;
    context = SDL_GL_CreateContext(window);
    if (!context)
    {
        SDL_DestroyWindow(window);
        return nullptr;
    }
    return window;
}

} // namespace

std::unique_ptr<SdlWindow> SdlWindow::Open(const WindowOptions& options)
{
    if (options.offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // SIGINT and SIGTERM are the game's own (they save and stop the loop), not a queued event nobody may poll.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Touches and the mouse are separate devices for the engine: SDL must not make one out of the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    {
        engine::Log::Error("window", "cannot start SDL video ({}): {}", options.offscreen ? "offscreen" : "display",
                           SDL_GetError());
        return nullptr;
    }
    // Without a display SDL settles for a driver that shows nothing; a window nobody sees is no window.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!options.offscreen && driver && !SDL_getenv("SDL_VIDEODRIVER") &&
        (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0))
    {
        engine::Log::Error("window", "no display: SDL found only its \"{}\" video driver", driver);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    std::unique_ptr<SdlWindow> out(new SdlWindow());
    out->ownsVideo = true;
    out->isOffscreen = options.offscreen;
    // Smooth silhouettes where the driver offers multisampling (and the caller wants it); a plain context
    // otherwise.
    for (int samples : {options.multisample ? 4 : 0, 0})
    {
        out->window = CreateWithContext(options, samples, out->context);
        if (out->window) break;
    }
    if (!out->window)
    {
        engine::Log::Error("window", "no OpenGL 3.3 core context: {}", SDL_GetError());
        return nullptr;
    }
    SDL_GL_MakeCurrent(out->window, out->context);
    if (epoxy_gl_version() < 33)
    {
        engine::Log::Error("window", "OpenGL {}.{} is too old: 3.3 core is needed", epoxy_gl_version() / 10,
                           epoxy_gl_version() % 10);
        return nullptr;
    }
    // Offscreen there is no display to wait for; in a window vsync paces the loop (adaptive first).
    if (!options.offscreen && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    if (options.offscreen) SDL_GL_SetSwapInterval(0);
    out->UpdateSizes();
    out->onOffscreenDriver = driver && std::strcmp(driver, "offscreen") == 0;
    engine::Log::Info("window", "{} {}x{} ({}x{} pixels) on {}, {} on {}", options.offscreen ? "offscreen" : "window",
                      out->windowW, out->windowH, out->drawableW, out->drawableH, driver ? driver : "?",
                      reinterpret_cast<const char*>(glGetString(GL_VERSION)),
                      reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return out;
}

SdlWindow::~SdlWindow()
{
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    if (ownsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlWindow::UpdateSizes()
{
    SDL_GetWindowSize(window, &windowW, &windowH);
    SDL_GL_GetDrawableSize(window, &drawableW, &drawableH);
    if (drawableW <= 0 || drawableH <= 0)
    {
        drawableW = std::max(1, windowW);
        drawableH = std::max(1, windowH);
    }
}

void SdlWindow::Swap()
{
    SDL_GL_SwapWindow(window);
}

void SdlWindow::ToggleFullscreen()
{
    if (isOffscreen) return;
    const bool full = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    UpdateSizes();
}

bool SdlWindow::TakeScreenshotRequest()
{
    return std::exchange(screenshotRequested, false);
}

// --- Events ---

// Points to pixels, at the centre of the point. SDL counts rows from the top; the engine's screen from the bottom.
float SdlWindow::MouseX(int x) const
{
    const float scale = windowW > 0 ? static_cast<float>(drawableW) / static_cast<float>(windowW) : 1;
    return (static_cast<float>(x) + 0.5f) * scale;
}

float SdlWindow::MouseY(int y) const
{
    const float scale = windowH > 0 ? static_cast<float>(drawableH) / static_cast<float>(windowH) : 1;
    return static_cast<float>(drawableH) - (static_cast<float>(y) + 0.5f) * scale;
}

void SdlWindow::Finger(const SDL_TouchFingerEvent& event, int phase)
{
    // Fingers get the smallest free number, as phones number them.
    auto found = fingers.find(event.fingerId);
    if (found == fingers.end())
    {
        if (phase != 0) return; // a finger we never saw go down
        auto taken = [this](int n)
        {
            for (const auto& [sdl, ours] : fingers)
                if (ours == n) return true;
            return false;
        };
        int id = 0;
        while (taken(id))
            id++;
        found = fingers.emplace(event.fingerId, id).first;
    }
    const float x = event.x * static_cast<float>(drawableW), y = (1.0f - event.y) * static_cast<float>(drawableH);
    static constexpr engine::TouchEvent PHASES[] = {engine::TouchEvent::Down, engine::TouchEvent::Move,
                                                    engine::TouchEvent::Up};
    engine::Input::QueueTouch(found->second, PHASES[phase], x, y);
    if (phase == 2) fingers.erase(found);
}

void SdlWindow::CancelFingers()
{
    for (const auto& [sdl, ours] : fingers)
        engine::Input::QueueTouch(ours, engine::TouchEvent::Cancel, 0, 0);
    fingers.clear();
}

namespace
{
std::optional<engine::Key> KeyOf(SDL_Keycode sym);
int ButtonOf(Uint8 button)
{
    switch (button)
    {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    default:
        return -1;
    }
}
} // namespace

void SdlWindow::PollEvents(const std::function<void(const SDL_Event&)>& other)
{
    SDL_Event event;
    while (SDL_PollEvent(&event))
    {
        switch (event.type)
        {
        case SDL_QUIT:
            engine::Application::Quit();
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE)
                engine::Application::Quit();
            else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                     event.window.event == SDL_WINDOWEVENT_RESIZED)
                UpdateSizes();
            else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                CancelFingers();
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID)
                engine::Input::QueueMouseMove(MouseX(event.motion.x), MouseY(event.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID && ButtonOf(event.button.button) >= 0)
            {
                engine::Input::QueueMouseMove(MouseX(event.button.x), MouseY(event.button.y));
                engine::Input::QueueMouseButton(ButtonOf(event.button.button), event.type == SDL_MOUSEBUTTONDOWN);
            }
            break;
        case SDL_FINGERDOWN:
            Finger(event.tfinger, 0);
            break;
        case SDL_FINGERMOTION:
            Finger(event.tfinger, 1);
            break;
        case SDL_FINGERUP:
            Finger(event.tfinger, 2);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        {
            if (event.key.repeat) break;
            const bool down = event.type == SDL_KEYDOWN;
            const std::optional<engine::Key> key = KeyOf(event.key.keysym.sym);
            if (key) engine::Input::QueueKey(*key, down);
            if (down && key == engine::Key::F11) ToggleFullscreen();
            if (down && key == engine::Key::F12) screenshotRequested = true;
            break;
        }
        default:
            if (other) other(event);
            break;
        }
    }
}

// --- Keys ---

namespace
{

std::optional<engine::Key> KeyOf(SDL_Keycode sym)
{
    using engine::Key;
    if (sym >= SDLK_a && sym <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (sym - SDLK_a));
    if (sym >= SDLK_0 && sym <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Digit0) + (sym - SDLK_0));
    switch (sym)
    {
    case SDLK_ESCAPE:
        return Key::Escape;
    case SDLK_SPACE:
        return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return Key::Return;
    case SDLK_F10:
        return Key::F10;
    case SDLK_F11:
        return Key::F11;
    case SDLK_F12:
        return Key::F12;
    case SDLK_LEFT:
        return Key::LeftArrow;
    case SDLK_RIGHT:
        return Key::RightArrow;
    case SDLK_UP:
        return Key::UpArrow;
    case SDLK_DOWN:
        return Key::DownArrow;
    default:
        return std::nullopt;
    }
}

} // namespace

} // namespace platform
