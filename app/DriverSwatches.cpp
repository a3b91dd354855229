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
#include <fmt/format.h>
#include <functional>
#include <glm/gtc/matrix_inverse.hpp>
#include <optional>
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

bool OnScreen(Vector3 p)
{
    return p.z > 0 && std::isfinite(p.x) && std::isfinite(p.y) && p.x >= 1 && p.y >= 1 &&
           p.x <= static_cast<float>(engine::Screen::width) - 1 &&
           p.y <= static_cast<float>(engine::Screen::height) - 1;
}

// Whether an opaque surface lies between the camera and `world` (the pen in front of its own tip, a finger
// over a nail). Glass and particles let the colour through, mixed, and are not counted: the check at the
// pixel tells.
bool Hidden(const engine::Camera& camera, Vector3 world, bool glassCovers = false)
{
    const Vector3 eye = camera.transform->position();
    const float distance = glm::length(world - eye);
    if (distance < 1e-6f) return false;
    const Vector3 dir = (world - eye) / distance;
    const float reach = distance - 2e-4f; // the surface under the point itself is not in the way
    for (engine::Renderer* renderer : engine::GameObject::FindObjectsOfType<engine::Renderer>())
    {
        if (!renderer->isActiveAndEnabled()) continue;
        const int layer = renderer->gameObject->layer;
        if (layer < 0 || layer > 31 || !(camera.cullingMask & (1 << layer))) continue;
        const std::shared_ptr<engine::Mesh> mesh = renderer->GetMesh();
        if (!mesh) continue;
        float t = 0;
        if (!renderer->bounds().IntersectRay(eye, dir, reach, t)) continue;
        const engine::Matrix4 model = renderer->transform->localToWorldMatrix();
        for (int slot = 0; slot < renderer->materialCount() && slot < mesh->subMeshCount(); slot++)
        {
            const engine::Material* m = renderer->materials[static_cast<size_t>(slot)].get();
            if (!m || m->shader == engine::ShaderKind::Sky || m->shader == engine::ShaderKind::Particle) continue;
            if (m->renderQueue >= 2500 && !glassCovers) continue;
            const std::vector<uint32_t>& tri = mesh->triangles(slot);
            for (size_t i = 0; i + 2 < tri.size(); i += 3)
            {
                const Vector3 a = Vector3(model * engine::Vector4(mesh->vertices()[tri[i]], 1));
                const Vector3 b = Vector3(model * engine::Vector4(mesh->vertices()[tri[i + 1]], 1));
                const Vector3 c = Vector3(model * engine::Vector4(mesh->vertices()[tri[i + 2]], 1));
                const Vector3 e1 = b - a, e2 = c - a, p = glm::cross(dir, e2);
                const float det = glm::dot(e1, p);
                if (std::abs(det) < 1e-12f) continue;
                const Vector3 s = eye - a;
                const float u = glm::dot(s, p) / det;
                if (u < 0 || u > 1) continue;
                const Vector3 q = glm::cross(s, e1);
                const float v = glm::dot(dir, q) / det;
                if (v < 0 || u + v > 1) continue;
                const float hit = glm::dot(e2, q) / det;
                if (hit > 1e-5f && hit < reach) return true;
            }
        }
    }
    return false;
}

