// Index
//   Lights          the key / fill / rim rig from the scene's lights or the look's defaults
//   Cameras         clear flags, viewport, per-camera draw lists
//   Draw lists      renderers by layer, queue and distance
//   Materials       programs, render state and uniforms per shader kind
//   Meshes and particles

#include "platform/SceneRenderer.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "platform/MeshCache.h"
#include "platform/Shaders.h"
#include "platform/TextureCache.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_inverse.hpp>

namespace platform
{

namespace
{

constexpr int TRANSPARENT_QUEUE = 2500; // this queue and later ones blend and sort back to front

const char* KindName(engine::ShaderKind kind)
{
    static constexpr const char* NAMES[] = {"Lit",    "Unlit", "Paper",    "Nail",
                                            "Liquid", "Sky",   "Particle", "Transparent"};
    return NAMES[static_cast<size_t>(kind)];
}

engine::Vector4 ToVector(engine::Color c)
{
    return {c.r, c.g, c.b, c.a};
}

// Material colours are sRGB, as the game data and the player's eye know them; the lit shaders light in linear.
// This is the one place they are converted (texels are converted as the shaders read them).
float ToLinear(float c)
{
    c = std::clamp(c, 0.0f, 1.0f);
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}
engine::Vector4 Linear(engine::Color c)
{
    return {ToLinear(c.r), ToLinear(c.g), ToLinear(c.b), c.a};
}

// The first of the named colours the material has, else white: a material that never set its colour draws
// its texture (or white), not the clear black an unset property reads as.
engine::Color ColorOf(const engine::Material& material, std::initializer_list<const char*> names)
{
    for (const char* name : names)
        if (auto found = material.Colors().find(name); found != material.Colors().end()) return found->second;
    return engine::Color::white();
}

std::shared_ptr<engine::Texture> TextureOf(const engine::Material& material, std::initializer_list<const char*> names)
{
    for (const char* name : names)
        if (auto texture = material.GetTexture(name)) return texture;
    return nullptr;
}

} // namespace

SceneRenderer::SceneRenderer(MeshCache& meshes, TextureCache& textures) : meshes(meshes), textures(textures)
{
    const std::string vertex = shaders::MeshVertex();
    for (size_t k = 0; k < programs.size(); k++)
    {
        const auto kind = static_cast<engine::ShaderKind>(k);
        programs[k] =
            std::make_unique<ShaderProgram>(KindName(kind), vertex.c_str(), shaders::MeshFragment(kind).c_str());
    }
    glBindVertexArray(particleArray.get());
    glBindBuffer(GL_ARRAY_BUFFER, particleVertices.get());
    SetMeshVertexLayout();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, particleIndices.get());
    glBindVertexArray(0);
}

// --- Lights ---

SceneRenderer::LightRig SceneRenderer::CurrentLights()
{
    LightRig rig;
    static_cast<engine::LightRig&>(rig) = engine::LightRig::Current();
    return rig;
}

// --- Cameras ---

void SceneRenderer::Render(int width, int height)
{
    draws = 0;
    const LightRig lights = CurrentLights();
    for (engine::Camera* camera : engine::Camera::allCameras())
        RenderCamera(*camera, lights, width, height);
    glBindVertexArray(0);
}

