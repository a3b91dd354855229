#pragma once

namespace salon
{

// Registers "MaterialScene": one object per kind of material the game's scenes use (paper with a painted patch
// and a brush relief, a nail with a painted layer, liquid cut at its surface, particles, glass), so that an
// offscreen picture shows every shader at once. The render e2e test checks a few of its pixels.
void RegisterMaterialScene();

namespace material_scene
{
inline constexpr float BACKGROUND[3] = {0.92f, 0.9f, 0.94f};
inline constexpr float PAINT[3] = {0.9f, 0.15f, 0.3f};       // on the paper, alpha 0
inline constexpr float NAIL_PAINT[3] = {1.0f, 0.45f, 0.75f}; // on the nail, alpha 0
inline constexpr float LIQUID[3] = {0.15f, 0.45f, 0.95f};
} // namespace material_scene

} // namespace salon
