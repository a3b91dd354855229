#pragma once

#include "engine/Math.h"
#include "engine/render/LightRig.h"
#include "engine/render/Material.h"
#include "platform/GLObjects.h"
#include "platform/ShaderProgram.h"

#include <array>
#include <memory>
#include <vector>

namespace engine
{
class Camera;
class Material;
class ParticleSystemRenderer;
class Renderer;
} // namespace engine

namespace platform
{

class MeshCache;
class TextureCache;
struct GpuMesh;

// The 3D part of a frame: every enabled camera by depth, each drawing the mesh renderers and particle systems
// of the layers it sees, by render queue (opaque, then transparent back to front by sorting order and distance).
class SceneRenderer
{
public:
    SceneRenderer(MeshCache& meshes, TextureCache& textures);

    void Render(int width, int height);
    int drawCalls() const { return draws; } // of the last Render

private:
    // The lights of the look: a warm key, a cool fill and a rim over a high ambient, exposed so that a surface
    // turned towards the camera drawing shows its own colour (the exposure is worked out once per camera).
    struct LightRig : engine::LightRig
    {
        engine::Vector3 exposure{1, 1, 1};
    };
    // One material on one submesh (or one particle system).
    struct Draw
    {
        const engine::Renderer* renderer = nullptr;
        const engine::ParticleSystemRenderer* particles = nullptr;
        const GpuMesh* mesh = nullptr;
        int subMesh = 0;
        engine::Material* material = nullptr;
        int queue = 2000;
        float distance = 0; // from the camera, for transparent sorting
        size_t order = 0;   // creation order, keeps the sort stable
    };

    static LightRig CurrentLights();
    void RenderCamera(engine::Camera& camera, const LightRig& lights, int width, int height);
    std::vector<Draw> CollectDraws(const engine::Camera& camera) const;
    ShaderProgram* Bind(const engine::Material& material, const engine::Matrix4& viewProjection,
                        engine::Vector3 cameraPosition, const LightRig& lights);
    void DrawMesh(const Draw& draw, ShaderProgram& program);
    void DrawParticles(const Draw& draw, ShaderProgram& program, const engine::Camera& camera);

    MeshCache& meshes;
    TextureCache& textures;
    std::array<std::unique_ptr<ShaderProgram>, 8> programs; // by ShaderKind
    GLVertexArray particleArray;
    GLBuffer particleVertices;
    GLBuffer particleIndices;
    int draws = 0;
};

} // namespace platform
