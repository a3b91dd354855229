#include "app/DriverSwatches.h"

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/LightRig.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "game/painting/DumpDye.h"
#include "game/painting/DumpDyeManager.h"
#include "game/painting/Dye.h"
#include "game/painting/DyeManager.h"
#include "game/painting/Paper.h"
#include "game/painting/Pen.h"
#include "game/ui/TargetTint.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fmt/format.h>
#include <functional>
#include <glm/gtc/matrix_inverse.hpp>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

namespace salon
{

using engine::Json;
using engine::Vector3;

namespace
{

constexpr float FACING_SLACKS[] = {0.12f, 1.0f}; // vertices this close to the best facing count as face-on
constexpr float MIN_FACING = 0.8f;               // a surface turned further away has no face-on centre on screen
constexpr float LIT_FACING = 0.3f;               // the least a surface lit like its face-on light may face the camera
constexpr float LIT_FACING_GLASS = 0.6f;         // the same seen through glass, which clouds towards its silhouette
constexpr float LIT_CLOSENESS = 4.0f;            // score lost per share of light off the face-on light
constexpr float CLEAR_OF_HIGHLIGHT = 0.93f;      // the most a normal may turn to the key's half vector
constexpr int PAINT_RADIUS = 3;                  // texels around a paint sample that must hold the same colour
constexpr int PAINT_STRIDE = 4;                  // texels between the paint samples looked at
constexpr float PEN_CLEARANCE = 45.0f;           // screen points kept from the pen, which stands over fresh paint
constexpr float PAINT_LAYER_FADE = 0.22f;        // paint on the skin is whole this far inside its decal's edge
constexpr size_t PAINT_TRIES = 64;               // paint samples projected before giving up
constexpr size_t CENTRE_TRIES = 64;              // face-on points looked at before a surface counts as covered

// Every triangle that may hide a point from the eye, filed by the direction it lies in as seen from the eye
// (x / z and y / z in the camera's frame, on a grid over the view): a ray from the eye can only meet a triangle
// whose directions span its own, so a look at a point tries the few triangles of one cell instead of all.
// Each mesh is filed on its own, the first time a ray meets its box: most meshes never are.
struct Occluders
{
    static constexpr int CELLS = 64;       // a side of the grid
    static constexpr float NEAR = 0.01f;   // a triangle this close to the eye's plane is tried for every ray
    static constexpr float MARGIN = 1e-3f; // around each triangle's directions, far above rounding
    struct Triangle
    {
        const uint32_t* corners; // three vertex indices of the source's mesh
        bool glass;              // a transparent queue's, which hides only where glass covers
    };
    struct Source
    {
        const engine::Renderer* renderer = nullptr;
        std::shared_ptr<engine::Mesh> mesh;
        engine::Bounds bounds; // in the world, asked for once
        bool filed = false;
        const std::vector<Vector3>* world = nullptr; // its vertices in the world, once filed
        std::vector<Triangle> triangles;
        std::vector<uint32_t> close;     // triangles reaching to the eye's plane
        std::vector<uint32_t> cellStart; // cell k's triangles are cellItems[cellStart[k]..cellStart[k + 1])
        std::vector<uint32_t> cellItems;
    };
    const engine::Camera* camera = nullptr;
    Vector3 eye, right, up, forward;
    engine::Vector2 span; // the grid covers directions from -span to span; a point beyond is looked at the long way
    std::vector<Source> sources;
    // Answers already given, by point (bit for bit) and whether glass covers: neighbours share the points
    // half way between them.
    struct Asked
    {
        uint32_t x, y, z;
        bool glassCovers;
        bool operator==(const Asked&) const = default;
    };
    struct AskedHash
    {
        size_t operator()(const Asked& a) const
        {
            const uint64_t h = (uint64_t{a.x} * 0x9E3779B97F4A7C15ull ^ a.y) * 0x9E3779B97F4A7C15ull ^ a.z;
            return static_cast<size_t>(h * 2 + (a.glassCovers ? 1 : 0));
        }
    };
    std::unordered_map<Asked, bool, AskedHash> answers;

