#include "app/DriveMode.h"

#include "app/AppOptions.h"
#include "app/DriveInput.h"
#include "app/Driver.h"
#include "app/ExitStatus.h"
#include "app/PixelReader.h"
#include "app/Recorder.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/kits/LocalAdvertisingKit.h"
#include "platform/DesktopPlatform.h"

#include <iostream>
#include <memory>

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
    host.screenshot = [&platform, ready](const std::string& file, std::string& error)
    {
        if (!ready(error)) return false;
        platform->RenderNow();
        if (!platform->SaveScreenshot(file))
        {
            error = "could not write " + file;
            return false;
        }
        return true;
    };
    host.pixel = MakePixelReader<platform::DesktopPlatform>([&platform, ready](std::string& error)
                                                            { return ready(error) ? platform.get() : nullptr; });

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
