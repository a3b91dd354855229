#pragma once

#include "engine/Color.h"
#include "engine/Json.h"
#include "engine/Math.h"
#include "game/flow/GamePhase.h"
#include "game/flow/GameType.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace salon
{

// A point on the screen in pixels (y from the bottom); nullopt when it is not there (behind the camera, no
// camera, nothing to touch).
using ScreenSpot = std::optional<engine::Vector2>;

// A screen rectangle by its corners.
struct ScreenBox
{
    engine::Vector2 min{0, 0}, max{0, 0};
};

struct PenView
{
    engine::Color blendColor;
    bool isDye = false;
    size_t dips = 0;      // dips registered into the blend
    double nailShare = 0; // the nail's painted share
    ScreenSpot screen;
};

struct PotView
{
    engine::Color color;
    int count = 0;
    int needCount = 0;
    ScreenSpot screen;
    ScreenSpot touch; // looked for only while the pots can be tapped
    bool shown = false;
    std::optional<int> tip; // the dye tip's number over the pot, while shown
};

struct CupView
{
    engine::Color color;
    float curHeight = 0;
    float aimHeight = 0;
    bool selected = false;
    ScreenSpot screen;
    ScreenSpot touch; // looked for only while pouring
};

struct BottleView
{
    engine::Color color;
    float height = 0;
    ScreenSpot screen;
    ScreenSpot touch; // looked for only while pouring
};

struct WorkView
{
    std::string name;
    ScreenBox screen;
};

// The level controller's part, once it has started.
struct LevelView
{
    GamePhase phase = GamePhase::Prepare;
    GameType gameType = GameType::Normal;
    int level = 0;
    int day = 0;
    float colorRatio = 0;
    int rewardMoney = 0;
};

// The game at one frame as a player could see or know it: what the QA driver's `state` reports (the driver's
// JSON is made from it; the in-process bot reads it as it is). Parts of the game that are not in the scene are
// left empty.
struct GameView
{
    std::string scene;
    int money = 0;
    int frame = 0;
    float time = 0;
    int width = 0, height = 0; // the screen's size
    bool advert = false;       // an advert covers the game
    std::optional<LevelView> level;
    std::optional<PenView> pen;
    std::optional<engine::Color> target; // with the dye pots: the pots are there exactly when it is
    std::vector<PotView> pots;
    std::optional<float> progress; // how close the colour being made is to the target, 0..100
    bool pouring = false;          // the cups are there
    std::vector<CupView> cups;
    std::optional<BottleView> bottle;
    std::optional<int> readout;         // the colour match read-out the HUD shows
    std::optional<float> pourBar;       // the selected cup's share filled so far, while the bar shows
    std::optional<WorkView> work;       // what the pen paints now
    std::vector<std::string> visible;   // buttons a player can see, then the open panels
    std::vector<std::string> pressable; // buttons a press would reach

    bool Visible(const std::string& name) const;
    bool Pressable(const std::string& name) const;
};

// Reads the game as it is now (no swatches: they are the driver's own and cost far more). `touchPoints` false
// leaves every `touch` empty: each is up to 25 rays through the scene, and a reader may need them rarely.
// `names` false leaves `visible` and `pressable` empty (a walk of the HUD for every button): ReadNames fills
// them in the same frame when they are asked for.
GameView ReadGameView(bool touchPoints = true, bool names = true);
void ReadNames(GameView& view);
// The driver's `state` fields of a view.
engine::Json GameViewJson(const GameView& view);

const char* PhaseName(GamePhase phase);
const char* TypeName(GameType type);

} // namespace salon
