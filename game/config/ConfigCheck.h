#pragma once

#include "engine/Color.h"

#include <optional>
#include <string>
#include <vector>

namespace salon
{

class GameData;
struct NailData;

// One problem of a configuration document: which record, which field, and why.
struct ConfigProblem
{
    std::string record;   // e.g. "levels[4] (id 5)" or "userControl"
    std::string field;    // e.g. "skyIndex"
    std::string reason;   // e.g. "9 is outside 1..8"
    bool warning = false; // reported, but does not fail the document

    // "levels[4] (id 5) skyIndex: 9 is outside 1..8"
    std::string Text() const;
};

// Checks of a configuration document after it has been read.
class ConfigCheck
{
public:
    // What the game's code relies on (lookups, indexes, divisions, loops over counts). A document with any
    // of these problems cannot start a level: DataCenter::Load refuses it.
    static std::vector<ConfigProblem> CheckInvariants(const GameData& gd);
    // Our content rules on top: the domain of every field (carried ones too), enough levels and days, every
    // game type early and again later, designs of 1-4 colours and 1-3 doses with distinct targets, the item
    // and unlock ranges, a steady economy. Repeated ids are warnings: the game keeps the last record.
    static std::vector<ConfigProblem> CheckContent(const GameData& gd);

    // The colour a design asks for: the mean of its colours weighted by their doses (black without
    // doses). nullopt when a colour does not parse or a count is beyond MAX_PLAYABLE_DOSES.
    static std::optional<engine::Color> TargetColor(const NailData& design);

    // The game builds a target one dose at a time and draws one day bar mark a level: beyond these a
    // level would stall its start.
    static constexpr int MAX_PLAYABLE_DOSES = 100;
    static constexpr int MAX_DAY_LEVELS = 100;
    // The maps a level may name: the salon is the only one.
    static constexpr int MAP_COUNT = 1;

    // Content bounds.
    static constexpr int MIN_LEVELS = 60;
    static constexpr int MIN_DAYS = 8;
    static constexpr int EARLY_LEVELS = 8; // every game type appears within levels 1..8
    static constexpr int MIN_GOODS = 6;    // nail shapes, and pens
    static constexpr int MAX_COLORS = 4;
    static constexpr int MAX_DOSES = 3;
    // Two targets (or two dyes of one design) closer than this in every channel score above 96 against
    // each other: the player could not tell them apart. About 10 steps of 255.
    static constexpr float MIN_TARGET_DIFFERENCE = 0.04f;
    // A plain nail's mixColor shows the target; it may differ from it by 8-bit rounding only.
    static constexpr float MIX_COLOR_TOLERANCE = 1.5f / 255.0f;
};

} // namespace salon
