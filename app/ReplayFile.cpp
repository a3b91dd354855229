/*
 * Converts replay headers, input events and clock readings to JSON and back, and reads whole
 * replay files. HeaderJson and ReadHeader are a pair, as are InputLine and ReadInput, and
 * ClockLine and ReadClock: a field changed in one must change in the other. ReplayFile::Load takes
 * the first line that is not blank as the header, then checks each later line's kind, frame order
 * and, for most kinds, its fields before keeping its JSON. The readers report trouble by returning
 * false with a text in `error`, to which Load adds the path and line number. The hashes at the end
 * tell one game data document from another.
 */
#include "app/ReplayFile.h"

#include "engine/Log.h"
#include "engine/Resources.h"

#include <cmath>
#include <fmt/format.h>
#include <fstream>
#include <limits>
#include <set>

namespace salon
{

using engine::InputEvent;
using engine::Json;

namespace
{
// Used in both directions: InputLine takes the enum value as the index, and ReadInput casts the
// index back. A phase added to the enum needs its name here and a higher bound in ReadInput's
// loop.
constexpr const char* TOUCH_PHASES[] = {"down", "move", "up", "cancel"}; // in TouchEvent order

// Load refuses a kind that is not in this set, so a new kind of line has to be added here before
// files that hold it can be read.
const std::set<std::string>& Kinds()
{
    static const std::set<std::string> kinds{"touch", "mouse", "button", "key",   "dt",   "screen",
                                             "clock", "ad",    "driver", "state", "shot", "end"};
    return kinds;
}

// Returns false so that a reader can set the error and give up in one statement.
bool Fail(std::string& error, const std::string& text)
{
    error = text;
    return false;
}

// A finite number field; false with `error` when missing or not one.
bool Number(const Json& j, const char* field, double& out, std::string& error)
{
    auto it = j.find(field);
    if (it == j.end() || !it->is_number() || !std::isfinite(it->get<double>()))
        return Fail(error, fmt::format("\"{}\" must be a number", field));
    out = it->get<double>();
    return true;
}

// Both ends of the range are allowed. A number written with a fraction, even 5.0, is not an
// integer to the JSON library and is refused. `out` keeps its value on failure.
bool Integer(const Json& j, const char* field, int64_t low, int64_t high, int64_t& out, std::string& error)
{
    auto it = j.find(field);
    if (it == j.end() || !it->is_number_integer() || it->get<int64_t>() < low || it->get<int64_t>() > high)
        return Fail(error, fmt::format("\"{}\" must be a whole number from {} to {}", field, low, high));
    out = it->get<int64_t>();
    return true;
}

bool Position(const Json& j, engine::Vector2& out, std::string& error)
{
    double x = 0, y = 0;
    if (!Number(j, "x", x, error) || !Number(j, "y", y, error)) return false;
    out = {static_cast<float>(x), static_cast<float>(y)};
    return true;
}
} // namespace

// Decides what a line's frame number means: a "state" at 300 belongs after frame 300 has run,
// while a "touch" at 300 must be given before it, when 299 has run. Load's order check and
// LastFrame both build on this.
bool AppliesAfterFrame(const std::string& kind)
{
    return kind == "state" || kind == "shot" || kind == "end";
}

Json HeaderJson(const ReplayHeader& h)
{
    Json j{{"format", REPLAY_FORMAT},
           {"version", h.version},
           {"mode", h.mode},
           {"seed", h.seed},
           {"dt", h.dt},
           {"dataHash", h.dataHash},
           {"settings", h.settings},
           {"screen", {{"width", h.width}, {"height", h.height}, {"safeTop", h.safeTop}}},
           {"headless", h.headless},
           {"adsInstant", h.adsInstant},
           {"language", h.language},
           {"debug", h.debug},
           {"scene", h.scene},
           {"picture", h.pictureAfterFrame ? "after" : "frame"}};
    // "start" is written just for a recording that begins in the middle of a run; without the key
    // ReadHeader leaves `start` empty.
    if (h.start)
    {
        const engine::TimeState& t = h.start->time;
        j["start"] = Json{{"scene", h.start->scene},
                          {"random", h.start->random},
                          {"time",
                           {{"time", t.time},
                            {"unscaledTime", t.unscaledTime},
                            {"deltaTime", t.deltaTime},
                            {"frameCount", t.frameCount},
                            {"timeScale", t.timeScale},
                            {"fixedDeltaTime", t.fixedDeltaTime}}}};
    }
    return j;
}

// Fills `h` as it goes, so after a failure it may hold part of the new header and should not be
// used.
bool ReadHeader(const Json& j, ReplayHeader& h, std::string& error)
{
    if (!j.is_object() || j.value("format", std::string()) != REPLAY_FORMAT)
        return Fail(error, "not a replay file (its first line names no \"format\": \"colour-salon-replay\")");
    int64_t version = 0, seed = 0, width = 0, height = 0;
    if (!Integer(j, "version", 1, std::numeric_limits<int>::max(), version, error)) return false;
    // Older versions pass and newer ones are refused, so a change to the format that old readers
    // would get wrong needs a higher REPLAY_VERSION.
    if (version > REPLAY_VERSION)
        return Fail(error,
                    fmt::format("replay version {} is newer than this salon reads ({})", version, REPLAY_VERSION));
    h.version = static_cast<int>(version);
    // Read as 64 bits, so the whole range of an unsigned 32-bit seed can be checked before it is
    // narrowed.
    if (!Integer(j, "seed", 0, std::numeric_limits<uint32_t>::max(), seed, error)) return false;
    h.seed = static_cast<uint32_t>(seed);
    if (!Number(j, "dt", h.dt, error)) return false;
    if (h.dt <= 0) return Fail(error, "\"dt\" must be above 0");
    auto text = [&](const char* field, std::string& out)
    {
        auto it = j.find(field);
        if (it == j.end() || !it->is_string()) return Fail(error, fmt::format("\"{}\" must be a string", field));
        out = it->get<std::string>();
        return true;
    };
    auto flag = [&](const char* field, bool& out)
    {
        auto it = j.find(field);
        if (it == j.end() || !it->is_boolean()) return Fail(error, fmt::format("\"{}\" must be true or false", field));
        out = it->get<bool>();
        return true;
    };
    std::string picture;
    if (!text("mode", h.mode) || !text("dataHash", h.dataHash) || !text("language", h.language) ||
        !text("scene", h.scene) || !text("picture", picture) || !flag("headless", h.headless) ||
        !flag("adsInstant", h.adsInstant) || !flag("debug", h.debug))
        return false;
    // Checked against both words, so that a misspelt one is an error and not quietly taken as
    // "frame".
    if (picture != "frame" && picture != "after") return Fail(error, "\"picture\" must be \"frame\" or \"after\"");
    h.pictureAfterFrame = picture == "after";
    auto settings = j.find("settings");
    if (settings == j.end() || !settings->is_object()) return Fail(error, "\"settings\" must be an object");
    h.settings = *settings;
    auto screen = j.find("screen");
    if (screen == j.end() || !screen->is_object()) return Fail(error, "\"screen\" must be an object");
    double safeTop = 0;
    if (!Integer(*screen, "width", 1, 16384, width, error) || !Integer(*screen, "height", 1, 16384, height, error) ||
        !Number(*screen, "safeTop", safeTop, error))
        return false;
    h.width = static_cast<int>(width);
    h.height = static_cast<int>(height);
    h.safeTop = static_cast<float>(safeTop);

    // A header that is used again must not keep the start of the file read before.
    h.start.reset();
    if (auto start = j.find("start"); start != j.end())
    {
        ReplayStart s;
        // end() stands for "no time" when "start" is not an object. The order of the tests below
        // matters: value() may be called on an object alone, and `time` may be followed once it is
        // known not to be end(). The null default makes a missing text fail is_string().
        auto time = start->is_object() ? start->find("time") : start->end();
        if (!start->is_object() || !start->value("scene", Json()).is_string() ||
            !start->value("random", Json()).is_string() || time == start->end() || !time->is_object())
            return Fail(error, "\"start\" must hold \"scene\", \"random\" and \"time\"");
        s.scene = (*start)["scene"].get<std::string>();
        s.random = (*start)["random"].get<std::string>();
        int64_t frameCount = 0;
        double timeScale = 1, fixed = 0.02;
        if (!Number(*time, "time", s.time.time, error) || !Number(*time, "unscaledTime", s.time.unscaledTime, error) ||
            !Number(*time, "deltaTime", s.time.deltaTime, error) ||
            !Integer(*time, "frameCount", 0, std::numeric_limits<int>::max(), frameCount, error) ||
            !Number(*time, "timeScale", timeScale, error) || !Number(*time, "fixedDeltaTime", fixed, error))
            return false;
        s.time.frameCount = static_cast<int>(frameCount);
        s.time.timeScale = static_cast<float>(timeScale);
        s.time.fixedDeltaTime = static_cast<float>(fixed);
        h.start = s;
    }
    return true;
}

// `code` depends on the device: the finger's id, the mouse button or the key. A key goes out by
// name, and ReadInput looks the name up again.
Json InputLine(int frame, const InputEvent& e)
{
    Json j{{"f", frame}};
    switch (e.device)
    {
    case InputEvent::Device::Touch:
        j["e"] = "touch";
        j["id"] = e.code;
        j["phase"] = TOUCH_PHASES[static_cast<int>(e.touch)];
        j["x"] = e.position.x;
        j["y"] = e.position.y;
        break;
    case InputEvent::Device::MouseMove:
        j["e"] = "mouse";
        j["x"] = e.position.x;
        j["y"] = e.position.y;
        break;
    case InputEvent::Device::MouseButton:
        j["e"] = "button";
        j["button"] = e.code;
        j["down"] = e.down;
        break;
    case InputEvent::Device::Key:
        j["e"] = "key";
        j["key"] = engine::Input::KeyName(static_cast<engine::Key>(e.code));
        j["down"] = e.down;
        break;
    }
    return j;
}

bool ReadInput(const Json& j, InputEvent& e, std::string& error)
{
    const std::string kind = j.value("e", std::string());
    // Cleared first, so that fields the kind does not set hold their defaults and nothing from an
    // earlier event.
    e = InputEvent{};
    int64_t code = 0;
    if (kind == "touch")
    {
        e.device = InputEvent::Device::Touch;
        if (!Integer(j, "id", 0, std::numeric_limits<int>::max(), code, error)) return false;
        e.code = static_cast<int>(code);
        const std::string phase = j.value("phase", std::string());
        int found = -1;
        for (int i = 0; i < 4; i++)
            if (phase == TOUCH_PHASES[i]) found = i;
        if (found < 0) return Fail(error, "\"phase\" must be \"down\", \"move\", \"up\" or \"cancel\"");
        e.touch = static_cast<engine::TouchEvent>(found);
        return Position(j, e.position, error);
    }
    if (kind == "mouse")
    {
        e.device = InputEvent::Device::MouseMove;
        return Position(j, e.position, error);
    }
    // Touches and mouse moves have returned by now; the kinds left, buttons and keys, both need
    // "down".
    auto down = j.find("down");
    if (down == j.end() || !down->is_boolean()) return Fail(error, "\"down\" must be true or false");
    e.down = down->get<bool>();
    if (kind == "button")
    {
        e.device = InputEvent::Device::MouseButton;
        if (!Integer(j, "button", 0, 2, code, error)) return false;
        e.code = static_cast<int>(code);
        return true;
    }
    if (kind == "key")
    {
        e.device = InputEvent::Device::Key;
        auto key = engine::Input::KeyByName(j.value("key", std::string()));
        if (!key) return Fail(error, "\"key\" names no key");
        e.code = static_cast<int>(*key);
        return true;
    }
    return Fail(error, "not an input line");
}

Json ClockLine(int frame, const engine::WallTime& t)
{
    return Json{{"f", frame}, {"e", "clock"}, {"ns", t.unixNanoseconds}, {"utcOffset", t.utcOffsetSeconds}};
}

bool ReadClock(const Json& j, engine::WallTime& t, std::string& error)
{
    // Any 64-bit time will do, before 1970 too, while the offset from UTC must lie within a day
    // either way.
    return Integer(j, "ns", std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(), t.unixNanoseconds,
                   error) &&
           Integer(j, "utcOffset", -86400, 86400, t.utcOffsetSeconds, error);
}

// Stops at the first bad line. The lines before it stay in `lines`, so the contents count only
// when this returns true.
bool ReplayFile::Load(const std::string& path, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return Fail(error, "cannot open " + path);
    lines.clear();
    std::string text;
    int number = 0;
    bool haveHeader = false;
    int needed = 0; // the frame the lines so far need to have run
    while (std::getline(in, text))
    {
        number++;
        // Blank lines are skipped but still counted, so the number in an error matches the one an
        // editor shows. "\r" is listed for files with Windows line ends.
        if (text.find_first_not_of(" \t\r") == std::string::npos) continue;
        const std::string where = fmt::format("{} line {}: ", path, number);
        Json j = Json::parse(text, nullptr, false);
        if (j.is_discarded() || !j.is_object()) return Fail(error, where + "not a JSON object");
        if (!haveHeader)
        {
            if (!ReadHeader(j, header, error)) return Fail(error, where + error);
            haveHeader = true;
            // A recording that starts at frame 1200 has that frame behind it: its first input may
            // be for 1201, and one for 1200 is refused.
            if (header.start) needed = header.start->time.frameCount;
            continue;
        }
        ReplayLine line;
        int64_t frame = 0;
        // The top value is left out, so a frame number plus one still fits an int.
        if (!Integer(j, "f", 0, std::numeric_limits<int>::max() - 1, frame, error)) return Fail(error, where + error);
        line.frame = static_cast<int>(frame);
        line.kind = j.value("e", std::string());
        if (!Kinds().count(line.kind)) return Fail(error, where + "unknown kind \"" + line.kind + "\"");
        // Before-lines need frame f - 1 run, after-lines frame f: neither may ask for a frame already past.
        int needs = AppliesAfterFrame(line.kind) ? line.frame : line.frame - 1;
        // Clock readings are served in the order they were made, whatever their frame.
        if (line.kind == "clock") needs = needed;
        // After a "state" at 300, `needed` is 300: a "touch" at 300 needs just 299 and is refused,
        // one at 301 passes. Several lines may share a frame.
        if (needs < needed)
            return Fail(error, where + fmt::format("frame {} goes back before frame {}", line.frame, needed));
        needed = needs;
        // Filled to check the line and then dropped: what is kept is the JSON.
        engine::InputEvent event;
        engine::WallTime time;
        double dt = 0;
        if ((line.kind == "touch" || line.kind == "mouse" || line.kind == "button" || line.kind == "key") &&
            !ReadInput(j, event, error))
            return Fail(error, where + error);
        if (line.kind == "clock" && !ReadClock(j, time, error)) return Fail(error, where + error);
        // A frame time of 0 is allowed here, unlike the header's usual one, which must be above
        // it.
        if (line.kind == "dt" && (!Number(j, "dt", dt, error) || dt < 0))
            return Fail(error, where + (error.empty() ? "\"dt\" must not be negative" : error));
        if (line.kind == "state" && !j.value("state", Json()).is_object())
            return Fail(error, where + "\"state\" must be an object");
        if (line.kind == "driver" && !j.value("cmd", Json()).is_object())
            return Fail(error, where + "\"cmd\" must be a driver command");
        line.json = std::move(j);
        lines.push_back(std::move(line));
    }
    // A header with no lines after it is still a valid replay.
    if (!haveHeader) return Fail(error, path + " is empty: no replay header");
    return true;
}

// The last frame that must have run for the lines to be used: a "touch" at 500 asks for 499, an
// "end" at 500 for 500. The largest is searched for, since clock lines are exempt from the order
// check. With no lines it is the start's frame, or 0.
int ReplayFile::LastFrame() const
{
    int last = header.start ? header.start->time.frameCount : 0;
    for (const ReplayLine& line : lines)
        last = std::max(last, AppliesAfterFrame(line.kind) ? line.frame : line.frame - 1);
    return last;
}

std::string DataHash(const std::string& text)
{
    uint64_t hash = 14695981039346656037ull; // FNV-1a: small, and plenty to tell documents apart
    // Read as unsigned bytes: a negative char would be widened with ones and change the upper bits
    // too, giving other hashes where char is signed. The multiplication wraps at 64 bits, as the
    // hash expects.
    for (unsigned char c : text)
    {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return fmt::format("fnv1a64:{:016x}", hash);
}

std::string GameDataHash()
{
    std::optional<std::string> text = engine::Resources::LoadText("game_data");
    // A document that cannot be loaded gives an empty text, which no real hash equals, as those
    // start with "fnv1a64:".
    if (!text) return {};
    return DataHash(*text);
}

} // namespace salon
