#include "app/DemoMode.h"

#include "app/AppOptions.h"
#include "app/Autoplay.h"
#include "app/DemoPictures.h"
#include "app/Driver.h"
#include "app/ExitStatus.h"
#include "app/ValidateMode.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Runner.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/kits/LocalAdvertisingKit.h"
#include "game/core/G.h"
#include "platform/DesktopPlatform.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace salon
{

namespace
{
constexpr int DEFAULT_LEVELS = 12;
constexpr const char* DEFAULT_OUT = "build/demo";
constexpr int BOOT_FRAMES = 10;    // frames the boot scene may take to hand over to the play scene
constexpr int PICTURE_WORKERS = 3; // threads encoding pictures beside play

struct DemoOptions
{
    engine::RunOptions run;
    int levels = DEFAULT_LEVELS;
    std::string out = DEFAULT_OUT;
    bool window = false;
    bool ads = false;
    bool pictures = true;
    bool help = false;
    std::string dataFile; // --data: the game data document; empty: the shipped one
};

const char* DEMO_HELP = R"(usage: salon demo [options]

The autoplay bot plays the game from a first launch, headless, and prints one line per level:
level, game type, score, money after. Pictures of each level's start, painting, score and end go to --out.

  --levels N       levels to play (default 12)
  --out DIR        where the pictures go (default build/demo)
  --data-dir DIR   the data folder to play in (default: a new temporary folder: a first launch)
  --data FILE      play with another game data document (checked as salon validate checks it)
  --seed N         seed of the game's random numbers
  --window         play in a window instead, at the game's pace
  --ads            take the advert paths (tips, five-fold share, unlock now, day reward) instead of no-thanks
  --no-pictures    take no pictures (no rendering at all when headless)
  --help           this text
)";

bool ParseDemoOptions(int argc, char** argv, DemoOptions& options, std::string& error)
{
    std::vector<std::string> rest;
    if (!engine::ParseRunOptions(argc, argv, options.run, &error, &rest)) return false;
    for (size_t i = 0; i < rest.size(); i++)
    {
        std::string name, value;
        if (!ReadArgument(rest, i, {"--levels", "--out", "--data"}, name, value, error)) return false;
        if (name == "--levels")
        {
            int n = 0;
            auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
            if (ec != std::errc() || end != value.data() + value.size() || n < 1 || n > 1000)
            {
                error = "--levels needs a whole number from 1 to 1000, got '" + value + "'";
                return false;
            }
            options.levels = n;
        }
        else if (name == "--out")
        {
            if (value.empty())
            {
                error = "--out needs a folder";
                return false;
            }
            options.out = value;
        }
        else if (name == "--data")
        {
            if (value.empty())
            {
                error = "--data needs a game data document (a JSON file)";
                return false;
            }
            options.dataFile = value;
        }
        else if (name == "--window")
            options.window = true;
        else if (name == "--ads")
            options.ads = true;
        else if (name == "--no-pictures")
            options.pictures = false;
        else if (name == "--help" || name == "-h")
            options.help = true;
        else
        {
            error = "unknown argument '" + rest[i] + "' (see salon demo --help)";
            return false;
        }
    }
    return true;
}

// A new empty folder under the system's temporary folder: the demo starts as a first launch.
std::string FreshDataFolder()
{
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string pattern = (base / "salon-demo-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data())) return {};
    return buffer.data();
}
} // namespace

int RunDemo(int argc, char** argv)
{
    DemoOptions options;
    std::string error;
    if (!ParseDemoOptions(argc, argv, options, error))
    {
        std::fprintf(stderr, "salon demo: %s\n", error.c_str());
        return 2;
    }
    if (options.help)
    {
        std::fputs(DEMO_HELP, stdout);
        return 0;
    }
    if (options.run.dataDir.empty())
    {
        options.run.dataDir = FreshDataFolder();
        if (options.run.dataDir.empty())
        {
            std::fprintf(stderr, "salon demo: could not make a temporary data folder; give one with --data-dir\n");
            return 1;
        }
    }
    engine::ApplyRunOptions(options.run);
    if (!LoadStartDocument(options.dataFile)) return 1;
    // The bot saves as often as a player, a hundred times faster: the disk is not waited for.
    engine::Settings::WriteInBackground(true);
    engine::Log::Info("demo", "playing {} levels in {}{}", options.levels, options.run.dataDir,
                      options.pictures ? ", pictures in " + options.out : std::string());

    engine::Application::isHeadless = !options.window;
    platform::PlatformOptions p;
    p.offscreen = !options.window;
    p.sound = options.window;
    // Headless pictures are drawn on request only: a frame that nobody looks at costs nothing.
    p.renderEachFrame = options.window;
    // Pictures are hundreds of frames apart: each is drawn whole, none is kept for the next.
    p.keepViews = options.window;
    // The pictures show one sample of each pixel (see PlatformOptions::multisample): only one is drawn.
    p.multisample = options.window;
    // Headless, the game's own thread need not wait while the driver takes in each picture's drawing.
    p.glThread = !options.window;
    std::unique_ptr<platform::DesktopPlatform> platform;
    std::unique_ptr<engine::NullAudioDevice> audio;
    if (options.window || options.pictures)
    {
        platform = platform::DesktopPlatform::Create(p);
        if (!platform)
        {
            std::fprintf(stderr, options.window ? "salon demo: no window could be opened; leave out --window\n"
                                                : "salon demo: offscreen rendering is not available (see the log); "
                                                  "--no-pictures plays without pictures\n");
            return 1;
        }
    }
    else
    {
        engine::Screen::SetSize(p.width, p.height);
        audio = std::make_unique<engine::NullAudioDevice>();
        audio->silent = true; // headless: the sounds play their course, unheard
        audio->Open(engine::Mixer::Main());
    }
    engine::Input::Install();
    // The bot's own advert choices end at once; a window still shows them.
    engine::kits::LocalAdvertisingKit::Get().instant = !options.window;

    engine::SceneManager::LoadSceneNow("Boot");
    for (int i = 0; i < BOOT_FRAMES && engine::SceneManager::ActiveSceneName() != G::Scenes::PLAY_SCENE; i++)
        engine::Engine::Frame(options.run.dt);
    engine::Engine::Frame(options.run.dt);

    DriveHost host;
    host.dt = options.run.dt;
    // Pictures are encoded beside play; a picture that could not be written stops the bot at the next one, and
    // the run at the end. Headless, each drawing is read back while play goes on (a window shows every frame).
    std::unique_ptr<DemoPictures> pictures;
    if (platform)
    {
        pictures = std::make_unique<DemoPictures>(*platform, !options.window, PICTURE_WORKERS);
        DemoPictures* shots = pictures.get();
        host.screenshot = [shots](const std::string& file, std::string& error)
        { return shots->Screenshot(file, error); };
        if (options.window)
            host.afterFrame = [view = platform.get()]
            {
                view->Present();
                view->PollEvents();
            };
    }
    Driver driver(host);

    AutoplayOptions play;
    play.levels = options.levels;
    play.ads = options.ads;
    if (options.pictures) play.shotDir = options.out;
    play.swatches = false; // the demo reports its levels and pictures, not what the swatches show
    play.stop = [] { return engine::Application::IsQuitRequested(); };
    play.onLevel = [](const engine::Json& line)
    {
        // Reported once its progress is on the disk: a kill after the line must not take the level back.
        engine::Settings::Flush();
        std::printf("level %2d  %-6s  score %3d  money %d\n", line.value("level", 0),
                    line.value("gameType", std::string("?")).c_str(), line.value("score", -1), line.value("money", 0));
        std::fflush(stdout);
    };
    Autoplay bot(driver, play);
    const double gameStart = engine::Time::time;
    const auto wallStart = std::chrono::steady_clock::now();
    engine::Json result = bot.Run();
    const bool picturesWritten = !pictures || pictures->Finish(); // inside the wall time: the pictures are part of it
    const double gameSeconds = engine::Time::time - gameStart;
    const double wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    // One summary after the level lines, also when the bot got stuck (then with the levels it finished).
    const size_t played = result.contains("levels") && result["levels"].is_array() ? result["levels"].size() : 0;
    std::printf("played %zu levels: %.1f game s in %.2f wall s (%.1f x real time), money %d\n", played, gameSeconds,
                wallSeconds, wallSeconds > 0 ? gameSeconds / wallSeconds : 0.0, G::dc.GetMoney());
    std::fflush(stdout);
    int status = 0;
    if (!picturesWritten)
    {
        std::fprintf(stderr, "salon demo: a picture could not be written (see the log)\n");
        status = 1;
    }
    if (engine::Application::QuitSignal())
        std::fprintf(stderr, "salon demo: stopped after %zu levels\n", played);
    else if (!result.value("ok", false))
    {
        std::fprintf(stderr, "salon demo: %s\n", result.value("error", std::string("failed")).c_str());
        status = 1;
    }
    engine::SceneManager::Shutdown();
    if (audio) audio->Close();
    return FinishRun("salon demo", status);
}

} // namespace salon
