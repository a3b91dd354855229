#pragma once

#include <array>
#include <string>

namespace salon
{

// Registers "SwatchScene" and "PourSwatchScene": a table of colours on every kind of surface that shows a game
// colour, built with the game's own materials, meshes and lights and seen by a camera at the game's angle
// for that surface (the painting view from above, the level pouring view). Beside each surface an empty
// "point-<kind>-<index>" stands at the point the QA driver's swatches would name for it (its face-on centre),
// so the render test reads the pixel there and compares it with the colour.
void RegisterSwatchScenes();

namespace swatch_scene
{
// Saturated red, orange, coral, light blue, navy, lilac, black, white and a near-grey.
inline constexpr std::array<const char*, 9> COLORS = {"#E8202A", "#FFA063", "#FA8072", "#9DD3F5", "#1F2F6B",
                                                      "#C8A2E0", "#000000", "#FFFFFF", "#8C8A86"};
// Surface kinds of "SwatchScene", then of "PourSwatchScene".
inline constexpr std::array<const char*, 6> PAINT_VIEW_KINDS = {"design", "pot", "tip", "paper", "skin", "nail"};
inline constexpr std::array<const char*, 4> POUR_VIEW_KINDS = {"cup", "tipped", "bottle", "preview"};

inline std::string PointName(const std::string& kind, size_t index)
{
    return "point-" + kind + "-" + std::to_string(index);
}
} // namespace swatch_scene

} // namespace salon
