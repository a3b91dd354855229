#pragma once

#include "engine/Math.h"
#include "engine/render/LightRig.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "platform/GLObjects.h"
#include "platform/ShaderProgram.h"

#include <array>
#include <memory>
#include <vector>

namespace engine
{
class Camera;
class Material;
class Mesh;
class ParticleSystemRenderer;
class Renderer;
} // namespace engine

namespace platform
{

class MeshCache;
class TextureCache;

// The 3D part of a frame: every enabled camera by depth, each drawing the mesh renderers and particle systems
// of the layers it sees, by render queue (opaque, then transparent back to front by sorting order and distance).
//
// A frame is planned, then drawn. The plan knows, for every draw, a fingerprint of everything its pixels depend
// on and the screen rectangle it can touch; set beside the last plan's, they give the part of the screen that
// may have changed. Outside it every pixel is made by the same draws, unchanged, in the same order as last
// frame's, so a frame that kept the last picture needs to draw only inside it.
class SceneRenderer
{
public:
    SceneRenderer(MeshCache& meshes, TextureCache& textures);

    // Collects this frame's draws for a width x height frame. Returns where its picture may differ from the
    // last planned frame's (window pixels, y up), as a few rectangles that do not meet: the whole frame after
    // a change of size.
    std::vector<engine::PixelRect> Plan(int width, int height);
    // Draws the planned frame into the bound framebuffer, only inside `clip`.
    void Render(engine::PixelRect clip);
    int drawCalls() const { return draws; } // since the last Plan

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
        std::shared_ptr<engine::Mesh> mesh;
        int subMesh = 0;
        engine::Material* material = nullptr;
        int queue = 2000;
        float distance = 0; // from the camera, for transparent sorting
        size_t order = 0;   // creation order, keeps the sort stable
        engine::Matrix4 model{1.0f};
        uint64_t shape = 0;       // of all its pixels depend on but the content of its textures
        uint64_t fingerprint = 0; // of all its pixels depend on
        engine::PixelRect rect;   // the window pixels it can touch
        // The normalised device depths it can reach; lo > hi: not known (a point behind the eye).
        float depthLo = 1, depthHi = -1;
    };
    // One camera's part of the frame.
    struct Pass
    {
        engine::Camera* camera = nullptr;
        engine::PixelRect viewport;
        engine::Matrix4 viewProjection{1.0f};
        engine::Vector3 eye{0, 0, 0};
        LightRig rig;
        uint64_t fingerprint = 0; // of the camera, its clearing and the lights
        std::vector<Draw> draws;
    };
    // What the last plan drew, to set beside the next one.
    struct Drawn
    {
        uint64_t shape = 0, fingerprint = 0;
        engine::PixelRect rect;
    };
    struct PassDrawn
    {
        uint64_t fingerprint = 0;
        engine::PixelRect viewport;
        std::vector<Drawn> draws;
    };

    static LightRig CurrentLights();
    static void NearestFirst(std::vector<Draw>& draws);
    static void EnclosingLast(std::vector<Draw>& draws, engine::Vector3 eye);
    Pass PlanCamera(engine::Camera& camera, const LightRig& lights, int width, int height);
    // Uploads what the draws inside `clip` need before any of them is drawn. A driver that runs the GL calls on
    // a thread of its own waits for all that was asked before at an upload; the draws go on without waiting.
    void Upload(engine::PixelRect clip);
    void RenderPass(const Pass& pass, engine::PixelRect clip);
    std::vector<Draw> CollectDraws(const engine::Camera& camera) const;
    // What a draw's pixels depend on, and where they can fall.
    static void Fingerprint(Draw& draw);
    static void Place(Draw& draw, const Pass& pass); // its rect and depths
    // The window pixels showing texels written since they were last uploaded (all it can touch when unknown).
    static engine::PixelRect PaintedRect(const Draw& draw, const Pass& pass);
    std::vector<engine::PixelRect> Changes(int width, int height) const;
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
    std::vector<Pass> passes;    // this frame's plan
    std::vector<PassDrawn> last; // the plan before it
    int lastWidth = 0, lastHeight = 0;
    int draws = 0;
};

} // namespace platform
