#pragma once

#include "engine/Color.h"

#include <optional>
#include <string>
#include <vector>

namespace salon
{

// `salon blend`: the colour blending tool as a mode. argv[0] is "blend". Lists every recipe of the given
// colours (or of a level's design, by closeness to its target) and, with --out, writes a sheet of sample
// nails rendered offscreen. Returns 0, 1 when the sheet cannot be written, 2 on a bad command line.
int RunBlend(int argc, char** argv);

// One recipe as the mode reports it.
struct BlendRecipe
{
    std::vector<int> counts;       // doses of each colour, in the order of the colours
    engine::Color color;           // the mix
    double nearest = 0;            // CIEDE2000 to the closest other recipe's mix (how distinct it is)
    std::optional<double> deltaE;  // CIEDE2000 to the target, when there is one
    std::optional<float> progress; // the game's colour progress against the target
    bool designRecipe = false;     // the design's own counts
};

// Every recipe of 1..maxDoses doses of each colour, as ColorBlendTool enumerates and mixes them; with a
// target, only those whose progress passes a level (above 60), closest first.
std::vector<BlendRecipe> BlendRecipes(const std::vector<engine::Color>& colors, int maxDoses,
                                      std::optional<engine::Color> target = std::nullopt,
                                      const std::vector<int>& designCounts = {});

// Recipes a sheet or listing takes at most (and the largest dose count), so a sheet stays readable.
inline constexpr size_t MAX_BLEND_RECIPES = 256;
inline constexpr int MAX_BLEND_DOSES = 9;
// A level is passed above this colour progress, and matched perfectly above PERFECT_PROGRESS.
inline constexpr float PASS_PROGRESS = 60.0f;
inline constexpr float PERFECT_PROGRESS = 99.0f;

} // namespace salon
