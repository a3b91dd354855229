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
#include <type_traits>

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

// FNV-1a over the values a picture depends on: equal values, equal fingerprints.
class Hash
{
public:
    // Plain values without padding: numbers, enums, colours, vectors and matrices.
    template <class T> Hash& Add(const T& value)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        return Bytes(&value, sizeof value);
    }
    Hash& Add(const std::string& text)
    {
        Add(text.size());
        return Bytes(text.data(), text.size());
    }
    uint64_t value() const { return hash; }

private:
    Hash& Bytes(const void* data, size_t size)
    {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; i++)
            hash = (hash ^ bytes[i]) * 1099511628211ull;
        return *this;
    }
    uint64_t hash = 14695981039346656037ull;
};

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

std::vector<engine::PixelRect> SceneRenderer::Plan(int width, int height)
{
    draws = 0;
    passes.clear();
    const LightRig lights = CurrentLights();
    for (engine::Camera* camera : engine::Camera::allCameras())
        passes.push_back(PlanCamera(*camera, lights, width, height));
    std::vector<engine::PixelRect> changed = Changes(width, height);
    last.resize(passes.size());
    for (size_t i = 0; i < passes.size(); i++)
    {
        last[i].fingerprint = passes[i].fingerprint;
        last[i].viewport = passes[i].viewport;
        last[i].draws.clear();
        for (const Draw& draw : passes[i].draws)
            last[i].draws.push_back({draw.shape, draw.fingerprint, draw.rect});
    }
    lastWidth = width;
    lastHeight = height;
    return changed;
}

