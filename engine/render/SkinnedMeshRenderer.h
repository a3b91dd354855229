#pragma once

#include "engine/render/Renderer.h"

namespace engine
{

// Draws its own mesh; our models carry no bones, so it draws like a MeshRenderer.
class SkinnedMeshRenderer : public Renderer
{
public:
    std::shared_ptr<Mesh> sharedMesh; // null draws nothing

    std::shared_ptr<Mesh> GetMesh() const override { return sharedMesh; }
};

} // namespace engine
