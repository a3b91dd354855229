#pragma once

#include "engine/Component.h"

#include <memory>

namespace engine
{

class Mesh;

// Holds the mesh that the object's MeshRenderer draws (and its MeshCollider uses when it has none of its own).
class MeshFilter : public Component
{
public:
    std::shared_ptr<Mesh> mesh; // shared between copies; null draws nothing
};

} // namespace engine
