#pragma once

#include "app/GameView.h"
#include "engine/Input.h"
#include "engine/Json.h"
#include "engine/Math.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace salon
{

class Driver;

// How the bot plays.
struct AutoplayOptions
{
    int levels = 1;       // levels to finish
    bool ads = false;     // take the advert paths: dye tips, skip, five-fold share, unlock now, day reward
    std::string shotDir;  // PNGs of each level's key moments (start, painted, score, end); empty: none
    bool swatches = true; // with each picture, every swatch of `state` with the colour its pixel shows
    // Called with each finished level's line ({"level","gameType","score","money", ...}).
    std::function<void(const engine::Json& level)> onLevel;
    // Asked before every frame; true ends the run (a closed window).
    std::function<bool()> stop;
};

// A bot that plays like a competent player and only as a player can: touches and clicks go in through the
// QA driver's commands, and it decides from the driver's `state`, which reports what the screen shows (the
// pots and their needs, the pen and what it holds, the work to paint, the cups and the pouring bar, the
// read-out, the buttons and panels on screen). It never sets game state.
//
// Per level: start; tap the pots in the recipe's proportions, each dip painted into the work; cover the
// work; ask for the score and go on; in pouring levels pour each cup for its share and paint the nail past
// the victory share; then take the reward panels' no-thanks path (or the advert path with `ads`).
class Autoplay
{
public:
    Autoplay(Driver& driver, AutoplayOptions options);

    // Plays options.levels levels from the screen the game shows now. Answers {"ok":true,"levels":[...]}
    // or {"ok":false,"error":"level L (Type): what went wrong","levels":[the finished ones]}.
    engine::Json Run();

private:
    using Vec2 = engine::Vector2;
    using Predicate = std::function<bool(const GameView& state)>;

    // --- Talking to the driver ---
    engine::Json Send(const engine::Json& command); // an error answer sets `error`
    bool Frames(int count);                         // steps, then reads the state
    bool Seconds(double seconds);
    bool Refresh();
    const GameView& WithTouchPoints(); // the state read again with the touch points
    bool Click(const std::string& name);
    bool ClickAdvertised(const std::string& name); // scripts a rewarded advert that pays, then clicks
    bool Visible(const std::string& name);
    // Shown, interactable and not covered: a press would reach it. The bot presses nothing else.
    bool Pressable(const std::string& name);
    const GameView& Named(); // the state with its visible and pressable names, read on first use
    int FramesFor(double seconds) const;
    // Steps until `done` holds (checked before each step), at most `seconds`; an advert on screen is
    // closed as a player would. Fails with "timed out waiting for <what>".
    bool WaitFor(const std::string& what, double seconds, const Predicate& done);
    // Steps until the things `signature` reads have not moved for `frames` frames (after `atLeast` s).
    bool WaitSettled(const std::string& what, double seconds, double atLeast,
                     const std::function<std::vector<float>(const GameView&)>& signature, int frames = 10);
    bool Shot(const std::string& moment);
    bool Fail(const std::string& what);

    // --- The finger ---
    bool Touch(engine::TouchEvent phase, Vec2 p); // the driver's touch; a refusal sets `error`
    bool Down(Vec2 p);
    bool MoveTo(Vec2 p);
    bool Up();
    bool Tap(Vec2 p);
    // Where a finger can touch the play area without landing on the HUD: a box in the middle of the screen.
    engine::Vector4 FingerBox() const;
    // One frame of steering the pen toward `target` (screen px) by moving the finger.
    bool Nudge(Vec2 target);
    // Steers until the pen is within `tolerance` px of `target` or `seconds` have passed (not an error).
    bool SteerTo(Vec2 target, float tolerance, double seconds);
    // Paints the work rectangle row by row. `until` (optional) ends the pass early.
    bool Raster(engine::Vector4 rect, int rows, float speed, bool startAtTop, const Predicate& until = {});

    // --- One level ---
    bool PlayLevel(engine::Json& line);
    bool WaitPaintReady();
    bool MixOnPaper();           // dips in the recipe's proportions, each painted into the work
    bool CoverWork();            // paints the whole work with the blend
    bool AskScore();             // the next-step button and the read-out
    bool Pour();                 // each cup for its share
    bool PaintNail();            // past the victory share
    bool FinishLevel(int level); // the panels after the score, until the next level's start screen

    Driver& driver;
    AutoplayOptions options;
    GameView state;     // the driver's state as of the last step, read in process
    bool named = false; // its names read (most steps ask for none)
    std::string error;
    double dt = 1.0 / 60.0;
    double lastTime = -1; // clock and frame of the last step's answer
    int lastFrame = -1;

    bool fingerDown = false;
    Vec2 finger{0, 0};
    float gain = 0.25f; // pen screen px per finger px, learnt while steering
    int stuckFrames = 0;
    int homeIndex = 0;

    // The level being played.
    int level = 0;
    std::string gameType;
    int score = -1;
    std::set<std::string> shotsTaken;
    std::vector<std::string> shots;
    engine::Json swatches = engine::Json::array(); // per picture: each swatch with the pixel it shows ("rgb")
};

} // namespace salon
