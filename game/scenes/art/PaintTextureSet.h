#pragma once

#include "engine/Component.h"
#include "game/scenes/art/Art.h"

namespace salon::art
{

// Holds a scene's own copies of the textures the pen writes, so that run-time strokes last only as long as
// the scene: ScenePaintTextures() puts one on a hidden object of the active scene and finds it again.
class PaintTextureSet : public engine::Component
{
public:
    PaintTextures textures; // made when the component is created; copies share them
};

} // namespace salon::art
