/*
 * Turns the command line into one of the program's modes and returns its exit status. The words
 * validate, blend and demo are handed on before any option is read; the rest goes through
 * ParseAppOptions and then to replay, drive, headless or window play. Headless and window play
 * share one path: load the data document, set up output and input, start a recorder, load the
 * first scene, run the loop, stop the recorder, shut the scenes down. PrepareToPlay has to come
 * first, since StartScene finds only registered scenes. Status 2 marks a bad argument or scene
 * name, 1 a run that failed.
 */
#include "app/App.h"

#include "app/AppOptions.h"
#include "app/BlendMode.h"
#include "app/DemoMode.h"
#include "app/DriveMode.h"
#include "app/ExitStatus.h"
#include "app/MaterialScene.h"
#include "app/Recorder.h"
#include "app/ReplayMode.h"
#include "app/SwatchScene.h"
#include "app/TestScene.h"
#include "app/ValidateMode.h"
#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Runner.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/Settings.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/NullAudioDevice.h"
#include "game/flow/GM.h"
#include "game/scenes/Scenes.h"
#include "platform/DesktopPlatform.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>

namespace salon
{

namespace
{

constexpr int HEADLESS_FRAMES = 60; // a headless run without --frames or --seconds

void RegisterScenes()
{
    RegisterTestScene();
    RegisterMaterialScene();
    RegisterSwatchScenes();
    scenes::RegisterScenes(); // "Boot", "PlayScene", "ShopScene"
}

// Checks the name first because it can come straight from --scene; the callers turn false into
// exit status 2.
bool StartScene(const std::string& name)
{
    if (!engine::SceneManager::IsRegistered(name))
    {
        engine::Log::Error("app", "no scene named \"{}\"", name);
        return false;
    }
    engine::SceneManager::LoadSceneNow(name);
    return true;
}

platform::PlatformOptions PlatformFor(const AppOptions& options)
{
    platform::PlatformOptions p;
    p.width = options.width;
    p.height = options.height;
    p.safeTop = options.safeTop;
    p.fullscreen = options.fullscreen;
    // A headless run gets no sound here, whatever --no-sound says.
    p.sound = options.sound && !options.headless;
    p.offscreen = options.headless;
    return p;
}

// Returns null after printing the reason, so callers only have to pick the exit status. The window
// passes ring = true; a headless run passes false and calls this only when --record names a file.
std::unique_ptr<Recorder> StartRecorder(const AppOptions& options, const char* mode, bool ring)
{
    RecordSetup setup;
    setup.mode = mode;
    setup.seed = options.run.seed;
    setup.dt = options.run.dt;
    setup.scene = options.startScene;
    setup.file = options.record;
    setup.ring = ring;
    setup.ringSeconds = options.ringSeconds;
    std::string error;
    std::unique_ptr<Recorder> recorder = Recorder::Start(setup, error);
    if (!recorder) std::fprintf(stderr, "salon: %s\n", error.c_str());
    return recorder;
}

// Without a display: offscreen OpenGL when a picture is wanted, otherwise no rendering at all. A game data
// document that cannot be played fails the run; with --screenshot the picture shows what a window would.
int RunHeadlessMode(AppOptions options)
{
    const bool playable = LoadStartDocument(options.dataFile);
    if (!playable && options.screenshot.empty()) return 1;
    // Reached only with --screenshot: the run goes on so that the picture can show the error
    // scene, but the status still ends up as 1.
    if (!playable) options.startScene = scenes::DATA_ERROR_SCENE;
    // Negative means not given. With --seconds 2 alone, frames stays negative and the default of
    // 60 does not cut the run short.
    if (options.run.frames < 0 && options.run.seconds < 0) options.run.frames = HEADLESS_FRAMES;
    engine::Application::isHeadless = true;

    std::unique_ptr<platform::DesktopPlatform> platform;
    std::unique_ptr<engine::NullAudioDevice> audio;
    if (!options.screenshot.empty())
    {
        platform::PlatformOptions p = PlatformFor(options);
        p.renderEachFrame = false; // nobody sees the frames: only the one the picture shows is drawn
        platform = platform::DesktopPlatform::Create(p);
        if (!platform)
        {
            std::fprintf(stderr, "salon: offscreen rendering is not available (see the log above)\n");
            return 1;
        }
    }
    else
    {
        // No platform exists on this path, so the screen size and safe area are set by hand from
        // the options.
        engine::Screen::SetSize(options.width, options.height, options.safeTop);
        audio = std::make_unique<engine::NullAudioDevice>();
        audio->Open(engine::Mixer::Main());
    }
    engine::Input::Install();
    std::unique_ptr<Recorder> recorder;
    // Started before the scene loads, so the recorder is already there when the first scene
    // begins. Without --record the pointer stays null and the run goes unrecorded.
    if (!options.record.empty() && !(recorder = StartRecorder(options, "headless", false))) return 1;
    if (!StartScene(options.startScene)) return 2;

    // The callback returns true each time, so it never ends the run itself; the limits in
    // options.run are passed in for that.
    engine::RunHeadless(options.run,
                        [&platform]
                        {
                            if (platform) platform->PollEvents();
                            return true;
                        });
    if (recorder) recorder->Stop();
    int status = playable ? 0 : 1;
    if (platform)
    {
        // Frames were not drawn during the run (renderEachFrame is false), so the last one has to
        // be rendered here before it can be saved.
        platform->RenderNow();
        if (!platform->SaveScreenshot(options.screenshot)) status = 1;
    }
    // The scenes go down while the platform and the audio device still exist; both are released
    // later.
    engine::SceneManager::Shutdown();
    if (audio) audio->Close();
    return FinishRun("salon", status);
}

// A game data document that cannot be played shows its reasons in the window until it is closed.
int RunWindowMode(AppOptions options)
{
    if (!platform::DesktopPlatform::HasDisplay())
    {
        std::fprintf(stderr, "salon: no display to open a window on; try salon demo (the bot plays headless) or "
                             "salon --headless\n");
        return 1;
    }
    const bool playable = LoadStartDocument(options.dataFile);
    if (!playable) options.startScene = scenes::DATA_ERROR_SCENE;
    std::unique_ptr<platform::DesktopPlatform> platform = platform::DesktopPlatform::Create(PlatformFor(options));
    if (!platform)
    {
        std::fprintf(stderr, "salon: no window could be opened; without a display run salon --headless\n");
        return 1;
    }
    engine::Input::Install();
    // Always on: F10 saves the last minutes for a bug report.
    std::unique_ptr<Recorder> recorder = StartRecorder(options, "window", true);
    if (!recorder) return 1;
    if (!StartScene(options.startScene)) return 2;

    // --frames ends a windowed run too (and --screenshot then pictures its last frame).
    const int limit = options.run.frames;
    int frames = 0;
    bool saved = true;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    // The first callback decides whether to go on, the second counts and shows a frame, the third
    // gives seconds since the start. With --frames 3 the first returns false once three frames
    // have been counted; a negative limit never stops the loop.
    engine::RealtimeLoop::Run(
        [&]
        {
            if (limit >= 0 && frames >= limit) return false;
            platform->PollEvents();
            return true;
        },
        [&]
        {
            frames++;
            // Saved before Present, on the frame whose count reaches the limit. Without --frames
            // the limit is negative, the count never equals it and no picture is written.
            if (frames == limit && !options.screenshot.empty()) saved = platform->SaveScreenshot(options.screenshot);
            platform->Present();
        },
        [start] { return std::chrono::duration<double>(Clock::now() - start).count(); });
    recorder->Stop();
    engine::SceneManager::Shutdown();
    return FinishRun("salon", saved && playable ? 0 : 1);
}

// What every mode that plays needs: a stop by signal that saves, and changes on disk at the end of each frame.
void PrepareToPlay()
{
    engine::Application::InstallQuitSignals();
    engine::Settings::InstallAutosave();
    RegisterScenes();
}

} // namespace

int RunApp(int argc, char** argv)
{
    // Passing argc - 1 and argv + 1 puts the mode's word where the program name was, so the mode
    // reads its own options from index 1.
    if (argc >= 2 && argv[1] && std::strcmp(argv[1], "validate") == 0) return RunValidate(argc - 1, argv + 1);
    if (argc >= 2 && argv[1] && std::strcmp(argv[1], "blend") == 0) return RunBlend(argc - 1, argv + 1);
    if (argc >= 2 && argv[1] && std::strcmp(argv[1], "demo") == 0)
    {
        // Unlike validate and blend, the demo plays the game, so it needs the scenes registered
        // first.
        PrepareToPlay();
        return RunDemo(argc - 1, argv + 1);
    }

    AppOptions options;
    std::string error;
    if (!ParseAppOptions(argc, argv, options, error))
    {
        std::fprintf(stderr, "salon: %s\n", error.c_str());
        return 2;
    }
    if (options.help)
    {
        std::fputs(HelpText().c_str(), stdout);
        return 0;
    }
    engine::ApplyRunOptions(options.run);
    GM::debugTools = options.debug;
    PrepareToPlay();
    // Replay is tested first and so wins over --headless, which RunReplayMode can still read from
    // the options.
    if (!options.replay.empty()) return RunReplayMode(options);
    // Drive mode has no error scene to fall back on: an unplayable document ends the run with
    // status 1.
    if (options.drive) return LoadStartDocument(options.dataFile) ? RunDriveMode(options) : 1;
    return options.headless ? RunHeadlessMode(options) : RunWindowMode(options);
}

} // namespace salon
