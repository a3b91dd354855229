#include "app/Autoplay.h"

#include "app/Driver.h"
#include "engine/Log.h"
#include "engine/Time.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>

namespace salon
{

using engine::Json;

namespace
{
// Seconds the bot gives each thing it waits for before it calls the level failed.
constexpr double START_TIMEOUT = 15;
constexpr double READY_TIMEOUT = 12;
constexpr double SCORE_TIMEOUT = 8;
constexpr double PANELS_TIMEOUT = 40;
constexpr double DIP_SECONDS = 0.7;      // the pen's dip animation (about 0.58 s) and a little more
constexpr double REGISTER_TIMEOUT = 5;   // painting a fresh dip into the work
constexpr float NAIL_SHARE_AIM = 0.95f;  // painted share the bot paints the nail to (victory above 0.9)
constexpr int NAIL_PASSES = 8;           // passes over the nail before giving up
constexpr float POUR_RATE = 0.025f;      // bottle level per second of pouring
constexpr float MAX_FINGER_STEP = 70.0f; // screen px per frame: a quick but human swipe
constexpr float GAIN_MIN = 0.03f, GAIN_MAX = 3.0f;

const Json& Array(const Json& j, const char* key)
{
    static const Json empty = Json::array();
    if (!j.is_object()) return empty;
    auto it = j.find(key);
    return it != j.end() && it->is_array() ? *it : empty;
}

std::string Text(const Json& j, const char* key)
{
    if (!j.is_object()) return {};
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::string Lower(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool InPhase(const GameView& s, GamePhase phase)
{
    return s.level && s.level->phase == phase;
}

int LevelOf(const GameView& s)
{
    return s.level ? s.level->level : 0;
}

// The work rectangle of the view as (x0, y0, x1, y1); nullopt when nothing is to be painted.
std::optional<engine::Vector4> WorkRect(const GameView& s)
{
    if (!s.work) return std::nullopt;
    const ScreenBox& r = s.work->screen;
    return engine::Vector4{r.min.x, r.min.y, r.max.x, r.max.y};
}

ScreenSpot PenScreen(const GameView& s)
{
    return s.pen ? s.pen->screen : std::nullopt;
}

int Dips(const GameView& s)
{
    return s.pen ? static_cast<int>(s.pen->dips) : 0;
}

float NailShare(const GameView& s)
{
    return s.pen ? static_cast<float>(s.pen->nailShare) : 0.0f;
}

void PushPoint(std::vector<float>& v, const ScreenSpot& p)
{
    if (p)
    {
        v.push_back(p->x);
        v.push_back(p->y);
    }
    else
        v.push_back(-1e6f);
}

// What a player watches to know the table has come to rest: the pen, the work and the pots on screen.
std::vector<float> PaintSignature(const GameView& s)
{
    std::vector<float> v;
    PushPoint(v, PenScreen(s));
    if (auto r = WorkRect(s))
        v.insert(v.end(), {r->x, r->y, r->z, r->w});
    else
        v.push_back(-1e6f);
    for (const PotView& pot : s.pots)
    {
        PushPoint(v, pot.screen);
        v.push_back(pot.shown ? 1.0f : 0.0f);
    }
    return v;
}

std::vector<float> CupSignature(const GameView& s)
{
    std::vector<float> v;
    for (const CupView& cup : s.cups)
        PushPoint(v, cup.screen);
    return v;
}

std::vector<float> ReadoutSignature(const GameView& s)
{
    return {static_cast<float>(s.readout.value_or(-1))};
}
} // namespace

Autoplay::Autoplay(Driver& d, AutoplayOptions o) : driver(d), options(std::move(o)) {}

// --- Talking to the driver ----------------------------------------------------------------------------------

Json Autoplay::Send(const Json& command)
{
    Json answer = driver.Handle(command);
    if (!answer.value("ok", false) && error.empty())
        error = Text(command, "cmd") + " " + Text(command, "name") + ": " + Text(answer, "error");
    return answer;
}

bool Autoplay::Refresh()
{
    // What the driver's state reports, without the swatches (those only at pictures), the touch points
    // (asked for before a tap) and the names (asked for while waiting for a button).
    state = ReadGameView(false, false);
    named = false;
    return true;
}

const GameView& Autoplay::WithTouchPoints()
{
    state = ReadGameView(true, false); // the same frame: only the touch points are added
    named = false;
    return state;
}

const GameView& Autoplay::Named()
{
    if (!named) ReadNames(state);
    named = true;
    return state;
}

bool Autoplay::Frames(int count)
{
    if (options.stop && options.stop()) return Fail("stopped");
    const int ran = driver.Step(count); // the `step` command's work
    if (ran < count)
    {
        if (error.empty())
            error = "step: stopped after " + std::to_string(ran) + " of " + std::to_string(count) +
                    " frames: a quit or the end of the input is waiting";
        return false;
    }
    // The driver's frame time, learnt from the clock and frame count (other commands step too).
    const double time = engine::Time::time;
    const int frame = engine::Time::frameCount;
    if (lastFrame >= 0 && frame > lastFrame && time > lastTime) dt = (time - lastTime) / (frame - lastFrame);
    lastTime = time;
    lastFrame = frame;
    return Refresh();
}

int Autoplay::FramesFor(double seconds) const
{
    return std::max(1, static_cast<int>(std::ceil(seconds / dt)));
}

bool Autoplay::Seconds(double seconds)
{
    return Frames(FramesFor(seconds));
}

bool Autoplay::Visible(const std::string& name)
{
    return Named().Visible(name);
}

bool Autoplay::Pressable(const std::string& name)
{
    return Named().Pressable(name);
}

bool Autoplay::Click(const std::string& name)
{
    Json answer = Send({{"cmd", "click"}, {"name", name}});
    if (!answer.value("ok", false)) return false;
    fingerDown = false; // a click is a press and a release of the same finger
    return Refresh();
}

bool Autoplay::ClickAdvertised(const std::string& name)
{
    if (!Send({{"cmd", "ads"}, {"next", "reward"}}).value("ok", false)) return false;
    return Click(name);
}

bool Autoplay::Fail(const std::string& what)
{
    if (error.empty())
    {
        engine::Log::Warning("autoplay", "level {} ({}), phase {}, {} s: {}", level, gameType,
                             state.level ? PhaseName(state.level->phase) : "", state.time, what);
        error = what;
    }
    return false;
}

bool Autoplay::WaitFor(const std::string& what, double seconds, const Predicate& done)
{
    const int limit = FramesFor(seconds);
    for (int i = 0; i <= limit; i++)
    {
        if (!error.empty()) return false;
        if (state.advert)
        {
            // An advert covers the game: close it once its countdown allows, as a player would.
            if (Visible("adCloseButton")) driver.Handle({{"cmd", "click"}, {"name", "adCloseButton"}});
        }
        else if (done(state))
            return true;
        if (!Frames(1)) return false;
    }
    return Fail("timed out waiting for " + what);
}

bool Autoplay::WaitSettled(const std::string& what, double seconds, double atLeast,
                           const std::function<std::vector<float>(const GameView&)>& signature, int frames)
{
    if (atLeast > 0 && !Seconds(atLeast)) return false;
    std::vector<float> last = signature(state);
    int still = 0;
    return WaitFor(what, seconds,
                   [&](const GameView& s)
                   {
                       std::vector<float> now = signature(s);
                       bool same = now.size() == last.size();
                       for (size_t i = 0; same && i < now.size(); i++)
                           same = std::fabs(now[i] - last[i]) < 0.5f;
                       still = same ? still + 1 : 0;
                       last = std::move(now);
                       return still >= frames;
                   });
}

bool Autoplay::Shot(const std::string& moment)
{
    if (options.shotDir.empty() || shotsTaken.count(moment)) return true;
    shotsTaken.insert(moment);
    std::error_code ec;
    std::filesystem::create_directories(options.shotDir, ec);
    char name[64];
    std::snprintf(name, sizeof name, "level%02d-%s-%s.png", level, Lower(gameType).c_str(), moment.c_str());
    std::string file = (std::filesystem::path(options.shotDir) / name).string();
    if (!Send({{"cmd", "screenshot"}, {"file", file}}).value("ok", false)) return false;
    shots.push_back(file);
    if (!options.swatches) return true;
    // What each colour swatch of the picture shows, beside the colour the game holds for it.
    const Json now = Send({{"cmd", "state"}});
    for (const Json& swatch : Array(now, "swatches"))
    {
        const Json& at = swatch["screen"];
        // Straight to the driver: a run without a renderer has no pixels, and that is no failure of the level.
        Json pixel = driver.Handle({{"cmd", "pixel"}, {"x", at[0]}, {"y", at[1]}});
        if (!pixel.value("ok", false)) continue;
        Json seen = swatch;
        seen["shot"] = moment;
        seen["rgb"] = pixel["rgb"];
        swatches.push_back(seen);
    }
    return true;
}

// --- The finger -----------------------------------------------------------------------------------------------

bool Autoplay::Touch(engine::TouchEvent phase, Vec2 p)
{
    auto why = driver.Touch(phase, p); // the `touch` command's work
    if (why && error.empty()) error = "touch: " + *why;
    return !why;
}

bool Autoplay::Down(Vec2 p)
{
    if (!Touch(engine::TouchEvent::Down, p)) return false;
    fingerDown = true;
    finger = p;
    return Frames(1);
}

bool Autoplay::MoveTo(Vec2 p)
{
    if (!Touch(engine::TouchEvent::Move, p)) return false;
    finger = p;
    return Frames(1);
}

bool Autoplay::Up()
{
    if (!fingerDown) return true;
    fingerDown = false;
    if (!Touch(engine::TouchEvent::Up, finger)) return false;
    return Frames(1);
}

bool Autoplay::Tap(Vec2 p)
{
    if (!Up() || !Down(p)) return false;
    return Up();
}

engine::Vector4 Autoplay::FingerBox() const
{
    // The middle of the screen: the HUD keeps to the top and bottom, the pots to the bottom row.
    const float w = static_cast<float>(state.width), h = static_cast<float>(state.height);
    return {w * 0.12f, h * 0.3f, w * 0.88f, h * 0.78f};
}

bool Autoplay::Nudge(Vec2 target)
{
    auto pen = PenScreen(state);
    if (!pen) return Fail("the pen is not on screen");
    Vec2 delta = (target - *pen) * (0.8f / gain);
    const float length = std::sqrt(delta.x * delta.x + delta.y * delta.y);
    if (length > MAX_FINGER_STEP) delta *= MAX_FINGER_STEP / length;

    const engine::Vector4 box = FingerBox();
    Vec2 next = finger + delta;
    const bool outside = next.x < box.x || next.x > box.z || next.y < box.y || next.y > box.w;
    if (!fingerDown || outside || stuckFrames > 6)
    {
        // Lift and put the finger down again where the swipe has room (a new spot when the last one did
        // not move the pen: something on screen took the touch).
        if (stuckFrames > 6) homeIndex++;
        stuckFrames = 0;
        if (!Up()) return false;
        static const Vec2 homes[] = {{0.5f, 0.5f}, {0.35f, 0.62f}, {0.65f, 0.4f}, {0.4f, 0.42f}, {0.6f, 0.6f}};
        Vec2 h = homes[homeIndex % 5];
        Vec2 home{box.x + (box.z - box.x) * h.x, box.y + (box.w - box.y) * h.y};
        Vec2 dir = length > 0 ? delta / length : Vec2{0, 0};
        home -= Vec2{dir.x * (box.z - box.x) * 0.3f, dir.y * (box.w - box.y) * 0.3f};
        if (!Down(home)) return false;
        pen = PenScreen(state);
        if (!pen) return Fail("the pen is not on screen");
        next = finger + delta;
    }
    const Vec2 before = *pen;
    if (!MoveTo(next)) return false;
    auto after = PenScreen(state);
    if (!after) return Fail("the pen left the screen");
    const float moved = std::sqrt(delta.x * delta.x + delta.y * delta.y);
    const Vec2 seen = *after - before;
    const float observed = std::sqrt(seen.x * seen.x + seen.y * seen.y);
    if (moved > 4)
    {
        stuckFrames = observed < 0.2f ? stuckFrames + 1 : 0;
        // Learn how far the pen moves on screen per finger pixel; edges of the pen's reach (no motion) and
        // odd frames are left out.
        float ratio = observed / moved;
        if (observed > 0.5f && ratio > gain * 0.3f && ratio < gain * 3.0f)
            gain = std::clamp(gain * 0.8f + ratio * 0.2f, GAIN_MIN, GAIN_MAX);
    }
    return true;
}

bool Autoplay::SteerTo(Vec2 target, float tolerance, double seconds)
{
    const int limit = FramesFor(seconds);
    for (int i = 0; i < limit; i++)
    {
        auto pen = PenScreen(state);
        if (!pen) return Fail("the pen is not on screen");
        if (engine::Distance(*pen, target) <= tolerance) return true;
        if (!Nudge(target)) return false;
    }
    return true; // out of the pen's reach: go on from where it got
}

bool Autoplay::Raster(engine::Vector4 rect, int rows, float speed, bool startAtTop, const Predicate& until)
{
    const float width = rect.z - rect.x, height = rect.w - rect.y;
    for (int r = 0; r < rows; r++)
    {
        const int row = startAtTop ? rows - 1 - r : r;
        const float y = rect.y + height * (static_cast<float>(row) + 0.5f) / static_cast<float>(rows);
        const bool rightward = r % 2 == 0;
        Vec2 from{rightward ? rect.x : rect.z, y}, to{rightward ? rect.z : rect.x, y};
        if (!SteerTo(from, std::max(4.0f, height / static_cast<float>(rows) * 0.5f), 1.5)) return false;
        const int steps = std::max(2, static_cast<int>(std::ceil(width / speed)));
        for (int i = 1; i <= steps; i++)
        {
            Vec2 target = from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps));
            if (!Nudge(target)) return false;
            if (until && until(state)) return true;
        }
    }
    return true;
}

// --- One level ------------------------------------------------------------------------------------------------

Json Autoplay::Run()
{
    Json levels = Json::array();
    if (!Refresh()) return Json{{"ok", false}, {"error", error}, {"levels", levels}};
    for (int i = 0; i < options.levels; i++)
    {
        Json line;
        if (!PlayLevel(line))
        {
            Up();
            std::string where = level > 0 ? "level " + std::to_string(level) + " (" + gameType + "): " : "";
            return Json{{"ok", false}, {"error", where + error}, {"levels", levels}};
        }
        levels.push_back(line);
        if (options.onLevel) options.onLevel(line);
    }
    return Json{{"ok", true}, {"levels", levels}};
}

bool Autoplay::PlayLevel(Json& line)
{
    shotsTaken.clear();
    shots.clear();
    swatches = Json::array();
    score = -1;
    if (!WaitFor("the level's start screen", START_TIMEOUT,
                 [this](const GameView& s)
                 { return s.scene == "PlayScene" && InPhase(s, GamePhase::Prepare) && Pressable("startButton"); }))
        return false;
    level = LevelOf(state);
    gameType = state.level ? TypeName(state.level->gameType) : "";
    if (!Shot("start") || !Click("startButton")) return false;

    bool skipped = false;
    if (gameType != "Game4")
    {
        if (!WaitPaintReady() || !MixOnPaper() || !CoverWork() || !Shot("painted") || !AskScore()) return false;
        if (score < 60 && options.ads && Pressable("skipButton"))
        {
            // A poor score: a rewarded advert takes the full reward instead (the share panel follows).
            if (!ClickAdvertised("skipButton")) return false;
            skipped = true;
        }
        else
        {
            // Levels that end with the score: the read-out is their last picture.
            if (gameType != "Game3" && gameType != "Game1" && !Shot("end")) return false;
            if (!Click("nextButton")) return false;
        }
    }
    if (!skipped && (gameType == "Game1" || gameType == "Game4"))
    {
        if (!Pour() || !PaintNail()) return false;
    }
    const int played = level;
    if (!FinishLevel(played)) return false;
    line = Json{{"level", played}, {"gameType", gameType}, {"score", score}, {"money", state.money}};
    if (skipped) line["skipped"] = true;
    if (!shots.empty()) line["shots"] = shots;
    if (!swatches.empty()) line["swatches"] = swatches;
    return true;
}

bool Autoplay::WaitPaintReady()
{
    // The camera, the pen and (in customer levels) the customer's hand come into place after the start.
    const double atLeast = gameType == "Game3" ? 2.6 : 0.4;
    if (!WaitFor("the painting phase", READY_TIMEOUT, [](const GameView& s) { return InPhase(s, GamePhase::Play); }))
        return false;
    if (!WaitSettled("the pen and the pots to come to rest", READY_TIMEOUT, atLeast, PaintSignature, 12)) return false;
    if (!PenScreen(state)) return Fail("the pen is not on screen");
    if (!WorkRect(state)) return Fail("nothing to paint is on screen");
    return true;
}

bool Autoplay::MixOnPaper()
{
    // The recipe as the pots show it: each pot's need less the doses already in the blend. Outside customer
    // levels the pots do not count, so the bot counts its own dips.
    std::vector<int> dosed(state.pots.size(), 0);
    size_t cursor = 0;
    bool tipsAsked = false;
    for (int dose = 0; dose < 64; dose++)
    {
        const std::vector<PotView>& pots = state.pots;
        if (pots.size() != dosed.size()) return Fail("the pots changed while painting");
        std::vector<int> remaining(pots.size(), 0);
        bool any = false;
        for (size_t i = 0; i < pots.size(); i++)
        {
            remaining[i] = pots[i].needCount - std::max(pots[i].count, dosed[i]);
            any = any || remaining[i] > 0;
        }
        if (!any) return true;
        // Round robin over the pots still needed: the colour on the paper moves toward the target evenly.
        while (remaining[cursor % pots.size()] <= 0)
            cursor++;
        const size_t pick = cursor % pots.size();
        cursor++;

        const ScreenSpot pot = WithTouchPoints().pots[pick].touch;
        if (!pot) return Fail("a pot cannot be touched: hidden, covered or off screen");
        const int dipsBefore = Dips(state);
        if (!Tap(*pot)) return false;
        if (!WaitFor("the pen to take the dye", 1.0, [](const GameView& s) { return s.pen && s.pen->isDye; }))
            return false;
        if (!Seconds(DIP_SECONDS)) return false;

        // Paint the dip into the work: a small circle in its middle until the pen has registered it.
        auto rect = WorkRect(state);
        if (!rect) return Fail("nothing to paint is on screen");
        const Vec2 centre{(rect->x + rect->z) * 0.5f, (rect->y + rect->w) * 0.5f};
        const float radius = std::min(rect->z - rect->x, rect->w - rect->y) * 0.15f;
        const int limit = FramesFor(REGISTER_TIMEOUT);
        for (int i = 0; Dips(state) <= dipsBefore; i++)
        {
            if (i >= limit) return Fail("a dip did not reach the work");
            const float a = static_cast<float>(i) * 0.35f;
            if (!Nudge(centre + Vec2{std::cos(a), std::sin(a)} * radius)) return false;
        }
        dosed[pick]++;

        // With adverts allowed the bot also buys the dye tips once they are offered, to read the recipe off
        // the pots as a player would.
        if (options.ads && !tipsAsked && Pressable("TipsButton"))
        {
            tipsAsked = true;
            if (!Up() || !ClickAdvertised("TipsButton") || !Frames(2)) return false;
        }
    }
    return Fail("the recipe never completed");
}

bool Autoplay::CoverWork()
{
    auto rect = WorkRect(state);
    if (!rect) return Fail("nothing to paint is on screen");
    // Keep inside the edges: the brush reaches over them.
    const float mx = (rect->z - rect->x) * 0.05f, my = (rect->w - rect->y) * 0.05f;
    engine::Vector4 inner{rect->x + mx, rect->y + my, rect->z - mx, rect->w - my};
    const float height = inner.w - inner.y;
    const int rows = gameType == "Game3" ? 4 : std::clamp(static_cast<int>(height / 40.0f), 5, 12);
    const float speed = std::max(4.0f, (inner.z - inner.x) / 28.0f);
    if (!Raster(inner, rows, speed, true)) return false;
    return Up();
}

bool Autoplay::AskScore()
{
    if (!Up()) return false;
    if (!WaitFor("the next-step button", 2.0, [this](const GameView&) { return Pressable("nextStepButton"); }))
        return false;
    if (!Click("nextStepButton")) return false;
    if (!WaitFor("the score", SCORE_TIMEOUT,
                 [this](const GameView& s) { return Pressable("nextButton") && s.readout.has_value(); }))
        return false;
    // The read-out counts up; the score is where it stops.
    if (!WaitSettled("the score to count up", SCORE_TIMEOUT, 0, ReadoutSignature, 8)) return false;
    score = state.readout.value_or(-1);
    return Shot("score");
}

bool Autoplay::Pour()
{
    if (!Up()) return false;
    if (!WaitFor("the pouring phase", READY_TIMEOUT,
                 [](const GameView& s) { return InPhase(s, GamePhase::Dump) && !s.cups.empty(); }))
        return false;
    if (!WaitSettled("the cups to come into view", READY_TIMEOUT, 0.2, CupSignature, 12)) return false;

    const size_t n = state.cups.size();
    const float perFrame = static_cast<float>(dt) * POUR_RATE;
    for (size_t i = 0; i < n; i++)
    {
        if (i >= state.cups.size()) return Fail("the cups changed while pouring");
        const float aim = state.cups[i].aimHeight;
        if (aim <= 0 || state.cups[i].curHeight >= aim - perFrame * 0.5f) continue;
        const ScreenSpot where = WithTouchPoints().cups[i].touch;
        if (!where) return Fail("a cup cannot be touched: hidden, covered or off screen");
        // A tap brings the cup over the bottle.
        if (!Tap(*where)) return false;
        if (!WaitFor("the cup to be picked", 1.0,
                     [i](const GameView& s) { return i < s.cups.size() && s.cups[i].selected; }))
            return false;
        if (!WaitSettled("the cup to reach the bottle", 3.0, 0.75, CupSignature, 8)) return false;

        // Press and hold beside the cups (on the bottle) and watch the cup's share fill; let go on the frame
        // that brings it to its share.
        const GameView& seen = WithTouchPoints();
        const ScreenSpot hold = seen.bottle ? seen.bottle->touch : std::nullopt;
        if (!hold) return Fail("the bottle cannot be touched: hidden, covered or off screen");
        if (!Down(*hold)) return false;
        const int limit = FramesFor(aim / POUR_RATE + 4.0);
        for (int f = 0;; f++)
        {
            if (i >= state.cups.size()) return Fail("the cups changed while pouring");
            const CupView& c = state.cups[i];
            if (c.curHeight >= c.aimHeight - perFrame * 0.5f) break;
            if (f >= limit) return Fail("a cup did not pour");
            if (!Frames(1)) return false;
        }
        if (!Up()) return false;
    }
    if (!Seconds(0.3) || !Shot("poured")) return false;
    if (!WaitFor("the pouring's next-step button", 2.0,
                 [this](const GameView&) { return Pressable("dumpDyeNextStepButton"); }))
        return false;
    return Click("dumpDyeNextStepButton");
}

bool Autoplay::PaintNail()
{
    if (!WaitFor("the nail painting", READY_TIMEOUT,
                 [](const GameView& s) { return InPhase(s, GamePhase::DrawNail) && s.pen && s.pen->isDye; }))
        return false;
    if (!WaitSettled("the nail to come into view", READY_TIMEOUT, 0.8, PaintSignature, 12)) return false;
    if (score < 0) score = static_cast<int>(std::lround(state.progress.value_or(0.0f)));

    for (int pass = 0; pass < NAIL_PASSES && NailShare(state) < NAIL_SHARE_AIM; pass++)
    {
        auto rect = WorkRect(state);
        if (!rect) return Fail("the nail is not on screen");
        // Each pass shifts its rows a little, so the strokes of one pass fill the gaps of the last.
        const float shift = (pass % 2 == 0 ? 0.0f : 0.5f) / 6.0f;
        const float h = rect->w - rect->y;
        engine::Vector4 inner{rect->x, rect->y + h * shift, rect->z, rect->w - h * (1.0f / 6.0f - shift)};
        const float speed = std::max(3.0f, (inner.z - inner.x) / 24.0f);
        if (!Raster(inner, 6, speed, pass % 2 == 0, [](const GameView& s) { return NailShare(s) >= NAIL_SHARE_AIM; }))
            return false;
    }
    // Game4's only painting is the nail's.
    if (!Up() || !Shot(gameType == "Game4" ? "painted" : "nail")) return false;
    if (NailShare(state) <= 0.9f)
        return Fail("the nail stayed " + std::to_string(static_cast<int>(NailShare(state) * 100)) + "% painted");
    if (!WaitFor("the nail's next-step button", 2.0,
                 [this](const GameView&) { return Pressable("drawNailNextStepButton"); }))
        return false;
    return Click("drawNailNextStepButton");
}

bool Autoplay::FinishLevel(int played)
{
    bool failed = false;
    bool done = WaitFor("the next level", PANELS_TIMEOUT,
                        [&](const GameView& s)
                        {
                            if (s.scene == "PlayScene" && InPhase(s, GamePhase::Prepare) && LevelOf(s) != played)
                                return true;
                            if (failed) return false;
                            // The panels in the order a level can show them; one press per frame.
                            if (Pressable("noThank") && Pressable("RewardX3Button"))
                            {
                                // Let the panel pop in before the picture.
                                if (!shotsTaken.count("end") && !(Seconds(0.6) && Shot("end"))) return false;
                                if (options.ads)
                                    ClickAdvertised("RewardX3Button");
                                else
                                    Click("noThank");
                            }
                            else if (Pressable("adButton") && Pressable("noThankButton"))
                            {
                                if (!Shot("unlock")) return false;
                                options.ads ? ClickAdvertised("adButton") : Click("noThankButton");
                            }
                            else if (Pressable("continueButton") && !Visible("retryButton"))
                            {
                                if (!Shot("unlock")) return false;
                                Click("continueButton");
                            }
                            else if (Pressable("profitButton"))
                            {
                                if (!shotsTaken.count("day") && !(Seconds(0.6) && Shot("day"))) return false;
                                if (options.ads || !Pressable("profitNoThankButton"))
                                    ClickAdvertised("profitButton");
                                else
                                    Click("profitNoThankButton");
                            }
                            else if (Visible("victoryPanel") && Pressable("tripleMoneyButton"))
                            {
                                // The panel as it opens is the pouring levels' score; the end is after the coins.
                                if (!shotsTaken.count("end"))
                                {
                                    if (!Seconds(0.4) || !Shot("score") || !Seconds(1.0) || !Shot("end")) return false;
                                }
                                Click("tripleMoneyButton");
                            }
                            else if (Visible("failPanel"))
                            {
                                Shot("end");
                                failed = true;
                            }
                            return false;
                        });
    if (failed) return Fail("the level ended in failure");
    return done && error.empty();
}

} // namespace salon
