#pragma once

#include "engine/Input.h"
#include "engine/Json.h"
#include "engine/Time.h"
#include "engine/WallClock.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace salon
{

// A replay file is JSON lines: a header line, then one line per thing that decided the run, in the order it
// happened. Every line after the header carries "f" (a frame number, as Time::frameCount counts) and "e" (its
// kind). Input, advert scripts, driver writes, frame times and screen changes apply before frame f runs;
// checkpoints ("state"), pictures taken ("shot") and the end apply after frame f. Clock readings are served
// in order whenever the game reads the clock.
inline constexpr const char* REPLAY_FORMAT = "colour-salon-replay";
inline constexpr int REPLAY_VERSION = 1;

// Where a replay that does not start at the launch starts: a level load part way through a session (F10).
// The launch scene runs first; at its first load of `scene` the run is put back to this point.
struct ReplayStart
{
    std::string scene; // the scene being loaded
    engine::TimeState time;
    std::string random; // the state of Random's generator, as its stream operator writes it
};

// The first line of a replay file.
struct ReplayHeader
{
    int version = REPLAY_VERSION;
    std::string mode;                               // "window", "headless" or "drive": how the run was played
    uint32_t seed = 1;                              // the seed of Random
    double dt = 1.0 / 60;                           // seconds of every frame that has no "dt" line
    std::string dataHash;                           // of the game data document the run played with
    engine::Json settings = engine::Json::object(); // the saved data at the start, as the game read it
    int width = 540;                                // the screen at the start, pixels
    int height = 960;
    float safeTop = 0;
    bool headless = true;    // Application::isHeadless (adverts end differently in a window)
    bool adsInstant = false; // the advert kit's `instant`
    std::string language = "English";
    bool debug = false;               // the developer tools (--debug) were on
    std::string scene = "Boot";       // the scene the run started in
    bool pictureAfterFrame = false;   // pictures drawn between frames (the driver), not in the frame's render
    std::optional<ReplayStart> start; // none: the replay starts at the launch
};

// One line after the header.
struct ReplayLine
{
    int frame = 0;
    std::string
        kind; // "touch", "mouse", "button", "key", "dt", "screen", "clock", "ad", "driver", "state", "shot", "end"
    engine::Json json; // the whole line
};

// The line kinds that apply after their frame has run; the others apply before it.
bool AppliesAfterFrame(const std::string& kind);

engine::Json HeaderJson(const ReplayHeader& header);
engine::Json InputLine(int frame, const engine::InputEvent& event);
engine::Json ClockLine(int frame, const engine::WallTime& time);

// Reads a line back; false with `error` saying what is wrong.
bool ReadHeader(const engine::Json& json, ReplayHeader& header, std::string& error);
bool ReadInput(const engine::Json& line, engine::InputEvent& event, std::string& error);
bool ReadClock(const engine::Json& line, engine::WallTime& time, std::string& error);

// A whole replay file, read and checked line by line. False with `error` naming the file and line.
struct ReplayFile
{
    ReplayHeader header;
    std::vector<ReplayLine> lines;

    bool Load(const std::string& path, std::string& error);
    int LastFrame() const; // the frame the replay ends after
};

// A short fingerprint of a game data document's text ("fnv1a64:" and 16 hex digits).
std::string DataHash(const std::string& text);
// The fingerprint of the document the game loads; empty (logged) when it cannot be read.
std::string GameDataHash();

} // namespace salon