    // How far in front of the eye `p` lies (0 where its direction is not a number), and its direction.
    float Direction(Vector3 p, float& x, float& y) const
    {
        const Vector3 d = p - eye;
        const float z = glm::dot(d, forward);
        x = glm::dot(d, right) / z;
        y = glm::dot(d, up) / z;
        return std::isfinite(x) && std::isfinite(y) ? z : 0.0f;
    }
    // Whether `p` lies in front of the eye, inside the directions the grid covers; and its direction.
    bool InView(Vector3 p, float& x, float& y) const
    {
        return Direction(p, x, y) > NEAR && std::abs(x) <= span.x && std::abs(y) <= span.y;
    }
    // The cell of a direction in view.
    size_t CellOf(float x, float y) const
    {
        auto cell = [](float key, float span)
        { return std::min(static_cast<size_t>((key + span) / (2 * span) * CELLS), size_t{CELLS - 1}); };
        return cell(y, span.y) * CELLS + cell(x, span.x);
    }
    // A source's triangles and their cells, worked out when a ray first meets its box.
    void File(Source& source) const;
};

// What one look at the scene needs again and again, kept while one set of swatches is worked out: the HUD's
// draw lists, the camera's matrices, the meshes' vertices in the world (asked for at every point tried) and
// what may hide them.
struct Look
{
    std::optional<std::vector<std::vector<engine::ui::DrawItem>>> hud;
    const engine::Camera* viewOf = nullptr;
    engine::Camera::View view;
    std::unordered_map<const engine::Renderer*, std::vector<Vector3>> world; // its values stay where they are
    std::optional<Occluders> occluders;
};
Look* look = nullptr;

// The HUD's draw lists, canvas by canvas in drawing order.
std::vector<std::vector<engine::ui::DrawItem>> DrawLists()
{
    std::vector<std::vector<engine::ui::DrawItem>> lists;
    for (engine::Canvas* canvas : engine::ui::ActiveCanvases())
        lists.push_back(engine::ui::CollectDrawList(*canvas));
    return lists;
}

// Every vertex of the renderer's mesh in the world, as its model matrix puts it.
std::vector<Vector3> WorldVertices(const engine::Renderer& renderer, const engine::Mesh& mesh)
{
    const engine::Matrix4 model = renderer.transform->localToWorldMatrix();
    std::vector<Vector3> world;
    world.reserve(mesh.vertices().size());
    for (const Vector3& v : mesh.vertices())
        world.push_back(Vector3(model * engine::Vector4(v, 1)));
    return world;
}

const std::vector<Vector3>& WorldVerticesOf(const engine::Renderer& renderer, const engine::Mesh& mesh,
                                            std::vector<Vector3>& scratch)
{
    if (!look) return scratch = WorldVertices(renderer, mesh);
    auto [at, added] = look->world.try_emplace(&renderer);
    if (added) at->second = WorldVertices(renderer, mesh);
    return at->second;
}

// Where `camera` shows `world` on screen, with the look's matrices when there is a look.
Vector3 ScreenPoint(const engine::Camera& camera, Vector3 world)
{
    if (!look) return camera.WorldToScreenPoint(world);
    if (look->viewOf != &camera)
    {
        look->view = camera.CurrentView();
        look->viewOf = &camera;
    }
    return look->view.WorldToScreenPoint(world);
}

bool OnScreen(Vector3 p)
{
    return p.z > 0 && std::isfinite(p.x) && std::isfinite(p.y) && p.x >= 1 && p.y >= 1 &&
           p.x <= static_cast<float>(engine::Screen::width) - 1 &&
           p.y <= static_cast<float>(engine::Screen::height) - 1;
}

// Whether the ray from `eye` along `dir` meets triangle abc past the eye and short of `reach`.
bool Blocks(Vector3 eye, Vector3 dir, float reach, Vector3 a, Vector3 b, Vector3 c)
{
    const Vector3 e1 = b - a, e2 = c - a, p = glm::cross(dir, e2);
    const float det = glm::dot(e1, p);
    if (std::abs(det) < 1e-12f) return false;
    const Vector3 s = eye - a;
    const float u = glm::dot(s, p) / det;
    if (u < 0 || u > 1) return false;
    const Vector3 q = glm::cross(s, e1);
    const float v = glm::dot(dir, q) / det;
    if (v < 0 || u + v > 1) return false;
    const float hit = glm::dot(e2, q) / det;
    return hit > 1e-5f && hit < reach;
}

// The renderers `camera` draws, with their meshes: what may stand in its way.
template <typename Each> void ForEachDrawn(const engine::Camera& camera, Each&& each)
{
    for (engine::Renderer* renderer : engine::GameObject::FindObjectsOfType<engine::Renderer>())
    {
        if (!renderer->isActiveAndEnabled()) continue;
        const int layer = renderer->gameObject->layer;
        if (layer < 0 || layer > 31 || !(camera.cullingMask & (1 << layer))) continue;
        const std::shared_ptr<engine::Mesh> mesh = renderer->GetMesh();
        if (mesh) each(*renderer, *mesh);
    }
}

// The submeshes that may hide something, and whether each is glass (its queue a transparent one's). The sky
// and particles never do.
template <typename Each> void ForEachSolidSlot(const engine::Renderer& renderer, const engine::Mesh& mesh, Each&& each)
{
    for (int slot = 0; slot < renderer.materialCount() && slot < mesh.subMeshCount(); slot++)
    {
        const engine::Material* m = renderer.materials[static_cast<size_t>(slot)].get();
        if (!m || m->shader == engine::ShaderKind::Sky || m->shader == engine::ShaderKind::Particle) continue;
        each(mesh.triangles(slot), m->renderQueue >= 2500);
    }
}

Occluders BuildOccluders(const engine::Camera& camera)
{
    Occluders o;
    o.camera = &camera;
    o.eye = camera.transform->position();
    o.right = camera.transform->right();
    o.up = camera.transform->up();
    o.forward = camera.transform->forward();
    const float tanHalf = std::tan(glm::radians(camera.verticalFieldOfView()) * 0.5f);
    o.span = camera.orthographic || !(tanHalf > 0) ? engine::Vector2(2, 2)
                                                   : engine::Vector2(tanHalf * camera.aspect(), tanHalf) * 1.1f;
    ForEachDrawn(camera,
                 [&](const engine::Renderer& renderer, const engine::Mesh& mesh)
                 {
                     bool solid = false;
                     ForEachSolidSlot(renderer, mesh,
                                      [&solid](const std::vector<uint32_t>& tri, bool) { solid |= tri.size() >= 3; });
                     if (!solid) return;
                     Occluders::Source& source = o.sources.emplace_back();
                     source.renderer = &renderer;
                     source.mesh = renderer.GetMesh();
                     source.bounds = renderer.bounds();
                 });
    return o;
}

void Occluders::File(Source& source) const
{
    source.filed = true;
    const engine::Renderer& renderer = *source.renderer;
    const engine::Mesh& mesh = *source.mesh;
    struct Box
    {
        uint16_t x0, y0, x1, y1;
    };
    // A mesh's vertex: how far in front of the eye, the grid cells its direction reaches (a margin around)
    // and the sides of the view it lies beyond (a bit each: left, right, below, above).
    struct Corner
    {
        float z;
        Box cells;
        uint8_t beyond;
    };
    std::vector<Box> boxes; // of each triangle; none (x0 > x1) for one in `close`
    const float cellsPerX = CELLS / (2 * span.x), cellsPerY = CELLS / (2 * span.y);
    auto cell = [](float at) -> uint16_t {
        return !(at > 0) ? 0 : at >= CELLS - 1 ? CELLS - 1 : static_cast<uint16_t>(at);
    };
    std::vector<Vector3> unused;
    const std::vector<Vector3>& world = WorldVerticesOf(renderer, mesh, unused);
    source.world = &world;
    std::vector<Corner> corners(world.size());
    for (size_t i = 0; i < world.size(); i++)
    {
        float x = 0, y = 0;
        const float z = Direction(world[i], x, y);
        const float m = MARGIN;
        corners[i] = {z,
                      {cell((x - m + span.x) * cellsPerX), cell((y - m + span.y) * cellsPerY),
                       cell((x + m + span.x) * cellsPerX), cell((y + m + span.y) * cellsPerY)},
                      static_cast<uint8_t>((x < -span.x - m ? 1 : 0) | (x > span.x + m ? 2 : 0) |
                                           (y < -span.y - m ? 4 : 0) | (y > span.y + m ? 8 : 0))};
    }
    ForEachSolidSlot(renderer, mesh,
                     [&](const std::vector<uint32_t>& tri, bool glass)
                     {
                         for (size_t i = 0; i + 2 < tri.size(); i += 3)
                         {
                             if (std::max({tri[i], tri[i + 1], tri[i + 2]}) >= corners.size()) continue;
                             const Corner &a = corners[tri[i]], &b = corners[tri[i + 1]], &c = corners[tri[i + 2]];
                             // Wholly behind the eye: no ray from it goes there.
                             if (std::max({a.z, b.z, c.z}) < -NEAR) continue;
                             const bool inFront = std::min({a.z, b.z, c.z}) > NEAR;
                             // Wholly beyond one side of the view: no ray into the view goes there.
                             if (inFront && (a.beyond & b.beyond & c.beyond)) continue;
                             const auto at = static_cast<uint32_t>(source.triangles.size());
                             source.triangles.push_back({&tri[i], glass});
                             if (inFront)
                                 boxes.push_back({std::min({a.cells.x0, b.cells.x0, c.cells.x0}),
                                                  std::min({a.cells.y0, b.cells.y0, c.cells.y0}),
                                                  std::max({a.cells.x1, b.cells.x1, c.cells.x1}),
                                                  std::max({a.cells.y1, b.cells.y1, c.cells.y1})});
                             else
                             {
                                 source.close.push_back(at);
                                 boxes.push_back({1, 0, 0, 0});
                             }
                         }
                     });
    // Counted, then filed: one array for all cells.
    auto each = [&boxes](auto&& file)
    {
        for (size_t at = 0; at < boxes.size(); at++)
            for (int y = boxes[at].y0; y <= boxes[at].y1; y++)
                for (int x = boxes[at].x0; x <= boxes[at].x1; x++)
                    file(static_cast<size_t>(y * CELLS + x), static_cast<uint32_t>(at));
    };
    source.cellStart.assign(CELLS * CELLS + 1, 0);
    each([&source](size_t cell, uint32_t) { source.cellStart[cell + 1]++; });
    for (size_t k = 1; k < source.cellStart.size(); k++)
        source.cellStart[k] += source.cellStart[k - 1];
    source.cellItems.resize(source.cellStart.back());
    std::vector<uint32_t> next(source.cellStart.begin(), source.cellStart.end() - 1);
    each([&source, &next](size_t cell, uint32_t at) { source.cellItems[next[cell]++] = at; });
}

// Whether an opaque surface lies between the camera and `world`, asked afresh; `o` (may be null) files what
// may be in the way.
bool HiddenAfresh(const engine::Camera& camera, Vector3 world, bool glassCovers, Occluders* o)
{
    const Vector3 eye = camera.transform->position();
    const float distance = glm::length(world - eye);
    if (distance < 1e-6f) return false;
    const Vector3 dir = (world - eye) / distance;
    const float reach = distance - 2e-4f; // the surface under the point itself is not in the way
    float x = 0, y = 0;
    if (!o || !o->InView(world, x, y))
    {
        bool hidden = false;
        ForEachDrawn(camera,
                     [&](const engine::Renderer& renderer, const engine::Mesh& mesh)
                     {
                         float t = 0;
                         if (hidden || !renderer.bounds().IntersectRay(eye, dir, reach, t)) return;
                         std::vector<Vector3> scratch;
                         const std::vector<Vector3>& w = WorldVerticesOf(renderer, mesh, scratch);
                         ForEachSolidSlot(renderer, mesh,
                                          [&](const std::vector<uint32_t>& tri, bool glass)
                                          {
                                              if (glass && !glassCovers) return;
                                              for (size_t i = 0; i + 2 < tri.size() && !hidden; i += 3)
                                                  hidden =
                                                      Blocks(eye, dir, reach, w[tri[i]], w[tri[i + 1]], w[tri[i + 2]]);
                                          });
                     });
        return hidden;
    }
    // Only the meshes whose box the ray meets are looked into.
    const size_t cell = o->CellOf(x, y);
    for (Occluders::Source& source : o->sources)
    {
        float hit = 0;
        if (!source.bounds.IntersectRay(eye, dir, reach, hit)) continue;
        if (!source.filed) o->File(source);
        const std::vector<Vector3>& w = *source.world;
        auto blocks = [&](uint32_t at)
        {
            const Occluders::Triangle& t = source.triangles[at];
            if (t.glass && !glassCovers) return false;
            return Blocks(eye, dir, reach, w[t.corners[0]], w[t.corners[1]], w[t.corners[2]]);
        };
        for (uint32_t i = source.cellStart[cell]; i < source.cellStart[cell + 1]; i++)
            if (blocks(source.cellItems[i])) return true;
        if (std::any_of(source.close.begin(), source.close.end(), blocks)) return true;
    }
    return false;
}

// Whether an opaque surface lies between the camera and `world` (the pen in front of its own tip, a finger
// over a nail). Glass and particles let the colour through, mixed, and are not counted: the check at the
// pixel tells.
bool Hidden(const engine::Camera& camera, Vector3 world, bool glassCovers = false)
{
    if (!look) return HiddenAfresh(camera, world, glassCovers, nullptr);
    if (!look->occluders || look->occluders->camera != &camera) look->occluders = BuildOccluders(camera);
    Occluders& o = *look->occluders;
    // The point's exact bits (copied: the browser build's library has no bit_cast).
    Occluders::Asked asked{0, 0, 0, glassCovers};
    std::memcpy(&asked.x, &world.x, sizeof asked.x);
    std::memcpy(&asked.y, &world.y, sizeof asked.y);
    std::memcpy(&asked.z, &world.z, sizeof asked.z);
    if (auto at = o.answers.find(asked); at != o.answers.end()) return at->second;
    const bool hidden = HiddenAfresh(camera, world, glassCovers, &o);
    o.answers.emplace(asked, hidden);
    return hidden;
}

// Whether a HUD graphic drawn after `below` (null: any) covers the screen point (by its drawn rectangle).
bool Covered(engine::Vector2 p, const engine::Graphic* below = nullptr)
{
    bool after = below == nullptr;
    std::vector<std::vector<engine::ui::DrawItem>> fresh;
    if (look && !look->hud) look->hud = DrawLists();
    if (!look) fresh = DrawLists();
    for (const std::vector<engine::ui::DrawItem>& list : look ? *look->hud : fresh)
        for (const engine::ui::DrawItem& item : list)
        {
            if (item.graphic == below)
            {
                after = true;
                continue;
            }
            if (!after || item.color.a < 0.02f) continue;
            const engine::Rect& r = item.screenRect;
            if (p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height) return true;
        }
    return false;
}

// A point on screen that shows `world`: nothing of the HUD and no opaque surface (nor glass, with
// `glassCovers`) covers it.
std::optional<engine::Vector2> Visible(const engine::Camera& camera, Vector3 world, bool glassCovers = false)
{
    const Vector3 p = ScreenPoint(camera, world);
    if (!OnScreen(p)) return std::nullopt;
    if (Covered({p.x, p.y}) || Hidden(camera, world, glassCovers)) return std::nullopt;
    return engine::Vector2(p.x, p.y);
}

int SubMeshOf(const engine::Renderer& renderer, const engine::Material* material)
{
    for (int i = 0; i < renderer.materialCount(); i++)
        if (renderer.materials[static_cast<size_t>(i)].get() == material) return i;
    return -1;
}

// Points at the face-on centre of one submesh as `camera` sees it: the vertices whose normals turn most towards
// the camera (the crown of a nail, a flat top, the front line of a cylinder), the middle one first. `keep`
// narrows the vertices by world position and normal (a liquid's body below its colour band).
using Keep = std::function<bool(Vector3 position, Vector3 normal)>;
struct FacePoint
{
    Vector3 world;
    std::vector<Vector3> ring; // half way to its neighbours: in view too when the point is inside the surface
};

// A submesh's vertices as `camera` sees them, worked out once for every look FaceOnPoint takes at it.
class FaceOn
{
public:
    // Null where the submesh has no face-on centre to show (no mesh, no normals, shrunk to nothing).
    static std::optional<FaceOn> Of(const engine::Renderer& renderer, int slot, const engine::Camera& camera,
                                    const Keep& keep)
    {
        std::shared_ptr<engine::Mesh> mesh = renderer.GetMesh();
        if (!mesh || !mesh->hasNormals() || mesh->subMeshCount() == 0 || slot < 0) return std::nullopt;
        const engine::Matrix4 model = renderer.transform->localToWorldMatrix();
        const glm::mat3 linear(model);
        if (std::abs(glm::determinant(linear)) < 1e-12f) return std::nullopt; // shrunk to nothing
        return FaceOn(renderer, slot, camera, keep, std::move(mesh), linear);
    }

