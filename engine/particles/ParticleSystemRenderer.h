#pragma once

#include "engine/render/Renderer.h"

namespace engine
{

// Draws the particles of the ParticleSystem on its object as camera-facing quads, with its first material
// (a Particle-kind material) and sorted among transparent draws by sortingOrder.
class ParticleSystemRenderer : public Renderer
{
public:
    // Particles are drawn from the system's list, not from a mesh.
    std::shared_ptr<Mesh> GetMesh() const override { return nullptr; }
};

} // namespace engine
