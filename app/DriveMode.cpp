#include "app/DriveMode.h"

#include "app/AppOptions.h"
#include "app/DriveInput.h"
#include "app/Driver.h"
#include "app/ExitStatus.h"
#include "app/Recorder.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/kits/LocalAdvertisingKit.h"
#include "platform/DesktopPlatform.h"

#include <fmt/format.h>
#include <iostream>
#include <memory>
#include <vector>

namespace salon
{

namespace
{
// Frames the boot scene may take to hand over to the play scene.
constexpr int BOOT_FRAMES = 10;

platform::PlatformOptions DriverPlatform(const AppOptions& options, bool offscreen)
{
    platform::PlatformOptions p;
    p.width = options.width;
    p.height = options.height;
    p.safeTop = options.safeTop;
    p.offscreen = offscreen;
    p.sound = false;                // driven runs are silent and reproducible
    p.renderEachFrame = !offscreen; // offscreen pictures are drawn when asked for, not every frame
    return p;
}
} // namespace

int RunDriveMode(const AppOptions& options)
{
    engine::Application::isHeadless = !options.window;
    std::unique_ptr<platform::DesktopPlatform> platform;
    std::unique_ptr<engine::NullAudioDevice> audio = std::make_unique<engine::NullAudioDevice>();
    audio->Open(engine::Mixer::Main());
    if (options.window)
    {
        platform = platform::DesktopPlatform::Create(DriverPlatform(options, false));
        if (!platform)
        {
            std::cerr << "salon: no window could be opened for --drive --window\n";
            return 1;
        }
    }
    else
        engine::Screen::SetSize(options.width, options.height, options.safeTop);
    engine::Input::Install();
    // Scripted adverts end at once: the driver's commands decide, not a countdown.
    engine::kits::LocalAdvertisingKit::Get().instant = true;

    // Always on, so that F10 (the `key` command) saves the last minutes; --record writes the whole run.
    RecordSetup record;
    record.mode = "drive";
    record.seed = options.run.seed;
    record.dt = options.run.dt;
    record.scene = options.startScene;
    record.pictureAfterFrame = true;
    record.file = options.record;
    record.ring = true;
    record.ringSeconds = options.ringSeconds;
    std::string error;
    std::unique_ptr<Recorder> recorder = Recorder::Start(record, error);
    if (!recorder)
    {
        std::cerr << "salon: " << error << "\n";
        return 1;
    }

    if (!engine::SceneManager::IsRegistered(options.startScene))
    {
        std::cerr << "salon: no scene named " << options.startScene << "\n";
        return 2;
    }
    engine::SceneManager::LoadSceneNow(options.startScene);

    DriveHost host;
    host.dt = options.run.dt;
    // Pictures need the offscreen renderer, made on the first request; it draws each picture when asked.
    auto ready = [&platform, &options](std::string& error)
    {
        if (platform) return true;
        platform = platform::DesktopPlatform::Create(DriverPlatform(options, true));
        if (!platform) error = "offscreen rendering is not available (see the log)";
        return platform != nullptr;
    };
    // The frame last drawn for `pixel`, kept until a frame runs: sampling many points draws it once.
    struct Grab
    {
        int frame = -1;
        int width = 0, height = 0;
        std::vector<uint8_t> rgba; // top row first
    };
    auto grab = std::make_shared<Grab>();
    host.screenshot = [&platform, ready, grab](const std::string& file, std::string& error)
    {
        if (!ready(error)) return false;
        platform->RenderNow();
        grab->frame = -1;
        if (!platform->SaveScreenshot(file))
        {
            error = "could not write " + file;
            return false;
        }
        return true;
    };
    host.pixel = [&platform, ready, grab](int x, int y, std::string& error) -> std::optional<std::array<uint8_t, 3>>
    {
        if (!ready(error)) return std::nullopt;
        if (grab->frame != engine::Time::frameCount)
        {
            platform->RenderNow();
            grab->width = platform->width();
            grab->height = platform->height();
            grab->rgba = platform->ReadPixels();
            grab->frame = engine::Time::frameCount;
        }
        if (x < 0 || y < 0 || x >= grab->width || y >= grab->height)
        {
            error = fmt::format("({}, {}) is off the screen ({} x {})", x, y, grab->width, grab->height);
            return std::nullopt;
        }
        const size_t at =
            (static_cast<size_t>(grab->height - 1 - y) * static_cast<size_t>(grab->width) + static_cast<size_t>(x)) * 4;
        if (at + 3 > grab->rgba.size())
        {
            error = "the frame could not be read";
            return std::nullopt;
        }
        return std::array<uint8_t, 3>{grab->rgba[at], grab->rgba[at + 1], grab->rgba[at + 2]};
    };

    // Let the boot scene hand over, then one frame so the play scene's Start has run.
    for (int i = 0; i < BOOT_FRAMES && engine::SceneManager::ActiveSceneName() != "PlayScene"; i++)
        engine::Engine::Frame(host.dt);
    engine::Engine::Frame(host.dt);

    host.observe = [&recorder](const engine::Json& command, const engine::Json& answer, int frameBefore)
    { recorder->OnDriverCommand(command, answer, frameBefore); };

    DriveInput input(0); // standard input, read without blocking between the frames of a long step
    int status = RunDriveLoop(input, std::cout, host);
    recorder->Stop();
    engine::SceneManager::Shutdown();
    audio->Close();
    return FinishRun("salon", status);
}

} // namespace salon
