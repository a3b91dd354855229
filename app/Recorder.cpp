/*
 * Turns a running game into lines of JSON that can be played back. Start writes a header, then
 * puts taps on input, the wall clock and advert scripts, and hooks at both ends of the frame; each
 * of them hands its line to Write. Write sends the text to the replay file, to the newest stretch
 * of the in-memory ring, or to both. Level loads begin new stretches, and SaveRing joins the kept
 * ones into one file. The line's frame number depends on whether it belongs before or after a
 * frame, so the callers choose it, and Stop ends the recording before the taps come off.
 */
#include "app/Recorder.h"

#include "app/DriverState.h"
#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "engine/WallClock.h"
#include "engine/kits/LocalAdvertisingKit.h"
#include "game/core/G.h"
#include "game/flow/GM.h"

#include <filesystem>
#include <fmt/format.h>
#include <sstream>
#include <system_error>

namespace salon
{

using engine::Json;

namespace
{
const char* OutcomeName(engine::kits::AdOutcome outcome)
{
    switch (outcome)
    {
    case engine::kits::AdOutcome::Reward:
        return "reward";
    case engine::kits::AdOutcome::Close:
        return "close";
    case engine::kits::AdOutcome::Fail:
        return "fail";
    }
    return "reward";
}

const char* FormatName(engine::kits::AdFormat format)
{
    switch (format)
    {
    case engine::kits::AdFormat::Rewarded:
        return "rewarded";
    case engine::kits::AdFormat::Interstitial:
        return "interstitial";
    case engine::kits::AdFormat::Banner:
        return "banner";
    }
    return "rewarded";
}

// The strip above the safe area, whose y is taken from the bottom: a 1920 high screen with a safe
// area at y 60, 1740 high, gives 120.
float SafeTop()
{
    return static_cast<float>(engine::Screen::height) - engine::Screen::safeArea.y - engine::Screen::safeArea.height;
}

// The data folder's "replays", one numbered file per save.
std::string NextRingPath()
{
    const std::filesystem::path folder = std::filesystem::path(engine::Application::DataPath()) / "replays";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    for (int n = 1; n < 100000; n++)
    {
        // The first free number wins, so a deleted file's number is used again. Once they run out,
        // saves share one name and replace each other.
        std::filesystem::path file = folder / fmt::format("salon-{:04}.jsonl", n);
        if (!std::filesystem::exists(file, ec)) return file.string();
    }
    return (folder / "salon.jsonl").string();
}

// Lines go out without their float noise: nlohmann writes the shortest text that reads back the same.
std::string Text(const Json& line)
{
    return line.dump(-1, ' ', false, Json::error_handler_t::replace);
}
} // namespace

std::unique_ptr<Recorder> Recorder::Start(const RecordSetup& setup, std::string& error)
{
    std::unique_ptr<Recorder> recorder(new Recorder(setup));
    Recorder* r = recorder.get();
    r->dataHash = GameDataHash();
    if (!setup.file.empty())
    {
        r->out.open(setup.file, std::ios::binary | std::ios::trunc);
        if (!r->out)
        {
            error = "cannot write the replay file " + setup.file;
            return nullptr;
        }
    }
    // The header goes out before the taps are set, so it is the first line. Its screen values are
    // kept as the ones OnFrameStart compares with.
    ReplayHeader header = r->HeaderNow();
    r->width = header.width;
    r->height = header.height;
    r->safeTop = header.safeTop;
    if (r->out) r->out << Text(HeaderJson(header)) << '\n' << std::flush;
    if (setup.ring) r->ring.push_back({header, engine::Time::unscaledTimeAsDouble(), {}});

    // Input belongs to the frame about to run, hence the + 1: an event that arrives after frame 41
    // is written as frame 42.
    engine::Input::SetTap([r](const engine::InputEvent& event)
                          { r->Write(InputLine(engine::Time::frameCount + 1, event)); });
    engine::WallClock::SetTap([r](const engine::WallTime& t) { r->Write(ClockLine(engine::Time::frameCount, t)); });
    engine::kits::LocalAdvertisingKit::Get().scriptTap =
        [r](engine::kits::AdOutcome outcome, int failCode, std::optional<engine::kits::AdFormat> format)
    {
        r->Write(Json{{"f", engine::Time::frameCount + 1},
                      {"e", "ad"},
                      {"outcome", OutcomeName(outcome)},
                      {"code", failCode},
                      {"format", format ? Json(FormatName(*format)) : Json()}});
    };
    if (setup.ring) engine::SceneManager::SetLoadTap([r](const std::string& scene) { r->OnLoad(scene); });
    r->hooks.push_back(engine::Engine::AddHook(engine::FrameStage::Input, [r] { r->OnFrameStart(); }));
    r->hooks.push_back(engine::Engine::AddHook(engine::FrameStage::EndOfFrame, [r] { r->OnFrameEnd(); }));
    if (!setup.file.empty()) engine::Log::Info("replay", "recording into {}", setup.file);
    return recorder;
}

Recorder::Recorder(const RecordSetup& s) : setup(s) {}

// The taps and hooks hold a bare pointer to this recorder, so they must be gone before it is. Stop
// comes first, while the recorder can still write its last lines.
Recorder::~Recorder()
{
    Stop();
    engine::Input::SetTap({});
    engine::WallClock::SetTap({});
    engine::kits::LocalAdvertisingKit::Get().scriptTap = {};
    if (setup.ring) engine::SceneManager::SetLoadTap({});
    for (engine::Engine::HookId id : hooks)
        engine::Engine::RemoveHook(id);
}

ReplayHeader Recorder::HeaderNow() const
{
    ReplayHeader h;
    h.mode = setup.mode;
    h.seed = setup.seed;
    h.dt = setup.dt;
    h.dataHash = dataHash;
    // Parsed without exceptions: text that is not JSON gives a discarded value, and the header
    // then gets an empty object.
    Json settings = Json::parse(engine::Settings::DumpJson(), nullptr, false);
    h.settings = settings.is_object() ? settings : Json::object();
    h.width = engine::Screen::width;
    h.height = engine::Screen::height;
    h.safeTop = SafeTop();
    h.headless = engine::Application::isHeadless;
    h.adsInstant = engine::kits::LocalAdvertisingKit::Get().instant;
    h.language = engine::Application::SystemLanguage();
    h.debug = GM::debugTools;
    h.scene = setup.scene;
    h.pictureAfterFrame = setup.pictureAfterFrame;
    return h;
}

// The text is made once and moved into the ring last, after the file has had it. File lines are
// flushed at the end of the frame.
void Recorder::Write(const Json& line)
{
    if (stopped) return;
    std::string text = Text(line);
    if (out) out << text << '\n';
    if (!ring.empty()) ring.back().lines.push_back(std::move(text));
}

void Recorder::OnFrameStart()
{
    const int frame = engine::Time::frameCount;
    const double dt = engine::Time::unscaledDeltaTimeAsDouble();
    // Compared exactly: with a usual 1/60 a frame of 1/60 writes nothing, and one of 0.02 writes a
    // line.
    if (dt != setup.dt) Write(Json{{"f", frame}, {"e", "dt"}, {"dt", dt}});
    // The platform sets the screen before the frame; the replay sets it at the same point.
    if (engine::Screen::width != width || engine::Screen::height != height || SafeTop() != safeTop)
    {
        width = engine::Screen::width;
        height = engine::Screen::height;
        safeTop = SafeTop();
        Write(Json{{"f", frame}, {"e", "screen"}, {"width", width}, {"height", height}, {"safeTop", safeTop}});
    }
    // The key just leaves a request. OnFrameEnd does the saving, so the state that closes the file
    // is that of a finished frame.
    if (setup.ring && engine::Input::GetKeyDown(engine::Key::F10)) saveRequested = true;
}

void Recorder::OnFrameEnd()
{
    // lastCheckpoint starts at -1, so without other checkpoints the first comes at frame 299 and
    // the next at 599.
    if (engine::Time::frameCount - lastCheckpoint >= CHECKPOINT_FRAMES) Checkpoint();
    if (saveRequested)
    {
        saveRequested = false;
        SaveRing();
    }
    if (out) out.flush();
}

void Recorder::Checkpoint()
{
    // One checkpoint a frame is enough: Stop right after a driver's `state` adds no second one.
    if (lastCheckpoint == engine::Time::frameCount) return;
    lastCheckpoint = engine::Time::frameCount;
    Write(Json{{"f", engine::Time::frameCount}, {"e", "state"}, {"state", GameState()}});
}

void Recorder::OnLoad(const std::string& scene)
{
    // A level starts from the saved data, the generator and the clock: all three are kept, so the ring can
    // start here. Other loads (the shop) stay inside the stretch they interrupt.
    if (scene != G::Scenes::PLAY_SCENE || engine::Time::frameCount == 0) return;
    Segment segment;
    // The screen is the one last written, not the current one. If it has changed since,
    // OnFrameStart still sees the difference and writes the change into this stretch.
    segment.header = HeaderNow();
    segment.header.width = width;
    segment.header.height = height;
    segment.header.safeTop = safeTop;
    std::ostringstream random;
    random << engine::Random::Engine();
    segment.header.start = ReplayStart{scene, engine::Time::Save(), random.str()};
    segment.startedAt = engine::Time::unscaledTimeAsDouble();
    ring.push_back(std::move(segment));
    // Drop the oldest stretch once the next one alone reaches back far enough.
    const double now = engine::Time::unscaledTimeAsDouble();
    // With 300 s to keep and stretches begun at 0, 100 and 450, a load at 450 drops the first (350
    // s remain) and stops there, as the third alone reaches back 0 s.
    while (ring.size() > 1 && now - ring[1].startedAt >= setup.ringSeconds)
        ring.pop_front();
}

// Just the oldest stretch's header is written: playback starts there and runs on through the later
// loads. The ring is left as it is, so two saves may overlap.
std::string Recorder::SaveRing()
{
    if (ring.empty()) return {};
    const std::string path = NextRingPath();
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << Text(HeaderJson(ring.front().header)) << '\n';
    for (const Segment& segment : ring)
        for (const std::string& line : segment.lines)
            file << line << '\n';
    const int frame = engine::Time::frameCount;
    file << Text(Json{{"f", frame}, {"e", "state"}, {"state", GameState()}}) << '\n';
    file << Text(Json{{"f", frame}, {"e", "end"}}) << '\n';
    file.flush();
    // Tested once, after the flush: a stream that failed to open or to write stays failed.
    if (!file)
    {
        engine::Log::Error("replay", "could not write {}", path);
        return {};
    }
    engine::Log::Info("replay", "saved the last {:.0f} s of play in {}",
                      engine::Time::unscaledTimeAsDouble() - ring.front().startedAt, path);
    return path;
}

void Recorder::OnDriverCommand(const Json& command, const Json& answer, int frameBefore)
{
    if (!answer.value("ok", false)) return;
    const std::string name = command.value("cmd", std::string());
    if (name == "state")
    {
        Json state = answer;
        state.erase("ok");
        // The driver's answer counts as a checkpoint, which puts the next regular one off.
        lastCheckpoint = engine::Time::frameCount;
        Write(Json{{"f", engine::Time::frameCount}, {"e", "state"}, {"state", state}});
    }
    else if (name == "screenshot")
        Write(Json{{"f", engine::Time::frameCount}, {"e", "shot"}, {"file", command.value("file", std::string())}});
    else if (name == "set_pref" || name == "reload" || name == "debug")
        Write(Json{{"f", frameBefore + 1}, {"e", "driver"}, {"cmd", command}});
}

void Recorder::Stop()
{
    if (stopped) return;
    if (!out.is_open()) // a ring nobody can save any more needs no last checkpoint (it costs a frame)
    {
        stopped = true;
        return;
    }
    // Both last lines must go through Write before `stopped` is set, because Write drops whatever
    // comes later.
    Checkpoint();
    Write(Json{{"f", engine::Time::frameCount}, {"e", "end"}});
    stopped = true;
    if (out)
    {
        out.flush();
        if (!out) engine::Log::Error("replay", "could not finish the replay file {}", setup.file);
        out.close();
    }
}

} // namespace salon