// Whether a HUD graphic drawn after `below` (null: any) covers the screen point (by its drawn rectangle).
bool Covered(engine::Vector2 p, const engine::Graphic* below = nullptr)
{
    bool after = below == nullptr;
    for (engine::Canvas* canvas : engine::ui::ActiveCanvases())
        for (const engine::ui::DrawItem& item : engine::ui::CollectDrawList(*canvas))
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
    const Vector3 p = camera.WorldToScreenPoint(world);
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
std::vector<FacePoint> FaceOnCentre(const engine::Renderer& renderer, int slot, const engine::Camera& camera,
                                    const Keep& keep, float slack, float litFacing)
{
    const std::shared_ptr<engine::Mesh> mesh = renderer.GetMesh();
    if (!mesh || !mesh->hasNormals() || mesh->subMeshCount() == 0 || slot < 0) return {};
    const std::vector<uint32_t>& triangles = mesh->triangles(std::min(slot, mesh->subMeshCount() - 1));
    const engine::Matrix4 model = renderer.transform->localToWorldMatrix();
    const glm::mat3 linear(model);
    if (std::abs(glm::determinant(linear)) < 1e-12f) return {}; // shrunk to nothing
    const glm::mat3 normalMatrix = glm::inverseTranspose(linear);
    const Vector3 eye = camera.transform->position();
    // The normal the shader lights: turned towards the viewer as far as the material asks.
    const engine::Material* material = static_cast<size_t>(slot) < renderer.materials.size()
                                           ? renderer.materials[static_cast<size_t>(slot)].get()
                                           : nullptr;
    const float viewLit = material ? std::clamp(material->GetFloat("_ViewLit"), 0.0f, 1.0f) : 0.0f;

    struct Candidate
    {
        Vector3 world;
        Vector3 normal; // the one the shader lights
        float facing;   // or, lit with the viewer, how near its light is to the face-on light
        float seen;     // how squarely the camera sees the surface (glass in front is clearest then)
        uint32_t index;
    };
    std::vector<Candidate> candidates;
    std::vector<bool> seen(mesh->vertices().size(), false);
    float best = -1;
    for (uint32_t index : triangles)
    {
        if (index >= seen.size() || seen[index]) continue;
        seen[index] = true;
        const Vector3 world = Vector3(model * engine::Vector4(mesh->vertices()[index], 1));
        const Vector3 normal = engine::Normalized(normalMatrix * mesh->normals()[index]);
        if (keep && !keep(world, normal)) continue;
        const Vector3 toEye = engine::Normalized(eye - world);
        const Vector3 lit = engine::Normalized(glm::mix(normal, toEye, viewLit));
        candidates.push_back({world, lit, glm::dot(lit, toEye), glm::dot(normal, toEye), index});
        best = std::max(best, candidates.back().facing);
    }
    if (viewLit > 0)
    {
        // The light turns with the viewer, so a surface with nothing face-on (a tipped cup, a pen leaning
        // away) still shows its colour: where its light is what a face-on surface gets, away from the key's
        // highlight.
        const engine::LightRig rig = engine::LightRig::Current();
        const Vector3 weights{0.2126f, 0.7152f, 0.0722f}; // of the light's brightness
        best = -1;
        for (Candidate& c : candidates)
        {
            const Vector3 toEye = engine::Normalized(eye - c.world);
            const Vector3 half = engine::Normalized(toEye - rig.keyDir);
            // The shader exposes such a surface for its own line of sight.
            const Vector3 faceOn = rig.Irradiance(toEye);
            const float share = glm::dot(rig.Irradiance(c.normal) / glm::max(faceOn, Vector3(1e-3f)), weights);
            const bool clear = glm::dot(c.normal, -rig.keyDir) <= 0 || glm::dot(c.normal, half) < CLEAR_OF_HIGHLIGHT;
            c.facing = c.seen >= litFacing && clear ? 1 - LIT_CLOSENESS * std::abs(share - 1) : -1;
            best = std::max(best, c.facing);
        }
    }
    if (best < MIN_FACING) return {};
    std::vector<Candidate> centre;
    Vector3 sum{0, 0, 0};
    for (const Candidate& c : candidates)
        if (c.facing >= best - slack)
        {
            centre.push_back(c);
            sum += c.world;
        }
    const Vector3 middle = sum / static_cast<float>(centre.size());
    std::sort(centre.begin(), centre.end(),
              [middle](const Candidate& a, const Candidate& b)
              { return glm::length(a.world - middle) < glm::length(b.world - middle); });
    if (centre.size() > CENTRE_TRIES) centre.resize(CENTRE_TRIES);
    std::vector<FacePoint> points;
    for (const Candidate& c : centre)
    {
        FacePoint point{c.world, {}};
        for (size_t i = 0; i + 2 < triangles.size(); i += 3)
            for (size_t k = 0; k < 3; k++)
                if (triangles[i + k] == c.index)
                    for (size_t j = 0; j < 3; j++)
                        if (j != k && triangles[i + j] < mesh->vertices().size())
                        {
                            // Half way to the neighbour: a margin around the point, not the whole triangle fan.
                            const Vector3 next =
                                Vector3(model * engine::Vector4(mesh->vertices()[triangles[i + j]], 1));
                            point.ring.push_back((c.world + next) * 0.5f);
                        }
        points.push_back(std::move(point));
    }
    return points;
}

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
    std::vector<engine::Vector2> patch; // texel centres
    for (int y = PAINT_RADIUS; y < h - PAINT_RADIUS; y += PAINT_STRIDE)
        for (int x = PAINT_RADIUS; x < w - PAINT_RADIUS; x += PAINT_STRIDE)
        {
            bool even = true;
            for (int dy = -PAINT_RADIUS; dy <= PAINT_RADIUS && even; dy += PAINT_RADIUS)
                for (int dx = -PAINT_RADIUS; dx <= PAINT_RADIUS && even; dx += PAINT_RADIUS)
                    even = Same(texture.GetPixel(x + dx, y + dy), color);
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
    std::sort(patch.begin(), patch.end(),
              [middle](engine::Vector2 a, engine::Vector2 b)
              { return glm::length(a - middle) < glm::length(b - middle); });

    const engine::Matrix4 model = renderer.transform->localToWorldMatrix();
    const glm::mat3 linear(model);
    if (std::abs(glm::determinant(linear)) < 1e-12f) return;
    const glm::mat3 normalMatrix = glm::inverseTranspose(linear);
    for (size_t i = 0; i < patch.size() && i < PAINT_TRIES; i++)
    {
        Vector3 normal{0, 1, 0};
        const engine::Vector2 uv{patch[i].x / static_cast<float>(w), patch[i].y / static_cast<float>(h)};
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
    const Vector3 tip = camera.WorldToScreenPoint(pen.transform->position());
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
    // The face-on middle first; a surface partly hidden (the pen's tip in its ferrule) then by a wider look.
    // Glass in front is avoided where some of the surface shows without it (a pot's dye through its mouth);
    // liquids are seen through their glass.
    for (bool glassCovers : {true, false})
    {
        if (!glassCovers && !throughGlass) break;
        for (float slack : FACING_SLACKS)
            for (const FacePoint& point :
                 FaceOnCentre(renderer, slot, camera, keep, slack, glassCovers ? LIT_FACING : LIT_FACING_GLASS))
            {
                auto screen = Visible(camera, point.world, glassCovers);
                if (!screen) continue;
                // Inside what is seen of the surface, not on its edge against what hides the rest.
                if (std::any_of(point.ring.begin(), point.ring.end(),
                                [&camera, glassCovers](Vector3 p)
                                { return !OnScreen(camera.WorldToScreenPoint(p)) || Hidden(camera, p, glassCovers); }))
                    continue;
                return screen;
            }
    }
    return std::nullopt;
}

Json Swatches(const engine::Camera* camera)
{
    Json out = Json::array();
    if (!camera) return out;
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
