#pragma once

#include "engine/Json.h"
#include "engine/Math.h"

#include <functional>
#include <optional>

namespace engine
{
class Camera;
class Renderer;
} // namespace engine

namespace salon
{

// Every place on screen that shows a game colour now, as the QA driver's `state` reports it under "swatches":
// `{"what", "name", "screen": [x, y], "color": "#RRGGBB"}`. `what` is target, pot, tip, paint, cup, bottle,
// stream or preview; `color` is the colour the game holds for that surface (not what the screen shows), and
// `screen` a point at the surface's flat, face-on centre, where the renderer shows that colour unshaded.
// Surfaces whose design is a pattern rather than one colour (a textured nail design) are left out.
engine::Json Swatches(const engine::Camera* camera);

// The screen point where `camera` shows submesh `slot` of `renderer` face-on: among the vertices turned most
// towards the camera (that `keep` lets through, by world position and normal), the middle one that neither
// the HUD nor an opaque surface covers, with a margin around it; glass in front only when no point shows
// without it, and never unless `throughGlass`. Nullopt when none is in view.
std::optional<engine::Vector2> FaceOnPoint(const engine::Renderer& renderer, int slot, const engine::Camera& camera,
                                           const std::function<bool(engine::Vector3, engine::Vector3)>& keep = {},
                                           bool throughGlass = true);

} // namespace salon