void SceneRenderer::RenderCamera(engine::Camera& camera, const LightRig& lights, int width, int height)
{
    // A camera drawing into part of the screen clears and draws only there.
    const engine::Rect& r = camera.rect;
    const bool inset = r.x != 0 || r.y != 0 || r.width != 1 || r.height != 1;
    const int vx = static_cast<int>(std::lround(r.x * static_cast<float>(width)));
    const int vy = static_cast<int>(std::lround(r.y * static_cast<float>(height)));
    const int vw = std::max(1, static_cast<int>(std::lround(r.width * static_cast<float>(width))));
    const int vh = std::max(1, static_cast<int>(std::lround(r.height * static_cast<float>(height))));
    glViewport(vx, vy, vw, vh);
    if (inset)
    {
        glEnable(GL_SCISSOR_TEST);
        glScissor(vx, vy, vw, vh);
    }
    glDepthMask(GL_TRUE);
    const engine::Color bg = camera.backgroundColor;
    switch (camera.clearFlags)
    {
    case engine::CameraClearFlags::Skybox:
    case engine::CameraClearFlags::SolidColor:
        glClearColor(bg.r, bg.g, bg.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
    case engine::CameraClearFlags::Depth:
        glClear(GL_DEPTH_BUFFER_BIT);
        break;
    case engine::CameraClearFlags::Nothing:
        break;
    }

    const engine::Matrix4 viewProjection = camera.projectionMatrix() * camera.viewMatrix();
    const engine::Vector3 eye = camera.transform->position();
    LightRig rig = lights;
    const engine::Vector3 viewNormal = engine::Normalized(camera.transform->rotation() * engine::Vector3(0, 0, -1));
    rig.exposure = 1.0f / glm::max(rig.Irradiance(viewNormal), engine::Vector3(1e-3f));
    for (const Draw& draw : CollectDraws(camera))
    {
        ShaderProgram* program = Bind(*draw.material, viewProjection, eye, rig);
        if (!program) continue;
        if (draw.particles)
            DrawParticles(draw, *program, camera);
        else
            DrawMesh(draw, *program);
    }
    if (inset)
    {
        glDisable(GL_SCISSOR_TEST);
        glViewport(0, 0, width, height);
    }
}

// --- Draw lists ---

std::vector<SceneRenderer::Draw> SceneRenderer::CollectDraws(const engine::Camera& camera) const
{
    std::vector<Draw> out;
    const engine::Vector3 eye = camera.transform->position();
    size_t order = 0;
    for (engine::Renderer* renderer : engine::GameObject::FindObjectsOfType<engine::Renderer>())
    {
        order++;
        if (!renderer->enabled() || renderer->IsDestroying()) continue;
        const int layer = renderer->gameObject->layer;
        if (layer < 0 || layer > 31 || !(camera.cullingMask & (1 << layer))) continue;
        Draw draw;
        draw.renderer = renderer;
        draw.order = order;
        draw.distance = glm::length(renderer->transform->position() - eye);
        if (const auto* particles = dynamic_cast<const engine::ParticleSystemRenderer*>(renderer))
        {
            const auto* system = renderer->gameObject->GetComponent<engine::ParticleSystem>();
            engine::Material* material = renderer->sharedMaterial().get();
            if (!system || system->particleCount() == 0 || !material) continue;
            draw.particles = particles;
            draw.material = material;
            draw.queue = material->renderQueue;
            out.push_back(draw);
            continue;
        }
        const GpuMesh* mesh = meshes.Get(renderer->GetMesh());
        if (!mesh || mesh->subMeshes.empty()) continue;
        draw.mesh = mesh;
        // Materials beyond the submeshes draw the last submesh again (an overlay pass).
        for (int i = 0; i < renderer->materialCount(); i++)
        {
            engine::Material* material = renderer->materials[static_cast<size_t>(i)].get();
            if (!material) continue;
            draw.subMesh = std::min(i, static_cast<int>(mesh->subMeshes.size()) - 1);
            draw.material = material;
            draw.queue = material->renderQueue;
            out.push_back(draw);
        }
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const Draw& a, const Draw& b)
                     {
                         if (a.queue != b.queue) return a.queue < b.queue;
                         if (a.queue < TRANSPARENT_QUEUE) return false;
                         if (a.renderer->sortingOrder != b.renderer->sortingOrder)
                             return a.renderer->sortingOrder < b.renderer->sortingOrder;
                         return a.distance > b.distance;
                     });
    return out;
}

// --- Materials ---