void SceneRenderer::Render(engine::PixelRect clip)
{
    Upload(clip);
    for (const Pass& pass : passes)
        RenderPass(pass, clip);
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

void SceneRenderer::Upload(engine::PixelRect clip)
{
    for (const Pass& pass : passes)
    {
        const engine::PixelRect area = pass.viewport.Intersection(clip);
        for (const Draw& draw : pass.draws)
        {
            if (area.empty() || draw.rect.Intersection(area).empty()) continue;
            if (draw.mesh) meshes.Get(draw.mesh);
            if (!draw.material) continue;
            for (const auto& [property, texture] : draw.material->Textures())
                textures.Resolve(texture);
        }
    }
}

SceneRenderer::Pass SceneRenderer::PlanCamera(engine::Camera& camera, const LightRig& lights, int width, int height)
{
    Pass pass;
    pass.camera = &camera;
    const engine::Rect& r = camera.rect;
    pass.viewport.x = static_cast<int>(std::lround(r.x * static_cast<float>(width)));
    pass.viewport.y = static_cast<int>(std::lround(r.y * static_cast<float>(height)));
    pass.viewport.width = std::max(1, static_cast<int>(std::lround(r.width * static_cast<float>(width))));
    pass.viewport.height = std::max(1, static_cast<int>(std::lround(r.height * static_cast<float>(height))));
    pass.viewProjection = camera.projectionMatrix() * camera.viewMatrix();
    pass.eye = camera.transform->position();
    pass.rig = lights;
    const engine::Vector3 viewNormal = engine::Normalized(camera.transform->rotation() * engine::Vector3(0, 0, -1));
    pass.rig.exposure = 1.0f / glm::max(pass.rig.Irradiance(viewNormal), engine::Vector3(1e-3f));
    pass.draws = CollectDraws(camera);
    for (Draw& draw : pass.draws)
    {
        if (draw.mesh) draw.model = draw.renderer->transform->localToWorldMatrix();
        Fingerprint(draw);
        Place(draw, pass);
    }
    NearestFirst(pass.draws);
    EnclosingLast(pass.draws, pass.eye);

    Hash hash;
    const engine::LightRig& rig = pass.rig;
    hash.Add(pass.viewport.x).Add(pass.viewport.y).Add(pass.viewport.width).Add(pass.viewport.height);
    hash.Add(camera.clearFlags).Add(camera.backgroundColor).Add(pass.viewProjection).Add(pass.eye);
    hash.Add(rig.keyDir).Add(rig.keyColor).Add(rig.fillDir).Add(rig.fillColor).Add(rig.rimColor).Add(rig.ambient);
    hash.Add(pass.rig.exposure);
    pass.fingerprint = hash.value();
    return pass;
}

void SceneRenderer::RenderPass(const Pass& pass, engine::PixelRect clip)
{
    // A camera drawing into part of the screen clears and draws only there.
    const engine::PixelRect area = pass.viewport.Intersection(clip);
    if (area.empty()) return;
    glViewport(pass.viewport.x, pass.viewport.y, pass.viewport.width, pass.viewport.height);
    glEnable(GL_SCISSOR_TEST);
    glScissor(area.x, area.y, area.width, area.height);
    glDepthMask(GL_TRUE);
    const engine::Camera& camera = *pass.camera;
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
    for (const Draw& draw : pass.draws)
    {
        if (draw.rect.Intersection(area).empty()) continue;
        ShaderProgram* program = Bind(*draw.material, pass.viewProjection, pass.eye, pass.rig);
        if (!program) continue;
        if (draw.particles)
            DrawParticles(draw, *program, camera);
        else
            DrawMesh(draw, *program);
    }
}

// --- What changed ---

namespace
{

// Adds a rectangle to a few that do not meet, merging those it meets.
void AddChange(std::vector<engine::PixelRect>& changes, engine::PixelRect rect)
{
    if (rect.empty()) return;
    for (size_t i = 0; i < changes.size();)
    {
        if (changes[i].Intersection(rect).empty())
        {
            i++;
            continue;
        }
        rect = rect.Union(changes[i]);
        changes.erase(changes.begin() + static_cast<std::ptrdiff_t>(i));
        i = 0;
    }
    changes.push_back(rect);
}

// The window pixels of clip-space points, two more on each side for rounding and the samples of edge pixels;
// none when they all lie to one side of the view.
struct ScreenBox
{
    engine::Vector2 lo{1e30f}, hi{-1e30f};
    bool whole = false; // a point behind the eye: it can cover any part of the view
    // The clipping planes every point lies beyond (left, right, bottom, top, near, far): past any one of them,
    // the points' hull is clipped away whole, also where some lie behind the eye.
    unsigned beyondAll = 0x3f;
    float depthLo = 1e30f, depthHi = -1e30f; // of the points in front of the eye, in normalised device depth

    void Add(engine::Vector4 clip)
    {
        beyondAll &= (clip.x < -clip.w ? 1u : 0u) | (clip.x > clip.w ? 2u : 0u) | (clip.y < -clip.w ? 4u : 0u) |
                     (clip.y > clip.w ? 8u : 0u) | (clip.z < -clip.w ? 16u : 0u) | (clip.z > clip.w ? 32u : 0u);
        const engine::Vector2 ndc(clip.x / clip.w, clip.y / clip.w);
        if (!(clip.w > 1e-5f) || !std::isfinite(ndc.x) || !std::isfinite(ndc.y))
        {
            whole = true;
            return;
        }
        lo = glm::min(lo, ndc);
        hi = glm::max(hi, ndc);
        depthLo = std::min(depthLo, clip.z / clip.w);
        depthHi = std::max(depthHi, clip.z / clip.w);
    }
    engine::PixelRect Pixels(engine::PixelRect view) const
    {
        if (beyondAll != 0) return {};
        if (whole) return view;
        if (hi.x < -1 || hi.y < -1 || lo.x > 1 || lo.y > 1 || lo.x > hi.x) return {};
        // Clamped first: a far point's coordinate can be past what an int holds.
        const engine::Vector2 a = glm::clamp(lo, engine::Vector2(-1.0f), engine::Vector2(1.0f));
        const engine::Vector2 b = glm::clamp(hi, engine::Vector2(-1.0f), engine::Vector2(1.0f));
        const auto x = [&](float ndc)
        { return static_cast<float>(view.x) + (ndc + 1) * 0.5f * static_cast<float>(view.width); };
        const auto y = [&](float ndc)
        { return static_cast<float>(view.y) + (ndc + 1) * 0.5f * static_cast<float>(view.height); };
        const int x0 = static_cast<int>(std::floor(x(a.x))) - 2, y0 = static_cast<int>(std::floor(y(a.y))) - 2;
        const int x1 = static_cast<int>(std::ceil(x(b.x))) + 2, y1 = static_cast<int>(std::ceil(y(b.y))) + 2;
        return engine::PixelRect{x0, y0, x1 - x0, y1 - y0}.Intersection(view);
    }
};

} // namespace

std::vector<engine::PixelRect> SceneRenderer::Changes(int width, int height) const
{
    const engine::PixelRect frame{0, 0, width, height};
    if (width != lastWidth || height != lastHeight || passes.size() != last.size()) return {frame};
    std::vector<engine::PixelRect> changed;
    for (size_t i = 0; i < passes.size(); i++)
    {
        const Pass& now = passes[i];
        const PassDrawn& before = last[i];
        if (now.fingerprint != before.fingerprint)
        {
            AddChange(changed, now.viewport.Union(before.viewport).Intersection(frame));
            continue;
        }
        const size_t count = std::max(now.draws.size(), before.draws.size());
        for (size_t j = 0; j < count; j++)
        {
            const Draw* draw = j < now.draws.size() ? &now.draws[j] : nullptr;
            const Drawn* drawn = j < before.draws.size() ? &before.draws[j] : nullptr;
            if (draw && drawn && draw->rect == drawn->rect && draw->shape == drawn->shape)
            {
                // Only texels changed: only where they show.
                if (draw->fingerprint != drawn->fingerprint)
                    AddChange(changed, PaintedRect(*draw, now).Intersection(frame));
                continue;
            }
            if (draw) AddChange(changed, draw->rect.Intersection(frame));
            if (drawn) AddChange(changed, drawn->rect.Intersection(frame));
        }
    }
    return changed;
}

void SceneRenderer::Fingerprint(Draw& draw)
{
    // A particle system moves every frame it has particles.
    static uint64_t particleFrames = 0;
    if (draw.particles)
    {
        draw.shape = draw.fingerprint = ++particleFrames;
        return;
    }
    Hash hash;
    hash.Add(draw.mesh->id()).Add(draw.mesh->version()).Add(draw.subMesh).Add(draw.model);
    const engine::Material& m = *draw.material;
    hash.Add(m.shader).Add(m.renderQueue);
    for (const auto& [name, value] : m.Colors())
        hash.Add(name).Add(value);
    for (const auto& [name, value] : m.Floats())
        hash.Add(name).Add(value);
    for (const auto& [name, value] : m.Vectors())
        hash.Add(name).Add(value);
    for (const auto& [name, texture] : m.Textures())
    {
        hash.Add(name);
        if (texture) hash.Add(texture->id()).Add(texture->filterMode).Add(texture->wrapMode);
    }
    draw.shape = hash.value();
    for (const auto& [name, texture] : m.Textures())
        if (texture) hash.Add(texture->version());
    draw.fingerprint = hash.value();
}

void SceneRenderer::Place(Draw& draw, const Pass& pass)
{
    if (draw.particles)
    {
        draw.rect = pass.viewport;
        return;
    }
    // The mesh's own box carried to the screen: tighter than the world box around it.
    const engine::Matrix4 toClip = pass.viewProjection * draw.model;
    const engine::Vector3 lo = draw.mesh->bounds().min(), hi = draw.mesh->bounds().max();
    ScreenBox box;
    for (int corner = 0; corner < 8; corner++)
        box.Add(toClip *
                engine::Vector4(corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z, 1));
    draw.rect = box.Pixels(pass.viewport);
    // Its depths are those of its points: between its corners', when all are in front of the eye.
    if (!box.whole && box.depthLo <= box.depthHi && std::isfinite(box.depthLo) && std::isfinite(box.depthHi))
    {
        draw.depthLo = box.depthLo;
        draw.depthHi = box.depthHi;
    }
}

engine::PixelRect SceneRenderer::PaintedRect(const Draw& draw, const Pass& pass)
{
    // The texels written since the last upload, in texture coordinates, a texel wider on each side for bilinear
    // filtering. The shaders sample every texture at the mesh's own coordinates.
    engine::Vector2 uvLo{1e30f}, uvHi{-1e30f};
    for (const auto& [name, texture] : draw.material->Textures())
    {
        if (!texture) continue;
        const engine::PixelRect r = texture->pendingRect();
        if (r.empty()) continue;
        // A repeating texture shows its texels in more places than this looks at.
        if (texture->wrapMode != engine::WrapMode::Clamp) return draw.rect;
        const engine::Vector2 size(static_cast<float>(texture->width()), static_cast<float>(texture->height()));
        uvLo = glm::min(uvLo, engine::Vector2(static_cast<float>(r.x - 1), static_cast<float>(r.y - 1)) / size);
        uvHi = glm::max(uvHi,
                        engine::Vector2(static_cast<float>(r.x + r.width + 1), static_cast<float>(r.y + r.height + 1)) /
                            size);
    }
    const engine::Mesh& mesh = *draw.mesh;
    if (uvLo.x > uvHi.x || !mesh.hasUV()) return draw.rect;
    const engine::Matrix4 toClip = pass.viewProjection * draw.model;
    const auto& positions = mesh.vertices();
    const auto& uvs = mesh.uv();
    const auto& triangles = mesh.triangles(draw.subMesh);
    ScreenBox box;
    for (size_t t = 0; t + 2 < triangles.size(); t += 3)
    {
        const uint32_t i[3] = {triangles[t], triangles[t + 1], triangles[t + 2]};
        const engine::Vector2 ua = uvs[i[0]], ub = uvs[i[1]], uc = uvs[i[2]];
        const engine::Vector2 triLo = glm::min(ua, glm::min(ub, uc)), triHi = glm::max(ua, glm::max(ub, uc));
        const bool clamped = triLo.x < 0 || triLo.y < 0 || triHi.x > 1 || triHi.y > 1; // edge texels stretched
        if (!clamped && (triHi.x < uvLo.x || triHi.y < uvLo.y || triLo.x > uvHi.x || triLo.y > uvHi.y)) continue;
        const engine::Vector3 pa = positions[i[0]], pb = positions[i[1]], pc = positions[i[2]];
        // Where the triangle's own mapping from texture coordinates to its plane takes the written corners.
        const engine::Vector2 e1 = ub - ua, e2 = uc - ua;
        const float det = e1.x * e2.y - e1.y * e2.x;
        if (clamped || std::abs(det) < 1e-12f)
        {
            for (const engine::Vector3& p : {pa, pb, pc})
                box.Add(toClip * engine::Vector4(p, 1));
            continue;
        }
        const engine::Vector2 lo = glm::max(uvLo, triLo), hi = glm::min(uvHi, triHi);
        for (const engine::Vector2 uv : {lo, hi, engine::Vector2(lo.x, hi.y), engine::Vector2(hi.x, lo.y)})
        {
            const engine::Vector2 d = uv - ua;
            const float s = (d.x * e2.y - d.y * e2.x) / det, u = (e1.x * d.y - e1.y * d.x) / det;
            box.Add(toClip * engine::Vector4(pa + (pb - pa) * s + (pc - pa) * u, 1));
        }
    }
    return box.Pixels(pass.viewport).Intersection(draw.rect);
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
        // Uploaded when first drawn: a scene's start need not wait for meshes out of view.
        draw.mesh = renderer->GetMesh();
        if (!draw.mesh || draw.mesh->vertexCount() == 0 || draw.mesh->triangleCount() == 0) continue;
        // Materials beyond the submeshes draw the last submesh again (an overlay pass).
        for (int i = 0; i < renderer->materialCount(); i++)
        {
            engine::Material* material = renderer->materials[static_cast<size_t>(i)].get();
            if (!material) continue;
            draw.subMesh = std::min(i, draw.mesh->subMeshCount() - 1);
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

namespace
{

bool Blended(const engine::Material& material)
{
    return material.shader == engine::ShaderKind::Transparent || material.shader == engine::ShaderKind::Particle;
}

} // namespace

// Opaque meshes nearest first: the depth test turns away the samples of those behind before they are shaded,
// where drawn first they are shaded only to be painted over. A draw moves ahead of another only where their
// order cannot show: they reach no pixel in common, or neither blends and their depths cannot meet (at equal
// depths the later one shows).
void SceneRenderer::NearestFirst(std::vector<Draw>& draws)
{
    constexpr float APART = 1e-5f; // depths closer than this may round to the same value
    const auto opaqueEnd = static_cast<size_t>(
        std::find_if(draws.begin(), draws.end(), [](const Draw& d) { return d.queue >= TRANSPARENT_QUEUE; }) -
        draws.begin());
    const auto movable = [](const Draw& d)
    { return d.mesh && !d.particles && !Blended(*d.material) && d.depthLo <= d.depthHi; };
    for (size_t i = 1; i < opaqueEnd; i++)
    {
        const Draw& moving = draws[i];
        if (!movable(moving)) continue;
        size_t to = i;
        for (; to > 0; to--)
        {
            const Draw& ahead = draws[to - 1];
            if (!(moving.depthLo < ahead.depthLo)) break;
            const bool apart = moving.rect.Intersection(ahead.rect).empty();
            const bool unmet =
                movable(ahead) && (moving.depthHi + APART < ahead.depthLo || ahead.depthHi + APART < moving.depthLo);
            if (!apart && !unmet) break;
        }
        std::rotate(draws.begin() + static_cast<std::ptrdiff_t>(to), draws.begin() + static_cast<std::ptrdiff_t>(i),
                    draws.begin() + static_cast<std::ptrdiff_t>(i + 1));
    }
}

// An opaque mesh around the eye (a sky dome) lies behind everything drawn with it: drawn after the other opaque
// meshes, the depth test turns its hidden samples away before they are shaded, where drawn first it shades the
// whole view only to be painted over. Depth decides what shows, not order, so the picture is the same.
void SceneRenderer::EnclosingLast(std::vector<Draw>& draws, engine::Vector3 eye)
{
    const auto opaqueEnd =
        std::find_if(draws.begin(), draws.end(), [](const Draw& d) { return d.queue >= TRANSPARENT_QUEUE; });
    const auto enclosesEye = [eye](const Draw& d)
    {
        if (!d.mesh || d.particles) return false;
        if (Blended(*d.material)) return false;
        if (std::abs(glm::determinant(glm::mat3(d.model))) < 1e-12f) return false;
        const engine::Vector3 local = glm::inverse(d.model) * engine::Vector4(eye, 1.0f);
        return d.mesh->bounds().Contains(local);
    };
    std::stable_partition(draws.begin(), opaqueEnd, [&](const Draw& d) { return !enclosesEye(d); });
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
    const bool blended = Blended(material);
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
    const engine::Matrix4& model = draw.model;
    const glm::mat3 linear(model);
    // A zero scale has no inverse; its normals do not matter (nothing is drawn at zero size).
    const glm::mat3 normalMatrix = std::abs(glm::determinant(linear)) > 1e-12f ? glm::inverseTranspose(linear) : linear;
    program.SetMatrix4("uModel", model);
    program.SetMatrix3("uNormalMatrix", normalMatrix);
    program.SetVector3("uObjectPos", draw.renderer->transform->position());
    const GpuMesh* mesh = meshes.Get(draw.mesh);
    if (!mesh || static_cast<size_t>(draw.subMesh) >= mesh->subMeshes.size()) return;
    const GpuMesh::Range range = mesh->subMeshes[static_cast<size_t>(draw.subMesh)];
    if (range.count == 0) return;
    glBindVertexArray(mesh->vertexArray.get());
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
