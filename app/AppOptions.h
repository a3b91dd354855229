#pragma once

#include "engine/Runner.h"

#include <string>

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
    bool headlessFallback = false; // headless because there is no display (said in one line)
    std::string screenshot;        // PNG after the last frame; empty: none
    int width = 540;               // window size in screen points
    int height = 960;
    float safeTop = 0; // emulated notch, pixels
    bool fullscreen = false;
    bool sound = true;
    std::string startScene = DEFAULT_START_SCENE;
    bool drive = false;                 // QA driver: JSON commands on standard input
    bool window = false;                // with --drive: show the game in a window
};

// Reads the command line (argv[0] is the program). On a bad argument returns false with `error` saying which.
bool ParseAppOptions(int argc, char** argv, AppOptions& options, std::string& error);

// The text of `salon --help`.
std::string HelpText();

} // namespace salon
