#pragma once

namespace salon
{

// Registers "TestScene" with the scene manager: the renderer's own test picture (a lit sphere, a texture
// rewritten every frame, a sky gradient, a filled UI bar and a line of text). The render e2e test checks
// its pixels, so its layout numbers are part of that test's contract.
void RegisterTestScene();

// Where the test scene puts things, in screen pixels of a 540 x 960 screen (origin bottom left).
namespace test_scene
{
inline constexpr float SKY_TOP[3] = {1.0f, 0.72f, 0.84f};    // pink
inline constexpr float SKY_BOTTOM[3] = {0.62f, 0.82f, 1.0f}; // sky blue
inline constexpr float SPHERE_COLOR[3] = {0.95f, 0.6f, 0.4f};
inline constexpr float STRIPE_BASE[3] = {0.2f, 0.3f, 0.9f};   // the rewritten texture before painting
inline constexpr float STRIPE_PAINT[3] = {1.0f, 0.85f, 0.1f}; // one more column of it each frame
inline constexpr float BAR_COLOR[3] = {0.25f, 0.8f, 0.45f};
inline constexpr float TEXT_COLOR[3] = {0.25f, 0.12f, 0.35f};
inline constexpr int STRIPE_TEXELS = 16; // the rewritten texture is 16 x 16
} // namespace test_scene

} // namespace salon
