#pragma once

#include "engine/render/Renderer.h"

namespace engine
{

// Draws the mesh of the object's MeshFilter.
class MeshRenderer : public Renderer
{
public:
    std::shared_ptr<Mesh> GetMesh() const override;
};

} // namespace engine
