/*
 * Replays a recorded session against the live engine and compares the game state with the recorded
 * checkpoints. RunReplayMode loads the file, refuses it if its game data hash differs, prepares a
 * data folder and hands over to ReplayRun. Run sets up the engine's global state from the header,
 * loads the launch scene, then walks the file's lines in order, stepping frames up to each line
 * before it applies or checks it. Time::frameCount is the shared clock that ties lines to frames.
 * Global hooks and replay switches set for the run are cleared again before Run's final return.
 */
#include "app/ReplayMode.h"

#include "app/AppOptions.h"
#include "app/Driver.h"
#include "app/DriverState.h"
#include "app/ReplayFile.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "engine/WallClock.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/kits/LocalAdvertisingKit.h"
#include "game/flow/GM.h"
#include "platform/DesktopPlatform.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <system_error>
#include <vector>

namespace salon
{

using engine::Json;

namespace
{
namespace fs = std::filesystem;

// Frames the launch scene may take before the level load a replay starts at.
constexpr int PRELUDE_FRAMES = 600;

// A new empty folder under the system's temporary folder; empty when none can be made.
std::string TemporaryFolder()
{
    std::error_code ec;
    fs::path base = fs::temp_directory_path(ec);
    if (ec) base = "/tmp";
    // mkdtemp replaces the six X's in place with a unique suffix, so it needs a writable,
    // null-terminated copy and not the string's own constant data.
    std::string pattern = (base / "salon-replay-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data())) return {};
    return buffer.data();
}

// The recorded saved data as the settings file; none at all for a first launch.
bool WriteSettings(const fs::path& folder, const Json& settings)
{
    std::error_code ec;
    // An empty object means no file at all, so a leftover settings.json is removed. Whether there
    // was one to remove makes no difference to the result.
    if (settings.empty())
    {
        fs::remove(folder / "settings.json", ec);
        return true;
    }
    std::ofstream out(folder / "settings.json", std::ios::binary | std::ios::trunc);
    // The replace handler writes invalid UTF-8 as the replacement character; with the default
    // handler dump would throw on it.
    out << settings.dump(-1, ' ', false, Json::error_handler_t::replace);
    // Flushing first brings out errors of text still held in the buffer, so the result covers the
    // whole write and not just the open.
    return static_cast<bool>(out.flush());
}

// The first place where `replayed` differs from `recorded`, as a JSON pointer with both values; empty if equal.
std::string FirstDifference(const Json& recorded, const Json& replayed, const std::string& path = "")
{
    // Objects are walked twice: recorded keys first, recursing into shared ones, then keys only
    // the replay has. With {"a":{"b":1}} recorded and {"a":{"b":2}} replayed, the result is "/a/b:
    // recorded 1, replayed 2".
    if (recorded.is_object() && replayed.is_object())
    {
        for (auto it = recorded.begin(); it != recorded.end(); ++it)
        {
            auto other = replayed.find(it.key());
            if (other == replayed.end()) return path + "/" + it.key() + ": recorded " + it->dump() + ", replayed none";
            if (std::string d = FirstDifference(*it, *other, path + "/" + it.key()); !d.empty()) return d;
        }
        for (auto it = replayed.begin(); it != replayed.end(); ++it)
            if (!recorded.contains(it.key())) return path + "/" + it.key() + ": recorded none, replayed " + it->dump();
        return {};
    }
    // Arrays are compared item by item only when their lengths match. Otherwise they fall through
    // to the last return, which prints both whole, since an index would not say which item was
    // added or lost.
    if (recorded.is_array() && replayed.is_array() && recorded.size() == replayed.size())
    {
        for (size_t i = 0; i < recorded.size(); i++)
            if (std::string d = FirstDifference(recorded[i], replayed[i], path + "/" + std::to_string(i)); !d.empty())
                return d;
        return {};
    }
    // Values must be exactly equal, with no tolerance for floating-point numbers: a replay is
    // expected to reproduce them, not to come close.
    if (recorded == replayed) return {};
    return (path.empty() ? "/" : path) + ": recorded " + recorded.dump() + ", replayed " + replayed.dump();
}

// Names must match exactly, case included. An unknown one gives nullopt, which Apply logs and
// skips.
std::optional<engine::kits::AdOutcome> OutcomeByName(const std::string& name)
{
    if (name == "reward") return engine::kits::AdOutcome::Reward;
    if (name == "close") return engine::kits::AdOutcome::Close;
    if (name == "fail") return engine::kits::AdOutcome::Fail;
    return std::nullopt;
}

// An unknown name gives nullopt, which Apply treats like a line that names no format.
std::optional<engine::kits::AdFormat> FormatByName(const std::string& name)
{
    if (name == "rewarded") return engine::kits::AdFormat::Rewarded;
    if (name == "interstitial") return engine::kits::AdFormat::Interstitial;
    if (name == "banner") return engine::kits::AdFormat::Banner;
    return std::nullopt;
}

// Puts the run back where a level load of the recorded session stood.
void RestoreStart(const ReplayFile& file)
{
    // header.start must be set; Run installs the load tap that leads here only when it is.
    const ReplayStart& start = *file.header.start;
    engine::Time::Restore(start.time);
    std::istringstream random(start.random);
    random >> engine::Random::Engine();
    if (random.fail()) engine::Log::Error("replay", "the recorded random state is unreadable; the replay will drift");
    // The launch scene has already run by now, so the settings are written a second time and
    // reloaded: the file first, then Load, which replaces what is in memory.
    WriteSettings(engine::Application::DataPath(), file.header.settings);
    engine::Settings::Load();
}

// Plays one loaded file once. It keeps references to the file and the options, so both must
// outlive it, and its counters are never reset for a second Run.
class ReplayRun
{
public:
    ReplayRun(const ReplayFile& file, const AppOptions& options) : file(file), options(options)
    {
        DriveHost host;
        host.dt = file.header.dt;
        driver = std::make_unique<Driver>(host);
    }

    int Run();

private:
    void ApplyScreen() { engine::Screen::SetSize(width, height, safeTop); }
    bool Step();
    bool StepTo(int frame);
    void Apply(const ReplayLine& line);
    void Check(const ReplayLine& line);

    const ReplayFile& file;
    const AppOptions& options;
    std::unique_ptr<platform::DesktopPlatform> platform;
    std::unique_ptr<engine::NullAudioDevice> audio;
    std::unique_ptr<Driver> driver; // replays the driver's writes through the driver's own code
    double nextDt = 0;              // the next frame's time; 0: the usual one
    // The screen as the recording last had it. It is kept so that a "screen" line may leave out
    // values that did not change, and so that Step can set it again after window events.
    int width = 0, height = 0;
    float safeTop = 0;
    int checkpoints = 0;
    int mismatches = 0;
    bool started = false; // a replay from a level load has been put back to it
};

// Runs one frame, or returns false without running one when a quit has been requested.
bool ReplayRun::Step()
{
    if (engine::Application::IsQuitRequested()) return false;
    engine::Engine::Frame(nextDt > 0 ? nextDt : file.header.dt);
    // A "dt" line counts for a single frame; the one after it goes back to the header's dt unless
    // it has its own line.
    nextDt = 0;
    if (platform && !options.headless)
    {
        platform->Present();
        platform->PollEvents(); // quit and resize; its input is dropped while replaying
        // PollEvents may have taken over the real window's size, so the recorded one is put back
        // before the next frame runs.
        ApplyScreen();
    }
    return true;
}

// Runs frames until frameCount reaches `frame`. If it is there already nothing runs, which lets
// several lines of one frame be handled at the same stop. False means a quit came first.
bool ReplayRun::StepTo(int frame)
{
    while (engine::Time::frameCount < frame)
        if (!Step()) return false;
    return true;
}

// Feeds one before-frame line into the engine, to take effect in the frame that Step runs next.
// Kinds not listed here are ignored.
void ReplayRun::Apply(const ReplayLine& line)
{
    const Json& j = line.json;
    std::string error;
    if (line.kind == "touch" || line.kind == "mouse" || line.kind == "button" || line.kind == "key")
    {
        engine::InputEvent event;
        if (ReadInput(j, event, error)) engine::Input::QueueReplayed(event);
    }
    else if (line.kind == "dt")
        nextDt = j.value("dt", 0.0);
    else if (line.kind == "screen")
    {
        width = j.value("width", width);
        height = j.value("height", height);
        safeTop = j.value("safeTop", safeTop);
        ApplyScreen();
    }
    else if (line.kind == "ad")
    {
        auto outcome = OutcomeByName(j.value("outcome", std::string()));
        const int code = j.value("code", engine::kits::LocalAdvertisingKit::ERROR_NO_FILL);
        // A missing "format" reads as null, which is not a string, so the get is never reached and
        // the advert is scripted without a format.
        auto format =
            j.value("format", Json()).is_string() ? FormatByName(j["format"].get<std::string>()) : std::nullopt;
        auto& kit = engine::kits::LocalAdvertisingKit::Get();
        if (!outcome)
            engine::Log::Error("replay", "frame {}: unknown advert outcome; skipped", line.frame);
        else if (format)
            kit.ScriptNext(*outcome, code, *format);
        else
            kit.ScriptNext(*outcome, code);
    }
    else if (line.kind == "driver")
    {
        // The recorded command goes through the same Handle as a live one. A refusal, or an answer
        // without "ok", is logged and the replay goes on, so its effect shows up at a later
        // checkpoint if it matters.
        Json answer = driver->Handle(j["cmd"]);
        if (!answer.value("ok", false))
            engine::Log::Error("replay", "frame {}: the driver refused {}: {}", line.frame, j["cmd"].dump(),
                               answer.value("error", std::string()));
    }
}

// Compares the state after a frame with the recorded one. "shot" and "end" lines also arrive here
// but only serve to make the run reach their frame.
void ReplayRun::Check(const ReplayLine& line)
{
    if (line.kind != "state") return;
    checkpoints++;
    Json state = GameState();
    std::string difference = FirstDifference(line.json["state"], state);
    if (difference.empty()) return;
    mismatches++;
    // Only the first mismatch is printed, because later ones may merely follow from it; the count
    // still covers them all.
    if (mismatches == 1)
        std::fprintf(stderr, "salon: the replay differs at its checkpoint after frame %d: %s\n", line.frame,
                     difference.c_str());
}

int ReplayRun::Run()
{
    const ReplayHeader& h = file.header;
    width = h.width;
    height = h.height;
    safeTop = h.safeTop;
    // Seeding comes before the first scene load, so that load already draws from the recorded
    // sequence. A replay with a start point has this state replaced in RestoreStart.
    engine::Random::InitState(h.seed);
    engine::Application::isHeadless = h.headless;
    GM::debugTools = h.debug;

    const bool picture = !options.screenshot.empty();
    if (!options.headless && !platform::DesktopPlatform::HasDisplay())
    {
        std::fprintf(stderr, "salon: no display to replay in a window on; replay with --headless\n");
        return 1;
    }
    // A window, or a headless run that takes a picture, needs a platform, offscreen in the second
    // case. A plain headless run gets the silent audio device instead and leaves `platform` null,
    // which later code has to test for.
    if (!options.headless || picture)
    {
        platform::PlatformOptions p;
        p.width = h.width;
        p.height = h.height;
        p.safeTop = h.safeTop;
        p.offscreen = options.headless;
        p.sound = options.sound && !options.headless;
        p.renderEachFrame = !options.headless;
        platform = platform::DesktopPlatform::Create(p);
        if (!platform)
        {
            std::fprintf(stderr, options.headless ? "salon: offscreen rendering is not available (see the log above)\n"
                                                  : "salon: no window could be opened; replay with --headless\n");
            return 1;
        }
    }
    else
    {
        audio = std::make_unique<engine::NullAudioDevice>();
        audio->Open(engine::Mixer::Main());
    }
    // The recorded machine's language, whatever this one says.
    engine::Application::SetSystemLanguage(h.language);
    ApplyScreen();
    engine::Input::Install();
    engine::kits::LocalAdvertisingKit::Get().instant = h.adsInstant;
    engine::Input::SetReplaying(true);

    // Clock readings are gathered up front because they are handed out per read, not per frame.
    // They must be in place before the first scene loads, and the main loop skips their lines.
    std::vector<engine::WallTime> readings;
    std::string unused; // the file was checked when it was read
    for (const ReplayLine& line : file.lines)
        if (engine::WallTime t; line.kind == "clock" && ReadClock(line.json, t, unused)) readings.push_back(t);
    engine::WallClock::Replay(readings);

    // The tap has to be set before the launch scene loads. `started` makes it act once: later
    // loads of the same scene belong to the recorded run and must not put it back again.
    if (h.start)
        engine::SceneManager::SetLoadTap(
            [this](const std::string& scene)
            {
                if (started || scene != file.header.start->scene) return;
                started = true;
                RestoreStart(file);
            });
    else
        started = true;

    // The picture of a run that drew every frame is its last frame's own render.
    const int last = file.LastFrame();
    // 0 stands for no hook, which the removal further down relies on.
    engine::Engine::HookId pictureHook = 0;
    // Only a headless replay needs this, since a window renders each frame anyway. The hook
    // captures `this`, so it is removed before the run ends.
    if (picture && options.headless && !h.pictureAfterFrame)
        pictureHook = engine::Engine::AddHook(engine::FrameStage::Render,
                                              [this, last]
                                              {
                                                  if (engine::Time::frameCount == last) platform->RenderNow();
                                              });

    int status = 0;
    if (!engine::SceneManager::IsRegistered(h.scene))
    {
        std::fprintf(stderr, "salon: the replay starts in scene \"%s\", which this salon does not have\n",
                     h.scene.c_str());
        status = 2;
    }
    else
    {
        engine::SceneManager::LoadSceneNow(h.scene);
        // No frame runs here if the replay starts at the launch or the load above already hit the
        // start scene. After a quit, Step does nothing and the loop just runs out.
        for (int i = 0; i < PRELUDE_FRAMES && !started; i++)
            Step();
        if (!started)
        {
            std::fprintf(stderr, "salon: the replay starts at a load of \"%s\", which never came\n",
                         h.start->scene.c_str());
            status = 2;
        }
    }

    bool stopped = false;
    for (size_t i = 0; status == 0 && i < file.lines.size() && !stopped; i++)
    {
        const ReplayLine& line = file.lines[i];
        if (line.kind == "clock") continue;
        const bool after = AppliesAfterFrame(line.kind);
        // A touch for frame 12 stops after frame 11, so that the next frame sees it; a "state" for
        // frame 12 stops after 12 has run. The lines must therefore be in frame order, as frames
        // cannot be run backwards.
        if (!StepTo(after ? line.frame : line.frame - 1))
        {
            stopped = true;
            break;
        }
        if (after)
            Check(line);
        else
            Apply(line);
    }
    // Runs whatever frames remain after the last line; if that line already reached the end, this
    // does nothing.
    if (!stopped && status == 0) StepTo(last);
    if (pictureHook) engine::Engine::RemoveHook(pictureHook);

    if (status == 0)
    {
        if (mismatches > 0) status = 1;
        std::printf("replay: %d frames, %d of %d checkpoints equal%s\n", engine::Time::frameCount,
                    checkpoints - mismatches, checkpoints, stopped ? " (stopped early)" : "");
        if (picture && platform)
        {
            // The hook's render of the last frame is kept as the picture. A new one is drawn when
            // the recording took its pictures between frames, when the run stopped short of the
            // last frame, or when playing in a window.
            if (h.pictureAfterFrame || engine::Time::frameCount != last || !options.headless) platform->RenderNow();
            if (!platform->SaveScreenshot(options.screenshot))
            {
                std::fprintf(stderr, "salon: could not write %s\n", options.screenshot.c_str());
                status = 1;
            }
        }
    }
    // This has to happen while the data folder still exists; RunReplayMode may delete it once Run
    // returns.
    engine::Settings::Save();
    engine::Input::SetReplaying(false);
    engine::WallClock::Replay({});
    // The tap captures `this`, so it must not stay in the scene manager after this object is gone.
    engine::SceneManager::SetLoadTap({});
    engine::SceneManager::Shutdown();
    if (audio) audio->Close();
    return status;
}
} // namespace

// Checks the file and the data hash before it creates or writes anything, so a refused replay
// leaves no folder behind.
int RunReplayMode(const AppOptions& options)
{
    ReplayFile file;
    std::string error;
    if (!file.Load(options.replay, error))
    {
        std::fprintf(stderr, "salon: %s\n", error.c_str());
        return 2;
    }
    const std::string hash = GameDataHash();
    if (hash != file.header.dataHash)
    {
        std::fprintf(stderr,
                     "salon: %s was recorded with another game data document (%s; this one is %s), so it would "
                     "not play the same; replay it with the game data it was recorded with\n",
                     options.replay.c_str(), file.header.dataHash.c_str(), hash.empty() ? "unreadable" : hash.c_str());
        return 2;
    }

    // The player's own saved data is never touched: the replay plays in a folder of its own.
    std::string folder = options.run.dataDir;
    bool temporary = false;
    std::error_code ec;
    if (folder.empty())
    {
        folder = TemporaryFolder();
        temporary = true;
        if (folder.empty())
        {
            std::fprintf(stderr, "salon: could not make a temporary data folder; give an empty one with --data-dir\n");
            // Only settings.json is looked for; other files in a given folder do not stop the
            // replay.
            return 2;
        }
    }
    else if (fs::exists(fs::path(folder) / "settings.json", ec))
    {
        std::fprintf(stderr,
                     "salon: %s already holds saved data; a replay starts from its own, so give it an empty "
                     "folder (or none: a temporary one)\n",
                     folder.c_str());
        return 2;
    }
    fs::create_directories(folder, ec);
    // The data path must point at the new folder before Settings::Load, and the file must be
    // written before it too, or the run would start from other saved data.
    engine::Application::SetDataPath(folder);
    if (!WriteSettings(folder, file.header.settings))
    {
        std::fprintf(stderr, "salon: could not write the recorded saved data into %s\n", folder.c_str());
        return 2;
    }
    engine::Settings::Load();
    engine::Log::Info("replay", "playing {} in {}", options.replay, folder);

    // The ReplayRun is a temporary, so its window, audio device and driver are destroyed by the
    // end of this line, before the folder is removed. A folder given by the caller stays, with
    // whatever the run saved in it.
    int status = ReplayRun(file, options).Run();
    if (temporary) fs::remove_all(folder, ec);
    return status;
}

} // namespace salon