ShaderProgram* SceneRenderer::Bind(const engine::Material& material, const engine::Matrix4& viewProjection,
                                   engine::Vector3 cameraPosition, const LightRig& lights)
{
    const auto kind = material.shader;
    const size_t index = static_cast<size_t>(kind);
    if (index >= programs.size() || !programs[index] || !programs[index]->valid()) return nullptr;
    ShaderProgram& p = *programs[index];
    p.Use();

    // Render state: front faces are clockwise on screen (see engine::Mesh).
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW);
    const bool blended = kind == engine::ShaderKind::Transparent || kind == engine::ShaderKind::Particle;
    const bool twoSided = kind == engine::ShaderKind::Liquid || kind == engine::ShaderKind::Particle;
    twoSided ? glDisable(GL_CULL_FACE) : glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDepthMask(blended ? GL_FALSE : GL_TRUE);
    if (blended)
    {
        glEnable(GL_BLEND);
        const bool additive = kind == engine::ShaderKind::Particle && material.GetFloat("_Additive") > 0.5f;
        if (additive)
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        else
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    else
        glDisable(GL_BLEND);

    p.SetMatrix4("uViewProjection", viewProjection);
    p.SetVector3("uCameraPos", cameraPosition);
    p.SetVector3("uExposure", lights.exposure);
    p.SetVector3("uKeyDir", lights.keyDir);
    p.SetVector3("uKeyColor", lights.keyColor);
    p.SetVector3("uFillDir", lights.fillDir);
    p.SetVector3("uFillColor", lights.fillColor);
    p.SetVector3("uRimColor", lights.rimColor);
    p.SetVector3("uAmbient", lights.ambient);
    p.SetInt("uMainTex", 0);
    p.SetInt("uSecondTex", 1);
    p.SetInt("uThirdTex", 2);
    p.SetFloat("uViewLit", std::clamp(material.GetFloat("_ViewLit"), 0.0f, 1.0f));

    const GLuint white = textures.white();
    switch (kind)
    {
    case engine::ShaderKind::Unlit:
        p.SetVector4("uColor", ToVector(ColorOf(material, {"_Color", "_BaseColor"})));
        textures.Bind(TextureOf(material, {"_MainTex", "_BaseTex"}), 0, white);
        break;
    case engine::ShaderKind::Lit:
    case engine::ShaderKind::Transparent:
        p.SetVector4("uColor", Linear(ColorOf(material, {"_Color", "_BaseColor"})));
        p.SetFloat("uSpecular", 0.18f);
        p.SetInt("uPaintLayer", material.GetFloat("_PaintLayer") > 0.5f ? 1 : 0);
        textures.Bind(TextureOf(material, {"_MainTex", "_BaseTex"}), 0, white);
        break;
    case engine::ShaderKind::Paper:
    {
        auto base = TextureOf(material, {"_BaseTex", "_MainTex"});
        p.SetVector4("uColor", Linear(ColorOf(material, {"_Color"})));
        p.SetVector2("uBaseSize", base ? engine::Vector2(base->width(), base->height()) : engine::Vector2(512, 512));
        textures.Bind(base, 0, white);
        textures.Bind(material.GetTexture("_DecalNormalMap"), 1, textures.flatNormal());
        break;
    }
    case engine::ShaderKind::Nail:
        p.SetVector4("uColor", Linear(ColorOf(material, {"_BaseColor", "_Color"})));
        textures.Bind(material.GetTexture("_MainTex"), 0, white);
        textures.Bind(material.GetTexture("_DiffuseTex"), 1, white);
        break;
    case engine::ShaderKind::Liquid:
        p.SetVector4("uColor", Linear(ColorOf(material, {"_Color"})));
        p.SetVector4("uTopColor", Linear(ColorOf(material, {"_TopColor", "_Color"})));
        p.SetVector4("uTransitionColor", Linear(ColorOf(material, {"_TransitionColor", "_Color"})));
        p.SetFloat("uHeight", material.GetFloat("_Height"));
        p.SetFloat("uTransitionDistance", material.GetFloat("_TransitionDistance"));
        p.SetFloat("uTopX", material.GetFloat("_TopX"));
        p.SetFloat("uTopZ", material.GetFloat("_TopZ"));
        break;
    case engine::ShaderKind::Sky:
        p.SetVector4("uTop", ToVector(ColorOf(material, {"_Top"})));
        p.SetVector4("uBottom", ToVector(ColorOf(material, {"_Bottom"})));
        break;
    case engine::ShaderKind::Particle:
    {
        auto sprite = material.mainTexture();
        p.SetVector4("uColor", ToVector(ColorOf(material, {"_Color", "_TintColor"})));
        p.SetInt("uHasMainTex", sprite ? 1 : 0);
        textures.Bind(sprite, 0, white);
        break;
    }
    }
    glActiveTexture(GL_TEXTURE0);
    return &p;
}

