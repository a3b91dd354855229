#pragma once

#include "app/ReplayFile.h"
#include "engine/Engine.h"
#include "engine/Json.h"

#include <deque>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace salon
{

// What a recording is told about the run; the rest (saved data, screen, clock, input) it reads itself.
struct RecordSetup
{
    std::string mode;               // "window", "headless" or "drive"
    uint32_t seed = 1;              // the seed Random was given
    double dt = 1.0 / 60;           // the usual frame time
    std::string scene = "Boot";     // the scene the run starts in
    bool pictureAfterFrame = false; // pictures are drawn between frames (the driver)
    std::string file;               // the replay file to write; empty: none
    bool ring = false;              // keep the last minutes for F10
    double ringSeconds = 300;       // the ring reaches back at least this many unscaled seconds
};

// Writes a replay of the run as it is played: every input event with its frame, advert scripts, clock
// readings, frame times that differ from the usual one, screen changes and the driver's writes, with a
// checkpoint of the driver's `state` every few seconds (and at every `state` the driver is asked for).
//
// With `ring`, it also keeps the last minutes in memory, each part starting at a level load with the saved
// data, the random generator and the clock as they stood there; F10 writes them to the data folder's
// "replays". Start it after the platform and Input::Install, before the first scene loads; one at a time.
class Recorder
{
public:
    static constexpr int CHECKPOINT_FRAMES = 300;

    // Null with `error` when the file cannot be written.
    static std::unique_ptr<Recorder> Start(const RecordSetup& setup, std::string& error);
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // Writes the last checkpoint and the end; the file is complete after this.
    void Stop();
    // A top-level QA driver command and its answer; `frameBefore` is Time::frameCount before it ran.
    void OnDriverCommand(const engine::Json& command, const engine::Json& answer, int frameBefore);
    // Writes the ring into the data folder's "replays" now; the file's path, empty (logged) on failure.
    std::string SaveRing();

private:
    // One stretch of the ring: from a launch or a level load to the next load.
    struct Segment
    {
        ReplayHeader header;
        double startedAt = 0; // unscaled seconds
        std::vector<std::string> lines;
    };

    explicit Recorder(const RecordSetup& setup);
    ReplayHeader HeaderNow() const;
    void Write(const engine::Json& line);
    void OnFrameStart();
    void OnFrameEnd();
    void OnLoad(const std::string& scene);
    void Checkpoint();

    RecordSetup setup;
    std::string dataHash; // of the game data document, read once
    std::ofstream out;
    std::deque<Segment> ring;
    std::vector<engine::Engine::HookId> hooks;
    int lastCheckpoint = -1; // frame of the last "state" line
    int width = 0, height = 0;
    float safeTop = 0;
    bool saveRequested = false;
    bool stopped = false;
};

} // namespace salon