    // The vertices lit most like a face-on surface, within `slack` of the best, middle one first; a surface
    // lit with the viewer counts only where the camera sees it at least `litFacing` squarely.
    std::vector<FacePoint> Centre(float slack, float litFacing) const
    {
        float best = -1;
        auto facing = [this, litFacing](const Candidate& c) {
            return !viewLit ? c.facing : c.seen >= litFacing ? c.litFacing : -1.0f;
        };
        for (const Candidate& c : candidates)
            best = std::max(best, facing(c));
        if (best < MIN_FACING) return {};
        std::vector<const Candidate*> centre;
        Vector3 sum{0, 0, 0};
        for (const Candidate& c : candidates)
            if (facing(c) >= best - slack)
            {
                centre.push_back(&c);
                sum += c.world;
            }
        // By distance from the middle, worked out once a point (the order is the same as if compared afresh).
        const Vector3 middle = sum / static_cast<float>(centre.size());
        std::vector<std::pair<float, const Candidate*>> order;
        order.reserve(centre.size());
        for (const Candidate* c : centre)
            order.emplace_back(glm::length(c->world - middle), c);
        std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        if (order.size() > CENTRE_TRIES) order.resize(CENTRE_TRIES);
        const std::vector<Vector3>& world = World();
        const size_t count = mesh->vertices().size();
        constexpr uint32_t NONE = ~0u;
        std::vector<FacePoint> points;
        std::vector<uint32_t> pointOf(count, NONE); // by vertex (each is a candidate once)
        for (const auto& [distance, c] : order)
        {
            pointOf[c->index] = static_cast<uint32_t>(points.size());
            points.push_back({c->world, {}});
        }
        // Half way to each neighbour, in triangle order: a margin around the point, not the whole triangle fan.
        const std::vector<uint32_t>& tri = mesh->triangles(std::min(slot, mesh->subMeshCount() - 1));
        for (size_t i = 0; i + 2 < tri.size(); i += 3)
            for (size_t k = 0; k < 3; k++)
            {
                if (tri[i + k] >= count || pointOf[tri[i + k]] == NONE) continue;
                FacePoint& point = points[pointOf[tri[i + k]]];
                for (size_t j = 0; j < 3; j++)
                    if (j != k && tri[i + j] < count) point.ring.push_back((point.world + world[tri[i + j]]) * 0.5f);
            }
        return points;
    }

