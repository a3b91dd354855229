#pragma once

#include "engine/Color.h"
#include "engine/Math.h"

#include <memory>
#include <string>

namespace engine
{
class GameObject;
class Material;
class Mesh;
} // namespace engine

// Pieces the app's own check scenes (TestScene, MaterialScene) build from; the render e2e test reads their pixels.
namespace salon::scene_parts
{

// A colour from one of the scenes' RGB constants.
engine::Color ColorOf(const float (&rgb)[3], float alpha = 1.0f);

// The main camera 6 units in front of the origin, looking along +Z, clearing to `background`.
void CreateMainCamera(engine::Color background);

// A root object at `position` drawing `mesh` with `material`.
engine::GameObject* MeshObject(const std::string& name, std::shared_ptr<engine::Mesh> mesh,
                               std::shared_ptr<engine::Material> material, engine::Vector3 position);

} // namespace salon::scene_parts
