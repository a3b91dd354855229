#pragma once

#include "engine/Runner.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace salon
{

// The scene the game starts in. The game's scenes will replace the test scene here.
inline constexpr const char* DEFAULT_START_SCENE = "Boot";

// The command line of `salon` (play and headless runs); the engine runner's options are in `run`.
struct AppOptions
{
    engine::RunOptions run;
    bool help = false;
    bool headless = false;         // no window: offscreen pictures, or no rendering at all
    std::string screenshot;        // PNG after the last frame; empty: none
    int width = 540;               // window size in screen points
    int height = 960;
    float safeTop = 0; // emulated notch, pixels
    bool fullscreen = false;
    bool sound = true;
    std::string startScene = DEFAULT_START_SCENE;
    bool drive = false;                 // QA driver: JSON commands on standard input
    bool window = false;                // with --drive: show the game in a window
    bool debug = false;                 // the debug panel and the M key's coins (developers only)
    std::string record;                 // replay file to write while playing; empty: none
    std::string replay;                 // replay file to play back; empty: play
    double ringSeconds = 300;           // how far back F10's replay reaches at least, unscaled seconds
    std::string dataFile;               // --data: the game data document to play; empty: the shipped one
};

// Reads the command line (argv[0] is the program). On a bad argument returns false with `error` saying which.
bool ParseAppOptions(int argc, char** argv, AppOptions& options, std::string& error);

// Reads the argument at `args[i]` into `name` and `value`: `--name=value`, or `--name value` for the names in
// `valued` (then `i` moves past the value); the other names take none. On a missing or unwanted value returns
// false with `error` saying which. Shared by the command lines of `salon` and `salon demo`.
bool ReadArgument(const std::vector<std::string>& args, size_t& i, std::initializer_list<std::string_view> valued,
                  std::string& name, std::string& value, std::string& error);

// The text of `salon --help`.
std::string HelpText();

} // namespace salon
