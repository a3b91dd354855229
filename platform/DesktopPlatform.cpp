#include "platform/DesktopPlatform.h"

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/NullAudioDevice.h"
#include "platform/BackgroundAudioDevice.h"
#include "platform/FrameRing.h"
#include "platform/GLRenderer.h"
#include "platform/PngWriter.h"
#include "platform/SdlServices.h"
#include "platform/SdlWindow.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <system_error>

namespace platform
{

namespace
{
constexpr uint64_t MAX_FPS = 60;
// Pictures drawn ahead of their reading: a level's pictures come a few at a time.
constexpr int ASIDE_FRAMES = 6;
} // namespace

// Members in the order they must come up; they go down in reverse (the renderer before the context).
struct DesktopPlatform::State
{
    PlatformOptions options;
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<GLRenderer> renderer;
    std::unique_ptr<FrameRing> aside; // made on the first RenderAside
    std::unique_ptr<SdlServices> services;
    std::unique_ptr<engine::AudioDevice> audio;
    BackgroundAudioDevice* backgroundAudio = nullptr; // `audio` when the SDL device is being opened
    engine::Engine::HookId renderHook = 0;
    uint64_t lastPresent = 0; // SDL performance counter at the last Present
};

bool DesktopPlatform::HasDisplay()
{
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
        if (const char* value = std::getenv(name); value && *value) return true;
    return false;
}

std::unique_ptr<DesktopPlatform> DesktopPlatform::Create(const PlatformOptions& options)
{
    auto state = std::make_unique<State>();
    state->options = options;
    WindowOptions window;
    window.width = std::max(1, options.width);
    window.height = std::max(1, options.height);
    window.offscreen = options.offscreen;
    window.fullscreen = options.fullscreen;
    window.multisample = options.multisample;
    // Read by the driver when the context is made.
    if (options.glThread) setenv("mesa_glthread", "true", 0);
    state->window = SdlWindow::Open(window);
    if (!state->window) return nullptr;
    state->renderer = std::make_unique<GLRenderer>();
    state->renderer->KeepViews(options.keepViews);

    if (!options.offscreen)
    {
        state->services = std::make_unique<SdlServices>();
        state->services->Install();
    }
    // After the services: the sound device's thread inits an SDL subsystem, and SDL does not guard the counts.
    if (options.sound && !options.offscreen)
    {
        auto device = std::make_unique<BackgroundAudioDevice>();
        state->backgroundAudio = device.get();
        state->audio = std::move(device);
    }
    else
    {
        auto device = std::make_unique<engine::NullAudioDevice>();
        device->silent = true; // nobody hears it: the voices run their course without samples mixed
        state->audio = std::move(device);
        if (options.offscreen) engine::Log::Info("audio", "offscreen: playing on the null device");
    }
    state->audio->Open(engine::Mixer::Main());

    std::unique_ptr<DesktopPlatform> platform(new DesktopPlatform(std::move(state)));
    State* s = platform->state.get();
    if (options.renderEachFrame)
        s->renderHook = engine::Engine::AddHook(
            engine::FrameStage::Render,
            [s] { s->renderer->RenderFrame(s->window->drawableWidth(), s->window->drawableHeight()); });
    platform->PollEvents();
    return platform;
}

DesktopPlatform::DesktopPlatform(std::unique_ptr<State> s) : state(std::move(s)) {}

DesktopPlatform::~DesktopPlatform()
{
    if (!state) return;
    engine::Engine::RemoveHook(state->renderHook);
    if (state->audio) state->audio->Close();
    state->audio.reset();
    state->services.reset();
    state->aside.reset();
    state->renderer.reset();
    state->window.reset();
}

void DesktopPlatform::PollEvents()
{
    if (state->backgroundAudio) state->backgroundAudio->Poll();
    SdlServices* services = state->services.get();
    state->window->PollEvents(
        [services](const SDL_Event& event)
        {
            if (services) services->HandleEvent(event);
        });
    // The safe area is the whole window but for the emulated notch.
    engine::Screen::SetSize(
        state->window->drawableWidth(), state->window->drawableHeight(),
        std::clamp(state->options.safeTop, 0.0f, static_cast<float>(state->window->drawableHeight())));
}

void DesktopPlatform::Present()
{
    if (state->window->TakeScreenshotRequest()) SaveScreenshot(NextScreenshotPath());
    // A swap on SDL's offscreen video driver shows nothing and does not wait: without this the frames queue
    // up in the driver faster than it draws them, and its memory grows with the queue.
    if (state->window->unseen()) glFinish();
    state->window->Swap();
    if (state->window->offscreen()) return;
    // Vsync paces most displays; faster ones (and drivers that ignore the interval) are held to 60 frames.
    const uint64_t frequency = SDL_GetPerformanceFrequency();
    const uint64_t period = frequency / MAX_FPS;
    uint64_t now = SDL_GetPerformanceCounter();
    if (state->lastPresent && now - state->lastPresent < period)
    {
        const uint64_t waitMs = (period - (now - state->lastPresent)) * 1000 / frequency;
        if (waitMs > 0) SDL_Delay(static_cast<Uint32>(waitMs));
        while (SDL_GetPerformanceCounter() - state->lastPresent < period)
        {
        }
        now = SDL_GetPerformanceCounter();
    }
    state->lastPresent = now;
}

void DesktopPlatform::RenderNow()
{
    state->renderer->RenderFrame(state->window->drawableWidth(), state->window->drawableHeight());
}

void DesktopPlatform::Flush()
{
    state->renderer->Flush();
}

int DesktopPlatform::RenderAside()
{
    // A kept view is copied to and from the window's framebuffer, not the frame drawn aside.
    if (state->options.keepViews) return -1;
    if (!state->aside) state->aside = std::make_unique<FrameRing>(ASIDE_FRAMES);
    const int w = state->window->drawableWidth(), h = state->window->drawableHeight();
    const int frame = state->aside->Begin(w, h);
    if (frame < 0) return -1;
    state->renderer->textureCache().RenameChanged(true);
    state->renderer->RenderFrame(w, h);
    state->aside->End(frame);
    state->renderer->Flush();
    return frame;
}

FrameLayout DesktopPlatform::ReadAside(int frame, std::vector<uint8_t>& into)
{
    if (!state->aside)
    {
        into.clear();
        return {};
    }
    return state->aside->Read(frame, into);
}

void DesktopPlatform::RedrawAll()
{
    state->renderer->RedrawAll();
}

bool DesktopPlatform::SaveScreenshot(const std::string& path)
{
    const int w = state->window->drawableWidth(), h = state->window->drawableHeight();
    return WritePng(path, w, h, state->renderer->ReadPixels(w, h));
}

std::vector<uint8_t> DesktopPlatform::ReadPixels() const
{
    return state->renderer->ReadPixels(state->window->drawableWidth(), state->window->drawableHeight());
}

FrameLayout DesktopPlatform::ReadFrame(std::vector<uint8_t>& into) const
{
    return state->renderer->ReadFrame(state->window->drawableWidth(), state->window->drawableHeight(), into);
}

bool DesktopPlatform::offscreen() const
{
    return state->window->offscreen();
}
int DesktopPlatform::width() const
{
    return state->window->drawableWidth();
}
int DesktopPlatform::height() const
{
    return state->window->drawableHeight();
}
int DesktopPlatform::drawCalls() const
{
    return state->renderer->drawCalls();
}

void DesktopPlatform::PresentEmptyFrame()
{
    state->renderer->ClearFrame(state->window->drawableWidth(), state->window->drawableHeight());
    state->window->Swap();
}

void DesktopPlatform::WaitForGpu()
{
    glFinish();
}

std::string NextScreenshotPath()
{
    const std::filesystem::path folder = std::filesystem::path(engine::Application::DataPath()) / "screenshots";
    std::error_code ec;
    for (int n = 1; n < 100000; n++)
    {
        std::filesystem::path file = folder / fmt::format("salon-{:04}.png", n);
        if (!std::filesystem::exists(file, ec)) return file.string();
    }
    return (folder / "salon.png").string();
}

} // namespace platform