    // Whether the light turns with the viewer: only then does Centre heed `litFacing`.
    bool litWithViewer() const { return viewLit; }

private:
    struct Candidate
    {
        Vector3 world;
        float facing;    // how near its lit normal turns to the camera
        float seen;      // how squarely the camera sees the surface (glass in front is clearest then)
        float litFacing; // lit with the viewer: how near its light is to the face-on light; -1 in a highlight
        uint32_t index;
    };

    FaceOn(const engine::Renderer& renderer, int slot, const engine::Camera& camera, const Keep& keep,
           std::shared_ptr<engine::Mesh> m, const glm::mat3& linear)
        : mesh(std::move(m)), slot(slot)
    {
        const std::vector<uint32_t>& triangles = mesh->triangles(std::min(slot, mesh->subMeshCount() - 1));
        const glm::mat3 normalMatrix = glm::inverseTranspose(linear);
        const Vector3 eye = camera.transform->position();
        // The normal the shader lights: turned towards the viewer as far as the material asks.
        const engine::Material* material = static_cast<size_t>(slot) < renderer.materials.size()
                                               ? renderer.materials[static_cast<size_t>(slot)].get()
                                               : nullptr;
        const float lit = material ? std::clamp(material->GetFloat("_ViewLit"), 0.0f, 1.0f) : 0.0f;
        viewLit = lit > 0;
        if (look)
            world = &WorldVerticesOf(renderer, *mesh, ownWorld);
        else
            ownWorld = WorldVertices(renderer, *mesh);
        const std::vector<Vector3>& vertices = World();
        std::vector<bool> seen(mesh->vertices().size(), false);
        std::vector<Vector3> normals; // the lit ones, by candidate
        for (uint32_t index : triangles)
        {
            if (index >= seen.size() || seen[index]) continue;
            seen[index] = true;
            const Vector3 at = vertices[index];
            const Vector3 normal = engine::Normalized(normalMatrix * mesh->normals()[index]);
            if (keep && !keep(at, normal)) continue;
            const Vector3 toEye = engine::Normalized(eye - at);
            const Vector3 litNormal = engine::Normalized(glm::mix(normal, toEye, lit));
            candidates.push_back({at, glm::dot(litNormal, toEye), glm::dot(normal, toEye), -1, index});
            normals.push_back(litNormal);
        }
        if (!viewLit) return;
        // The light turns with the viewer, so a surface with nothing face-on (a tipped cup, a pen leaning
        // away) still shows its colour: where its light is what a face-on surface gets, away from the key's
        // highlight.
        const engine::LightRig rig = engine::LightRig::Current();
        const Vector3 weights{0.2126f, 0.7152f, 0.0722f}; // of the light's brightness
        for (size_t i = 0; i < candidates.size(); i++)
        {
            Candidate& c = candidates[i];
            const Vector3 n = normals[i];
            const Vector3 toEye = engine::Normalized(eye - c.world);
            const Vector3 half = engine::Normalized(toEye - rig.keyDir);
            // The shader exposes such a surface for its own line of sight.
            const Vector3 faceOn = rig.Irradiance(toEye);
            const float share = glm::dot(rig.Irradiance(n) / glm::max(faceOn, Vector3(1e-3f)), weights);
            const bool clear = glm::dot(n, -rig.keyDir) <= 0 || glm::dot(n, half) < CLEAR_OF_HIGHLIGHT;
            c.litFacing = clear ? 1 - LIT_CLOSENESS * std::abs(share - 1) : -1;
        }
    }

