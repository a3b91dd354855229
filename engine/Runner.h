#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine
{

// How a run is driven: from the command line of the game, the demo and the QA driver.
struct RunOptions
{
    int frames = -1;      // frames to step; < 0: not limited by a count
    double seconds = -1;  // game seconds to step; < 0: not limited by time
    double dt = 1.0 / 60; // seconds per headless frame
    uint32_t seed = 1;    // the seed of Random
    std::string dataDir;  // the data folder; empty: the platform default
    bool seedSet = false; // --seed was given
};

// Reads --frames N, --seconds S, --dt S, --seed N and --data-dir DIR (also as --name=value).
// Other arguments go to `rest` in order (an error when `rest` is null). On a bad value returns false
// with `error` naming the option and the value. argv[0] is the program and is skipped.
bool ParseRunOptions(int argc, char** argv, RunOptions& options, std::string* error, std::vector<std::string>* rest);

// Seeds Random and sets the data folder (when given).
void ApplyRunOptions(const RunOptions& options);

// Steps Engine::Frame(options.dt) until the frame count or game seconds are reached (the first of the
// two when both are set), `perFrame` (called after each frame) returns false, or a quit is requested.
// With neither limit it runs until one of the last two. Returns the number of frames stepped.
int RunHeadless(const RunOptions& options, std::function<bool()> perFrame = {});

// The windowed loop: real frame time, clamped so that a stall does not become one huge step.
class RealtimeLoop
{
public:
    // Each turn: pollEvents (false ends the loop), Engine::Frame(measured seconds), present.
    // Ends too when Application::IsQuitRequested().
    static void Run(std::function<bool()> pollEvents, std::function<void()> present, std::function<double()> nowSeconds,
                    double maxDt = 0.1);
};

} // namespace engine