// --- Meshes and particles ---

void SceneRenderer::DrawMesh(const Draw& draw, ShaderProgram& program)
{
    const engine::Matrix4 model = draw.renderer->transform->localToWorldMatrix();
    const glm::mat3 linear(model);
    // A zero scale has no inverse; its normals do not matter (nothing is drawn at zero size).
    const glm::mat3 normalMatrix = std::abs(glm::determinant(linear)) > 1e-12f ? glm::inverseTranspose(linear) : linear;
    program.SetMatrix4("uModel", model);
    program.SetMatrix3("uNormalMatrix", normalMatrix);
    program.SetVector3("uObjectPos", draw.renderer->transform->position());
    const GpuMesh::Range range = draw.mesh->subMeshes[static_cast<size_t>(draw.subMesh)];
    if (range.count == 0) return;
    glBindVertexArray(draw.mesh->vertexArray.get());
    glDrawElements(GL_TRIANGLES, range.count, GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<size_t>(range.first) * sizeof(uint32_t)));
    draws++;
}

void SceneRenderer::DrawParticles(const Draw& draw, ShaderProgram& program, const engine::Camera& camera)
{
    const auto* system = draw.renderer->gameObject->GetComponent<engine::ParticleSystem>();
    if (!system) return;
    // Camera-facing quads built in world space.
    const engine::Quaternion view = camera.transform->rotation();
    const engine::Vector3 right = view * engine::Vector3(1, 0, 0), up = view * engine::Vector3(0, 1, 0);
    const engine::Vector3 facing = -(view * engine::Vector3(0, 0, 1));
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    vertices.reserve(system->particles().size() * 4);
    indices.reserve(system->particles().size() * 6);
    static constexpr float CORNERS[4][2] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
    for (const engine::Particle& particle : system->particles())
    {
        const engine::Vector3 centre = system->WorldPosition(particle);
        const float half = particle.size * 0.5f;
        const engine::Color c = particle.color;
        const auto base = static_cast<uint32_t>(vertices.size());
        for (const auto& corner : CORNERS)
        {
            const engine::Vector3 p = centre + right * (corner[0] * half) + up * (corner[1] * half);
            vertices.push_back({{p.x, p.y, p.z},
                                {facing.x, facing.y, facing.z},
                                {corner[0] * 0.5f + 0.5f, corner[1] * 0.5f + 0.5f},
                                {c.r, c.g, c.b, c.a}});
        }
        for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
            indices.push_back(base + i);
    }
    if (indices.empty()) return;
    program.SetMatrix4("uModel", engine::Matrix4(1.0f));
    program.SetMatrix3("uNormalMatrix", glm::mat3(1.0f));
    glBindVertexArray(particleArray.get());
    glBindBuffer(GL_ARRAY_BUFFER, particleVertices.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)), vertices.data(),
                 GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, nullptr);
    draws++;
}

} // namespace platform