    const std::vector<Vector3>& World() const { return world ? *world : ownWorld; }

    std::shared_ptr<engine::Mesh> mesh;
    int slot;
    bool viewLit = false;
    const std::vector<Vector3>* world = nullptr; // the look's, which keeps the world vertices
    std::vector<Vector3> ownWorld;               // or this object's, without a look
    std::vector<Candidate> candidates;
};

void Add(Json& out, const char* what, const std::string& name, engine::Vector2 screen, engine::Color color)
{
    out.push_back(Json{{"what", what},
                       {"name", name},
                       {"screen", Json::array({screen.x, screen.y})},
                       {"color", engine::Color::ToHex(color)}});
}

void AddSurface(Json& out, const engine::Camera& camera, const char* what, const engine::Renderer& renderer,
                const engine::Material* material, engine::Color color, const Keep& keep = {})
{
    if (auto screen = FaceOnPoint(renderer, SubMeshOf(renderer, material), camera, keep))
        Add(out, what, renderer.gameObject->name, *screen, color);
}

// The renderer under `root` (itself first) that draws `material`.
engine::Renderer* RendererOf(engine::GameObject& root, const engine::Material* material)
{
    for (engine::Renderer* renderer : root.GetComponentsInChildren<engine::Renderer>())
        if (SubMeshOf(*renderer, material) >= 0) return renderer;
    return nullptr;
}

// A flat design colour: a design drawn from a texture has no single colour to show.
bool Flat(const engine::Material& material)
{
    return !material.GetTexture("_DiffuseTex");
}

// The body of a liquid below its colour band, where it shows its own colour.
Keep BelowBand(const engine::Material& liquid)
{
    const float band = liquid.GetFloat("_TransitionDistance");
    return [band](Vector3 p, Vector3) { return p.y < band - 0.004f; };
}

// A cup's liquid below its colour band, on its wall (not the rounded base, which hides under the shelf's
// edge or turns away when the cup is tipped).
Keep WallBelowBand(const engine::Material& liquid, const engine::Transform& body)
{
    const Vector3 axis = body.TransformDirection({0, 1, 0});
    return [below = BelowBand(liquid), axis](Vector3 p, Vector3 n)
    { return below(p, n) && std::abs(glm::dot(n, axis)) < 0.3f; };
}

// The top of a pot's dye, not its sides seen through the glass.
Keep TopOf(const engine::Transform& pot)
{
    const Vector3 up = pot.TransformDirection({0, 1, 0});
    return [up](Vector3, Vector3 n) { return glm::dot(n, up) > 0.9f; };
}

bool Same(engine::Color a, engine::Color b)
{
    return std::abs(a.r - b.r) < 0.5f / 255 && std::abs(a.g - b.g) < 0.5f / 255 && std::abs(a.b - b.b) < 0.5f / 255;
}

// Where a mesh shows texture coordinate `uv`: the point of the first triangle (of the submesh) that holds it.
std::optional<Vector3> PointAtUV(const engine::Mesh& mesh, int slot, engine::Vector2 uv, Vector3& normal)
{
    if (!mesh.hasUV() || !mesh.hasNormals()) return std::nullopt;
    const std::vector<uint32_t>& t = mesh.triangles(std::min(slot, mesh.subMeshCount() - 1));
    for (size_t i = 0; i + 2 < t.size(); i += 3)
    {
        const engine::Vector2 a = mesh.uv()[t[i]], b = mesh.uv()[t[i + 1]], c = mesh.uv()[t[i + 2]];
        const float d = (b.y - c.y) * (a.x - c.x) + (c.x - b.x) * (a.y - c.y);
        if (std::abs(d) < 1e-12f) continue;
        const float wa = ((b.y - c.y) * (uv.x - c.x) + (c.x - b.x) * (uv.y - c.y)) / d;
        const float wb = ((c.y - a.y) * (uv.x - c.x) + (a.x - c.x) * (uv.y - c.y)) / d;
        const float wc = 1 - wa - wb;
        if (wa < 0 || wb < 0 || wc < 0) continue;
        normal = mesh.normals()[t[i]] * wa + mesh.normals()[t[i + 1]] * wb + mesh.normals()[t[i + 2]] * wc;
        return mesh.vertices()[t[i]] * wa + mesh.vertices()[t[i + 1]] * wb + mesh.vertices()[t[i + 2]] * wc;
    }
    return std::nullopt;
}

// Paint of `color` on a painted texture as a renderer shows it: the middle of the texels inside an even patch
// of that colour, away from the pen that stands over the freshest of it.
void AddPaint(Json& out, const engine::Camera& camera, const engine::Renderer& renderer, int slot,
              const engine::Texture& texture, engine::Color color, engine::Vector2 penScreen)
{
    const std::shared_ptr<engine::Mesh> mesh = renderer.GetMesh();
    if (!mesh || !renderer.isActiveAndEnabled()) return;
    const int w = texture.width(), h = texture.height();
    // Whether a texel holds the colour: the answer for its bytes is kept, as paint lies in runs of one colour.
    const std::span<const uint8_t> bytes = texture.data();
    uint32_t lastBytes = ~0u; // no texel's: its top byte stays 0
    bool lastSame = false;
    auto same = [&](int x, int y)
    {
        const uint8_t* p = &bytes[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
        const uint32_t rgb = uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16;
        if (rgb != lastBytes)
        {
            lastBytes = rgb;
            lastSame = Same(texture.GetPixel(x, y), color);
        }
        return lastSame;
    };
    std::vector<engine::Vector2> patch; // texel centres
    for (int y = PAINT_RADIUS; y < h - PAINT_RADIUS; y += PAINT_STRIDE)
        for (int x = PAINT_RADIUS; x < w - PAINT_RADIUS; x += PAINT_STRIDE)
        {
            bool even = true;
            for (int dy = -PAINT_RADIUS; dy <= PAINT_RADIUS && even; dy += PAINT_RADIUS)
                for (int dx = -PAINT_RADIUS; dx <= PAINT_RADIUS && even; dx += PAINT_RADIUS)
                    even = same(x + dx, y + dy);
            if (even) patch.emplace_back(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
        }
    // Paint on the skin thins out towards its decal's edge: only the inside shows its colour in full.
    const engine::Material* material = renderer.materials[static_cast<size_t>(slot)].get();
    if (material && material->GetFloat("_PaintLayer") > 0.5f)
        patch.erase(std::remove_if(patch.begin(), patch.end(),
                                   [w, h](engine::Vector2 p)
                                   {
                                       const float u = p.x / static_cast<float>(w), v = p.y / static_cast<float>(h);
                                       return std::min({u, 1 - u, v, 1 - v}) < PAINT_LAYER_FADE;
                                   }),
                    patch.end());
    if (patch.empty()) return;
    engine::Vector2 middle{0, 0};
    for (engine::Vector2 p : patch)
        middle += p;
    middle /= static_cast<float>(patch.size());
    // By distance from the middle, worked out once a texel (the order is the same as if compared afresh).
    std::vector<std::pair<float, engine::Vector2>> order;
    order.reserve(patch.size());
    for (engine::Vector2 p : patch)
        order.emplace_back(glm::length(p - middle), p);
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    const engine::Matrix4 model = renderer.transform->localToWorldMatrix();
    const glm::mat3 linear(model);
    if (std::abs(glm::determinant(linear)) < 1e-12f) return;
    const glm::mat3 normalMatrix = glm::inverseTranspose(linear);
    for (size_t i = 0; i < order.size() && i < PAINT_TRIES; i++)
    {
        Vector3 normal{0, 1, 0};
        const engine::Vector2 at = order[i].second;
        const engine::Vector2 uv{at.x / static_cast<float>(w), at.y / static_cast<float>(h)};
        auto local = PointAtUV(*mesh, slot, uv, normal);
        if (!local) continue;
        const Vector3 world = Vector3(model * engine::Vector4(*local, 1));
        const float facing = glm::dot(engine::Normalized(normalMatrix * normal),
                                      engine::Normalized(camera.transform->position() - world));
        if (facing < 0.5f) continue;
        auto screen = Visible(camera, world);
        if (!screen || glm::length(*screen - penScreen) < PEN_CLEARANCE) continue;
        Add(out, "paint", renderer.gameObject->name, *screen, color);
        return;
    }
}

void AddPaintOf(Json& out, const engine::Camera& camera, const std::shared_ptr<engine::Texture>& texture,
                const Pen& pen)
{
    if (!texture) return;
    const Vector3 tip = ScreenPoint(camera, pen.transform->position());
    for (engine::Renderer* renderer : engine::GameObject::FindObjectsOfType<engine::Renderer>())
        for (int i = 0; i < renderer->materialCount(); i++)
        {
            const engine::Material* m = renderer->materials[static_cast<size_t>(i)].get();
            if (m && (m->GetTexture("_BaseTex") == texture || m->GetTexture("_MainTex") == texture))
                AddPaint(out, camera, *renderer, i, *texture, pen.blendColor, {tip.x, tip.y});
        }
}

} // namespace

std::optional<engine::Vector2> FaceOnPoint(const engine::Renderer& renderer, int slot, const engine::Camera& camera,
                                           const std::function<bool(Vector3, Vector3)>& keep, bool throughGlass)
{
    if (!renderer.isActiveAndEnabled()) return std::nullopt;
    const std::optional<FaceOn> surface = FaceOn::Of(renderer, slot, camera, keep);
    if (!surface) return std::nullopt;
    // The face-on middle first; a surface partly hidden (the pen's tip in its ferrule) then by a wider look.
    // Glass in front is avoided where some of the surface shows without it (a pot's dye through its mouth);
    // liquids are seen through their glass.
    // A surface not lit with the viewer has the same centre in both passes: it is worked out once.
    std::optional<std::vector<FacePoint>> centres[2][std::size(FACING_SLACKS)];
    for (bool glassCovers : {true, false})
    {
        if (!glassCovers && !throughGlass) break;
        for (size_t s = 0; s < std::size(FACING_SLACKS); s++)
        {
            std::optional<std::vector<FacePoint>>& centre = centres[surface->litWithViewer() && !glassCovers][s];
            if (!centre) centre = surface->Centre(FACING_SLACKS[s], glassCovers ? LIT_FACING : LIT_FACING_GLASS);
            for (const FacePoint& point : *centre)
            {
                auto screen = Visible(camera, point.world, glassCovers);
                if (!screen) continue;
                // Inside what is seen of the surface, not on its edge against what hides the rest.
                if (std::any_of(point.ring.begin(), point.ring.end(),
                                [&camera, glassCovers](Vector3 p)
                                { return !OnScreen(ScreenPoint(camera, p)) || Hidden(camera, p, glassCovers); }))
                    continue;
                return screen;
            }
        }
    }
    return std::nullopt;
}

Json Swatches(const engine::Camera* camera)
{
    Json out = Json::array();
    if (!camera) return out;
    // Nothing moves while the swatches are worked out: one look serves every point tried.
    Look here;
    look = &here;
    struct EndLook
    {
        ~EndLook() { look = nullptr; }
    } endLook;
    DyeManager* dyes = engine::GameObject::FindObjectOfType<DyeManager>();
    DumpDyeManager* pouring = engine::GameObject::FindObjectOfType<DumpDyeManager>();
    Pen* pen = engine::GameObject::FindObjectOfType<Pen>();

    // The target: the HUD pictures, then every surface that wears the level's design.
    if (dyes)
    {
        const engine::Color target = dyes->AimColor();
        for (TargetTint* tint : engine::GameObject::FindObjectsOfType<TargetTint>())
        {
            auto* image = tint->gameObject->GetComponent<engine::Image>();
            auto* rect = tint->gameObject->GetComponent<engine::RectTransform>();
            if (!image || !rect || !image->isActiveAndEnabled()) continue;
            const engine::Vector2 centre = engine::ui::ScreenCenter(*rect);
            if (!Covered(centre, image)) Add(out, "target", tint->gameObject->name, centre, target);
        }
    }
    for (engine::Renderer* renderer : engine::GameObject::FindObjectsOfType<engine::Renderer>())
        for (const std::shared_ptr<engine::Material>& m : renderer->materials)
        {
            if (!m) continue;
            if (dyes && (m == dyes->nail || m == dyes->nail_game3) && Flat(*m))
                AddSurface(out, *camera, "target", *renderer, m.get(), dyes->AimColor());
            else if (pouring && m == pouring->aimNail && Flat(*m))
                AddSurface(out, *camera, "preview", *renderer, m.get(), m->GetColor("_BaseColor"));
            else if (pen && pen->isDye && m == pen->penMaterial && Same(m->GetColor("_BaseColor"), pen->dyePenColor))
                AddSurface(out, *camera, "tip", *renderer, m.get(), pen->dyePenColor); // the colour it was dipped in
        }
    if (dyes)
        for (const engine::Ref<Dye>& dye : dyes->dyes)
        {
            if (!dye || !dye->material) continue;
            auto* renderer = dye->gameObject->GetComponentInChildren<engine::Renderer>();
            if (!renderer) continue;
            // The dye's top through the jar's mouth; from low down (Game2) its side through the glass wall,
            // where the glass is seen straight on and clearest.
            const int slot = SubMeshOf(*renderer, dye->material.get());
            auto screen = FaceOnPoint(*renderer, slot, *camera, TopOf(*dye->transform), false);
            if (!screen) screen = FaceOnPoint(*renderer, slot, *camera);
            if (screen) Add(out, "pot", renderer->gameObject->name, *screen, dye->color);
        }
    if (pouring)
    {
        for (const engine::Ref<DumpDye>& cup : pouring->dyes)
        {
            if (!cup || !cup->material) continue;
            // The drawn cup hangs off the pivot the code rolls: its renderer is a child's.
            if (auto* renderer = RendererOf(*cup->gameObject, cup->material.get()))
                AddSurface(out, *camera, "cup", *renderer, cup->material.get(), cup->color,
                           WallBelowBand(*cup->material, *renderer->transform));
            // The stream: a whole particle half way down (young ones are still inside the cup, old ones
            // reach into the bottle).
            const engine::ParticleSystem* stream = cup->particleSystem.Get();
            if (!stream || !stream->isActiveAndEnabled() || stream->particleCount() == 0) continue;
            float oldest = 0;
            for (const engine::Particle& p : stream->particles())
                oldest = std::max(oldest, p.age);
            const engine::Particle* middle = nullptr;
            for (const engine::Particle& p : stream->particles())
                if (p.color.a > 0.99f &&
                    (!middle || std::abs(p.age - oldest * 0.5f) < std::abs(middle->age - oldest * 0.5f)))
                    middle = &p;
            if (middle)
                if (auto screen = Visible(*camera, stream->WorldPosition(*middle)))
                    Add(out, "stream", stream->gameObject->name, *screen, cup->color);
        }
        DumpDye* bottle = pouring->emptyBottleDumpDye.Get();
        if (bottle && bottle->material && pouring->emptyBottleDemo && pouring->emptyBottleDemo->height > 0)
            if (auto* renderer = RendererOf(*bottle->gameObject, bottle->material.get()))
                AddSurface(out, *camera, "bottle", *renderer, bottle->material.get(), bottle->color,
                           BelowBand(*bottle->material));
    }
    // Paint in the pen's colour on the sheet, the page, a nail or the skin.
    if (pen && pen->isDye && !pen->drawColorList.empty())
    {
        for (Paper* paper : engine::GameObject::FindObjectsOfType<Paper>())
            if (paper->isActiveAndEnabled()) AddPaintOf(out, *camera, paper->curTextrue, *pen);
        AddPaintOf(out, *camera, pen->nail, *pen);
        AddPaintOf(out, *camera, pen->hand, *pen);
    }
    return out;
}

} // namespace salon
