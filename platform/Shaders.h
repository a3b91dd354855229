#pragma once

#include "engine/render/Material.h"

#include <string>

namespace platform
{

// GLSL 3.30 core sources of our shaders (and their OpenGL ES 3.00 form for the browser).
//
// Mesh programs share one vertex shader (attributes 0 position, 1 normal, 2 uv, 3 colour) and the lighting of
// the look we want: a warm key light from the upper left, a cool fill, a soft rim and a high ambient. Painted
// colours carry alpha 0, so only the Transparent kind (by the material colour's alpha) and particles (by their
// generated sprite's alpha) ever blend.
namespace shaders
{
inline constexpr int POSITION = 0;
inline constexpr int NORMAL = 1;
inline constexpr int UV = 2;
inline constexpr int COLOR = 3;

std::string MeshVertex();
std::string MeshFragment(engine::ShaderKind kind);
// The canvas: screen-pixel quads with a colour; uMode 0 sprite (texture alpha is the shape), 1 raw texture
// (opaque: it may show painted texels), 2 text (the atlas holds coverage).
std::string UIVertex();
std::string UIFragment();

// The same source for OpenGL ES 3.00 (WebGL2): its version line, and the precision ES asks every fragment
// shader to state. Our shaders keep to what both languages share (no implicit int to float conversions).
std::string ToGlslEs(const std::string& glsl330);
} // namespace shaders

} // namespace platform
