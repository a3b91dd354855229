/*
 * Turns meshes and materials into scene objects, and builds the mesh data, outlines and pixels
 * that go into them. Append gathers many parts into one mesh: it copies the target's arrays,
 * extends them with the transformed source and writes everything back. NewMesh gives it a mesh to
 * start from, and Solid hangs the finished mesh on an object. Noise blends four Hash values, and
 * both depend on their arguments alone. The functions keep no state of their own, so what they
 * change is the object, mesh or cache entry they are given.
 */
#include "game/scenes/art/ArtKit.h"

#include "engine/GameObject.h"
#include "engine/render/ArtCache.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <utility>

namespace salon::art::kit
{

engine::GameObject* Empty(const std::string& name, engine::Transform* parent, Vector3 position, Vector3 euler,
                          Vector3 scale)
{
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    object->transform->localPosition = position;
    object->transform->SetLocalEulerAngles(euler);
    object->transform->localScale = scale;
    return object;
}

engine::GameObject* Solid(const std::string& name, engine::Transform* parent, std::shared_ptr<engine::Mesh> mesh,
                          std::vector<std::shared_ptr<engine::Material>> materials, Vector3 position, Vector3 euler,
                          Vector3 scale)
{
    engine::GameObject* object = Empty(name, parent, position, euler, scale);
    object->AddComponent<engine::MeshFilter>()->mesh = std::move(mesh);
    object->AddComponent<engine::MeshRenderer>()->materials = std::move(materials);
    return object;
}

engine::GameObject* Solid(const std::string& name, engine::Transform* parent, std::shared_ptr<engine::Mesh> mesh,
                          std::shared_ptr<engine::Material> material, Vector3 position, Vector3 euler, Vector3 scale)
{
    // Spelling out the vector type selects the overload above; a bare braced pointer would also
    // fit this overload's own material parameter.
    return Solid(name, parent, std::move(mesh), std::vector<std::shared_ptr<engine::Material>>{std::move(material)},
                 position, euler, scale);
}

void Append(engine::Mesh& target, const engine::Mesh& source, int subMesh, Vector3 position, Vector3 euler,
            Vector3 scale)
{
    const engine::Quaternion rotation = engine::Euler(euler);
    // A negative product means an odd number of mirrored axes. Scale (-1, 1, 1) flips the winding;
    // (-1, -1, 1) is a half turn and keeps it.
    const bool mirrored = scale.x * scale.y * scale.z < 0;
    // Source indices count from 0, so they are shifted past the vertices already there: with 24
    // present, source index 5 becomes 29.
    const auto base = static_cast<uint32_t>(target.vertexCount());

    std::vector<Vector3> vertices = target.vertices();
    // An attribute the target lacks gets a filler entry for each old vertex, so the new entries
    // pushed below line up with their vertices.
    std::vector<Vector3> normals = target.hasNormals() ? target.normals() : std::vector<Vector3>(vertices.size());
    std::vector<Vector2> uv = target.hasUV() ? target.uv() : std::vector<Vector2>(vertices.size());
    std::vector<engine::Color> colors =
        target.hasColors() ? target.colors() : std::vector<engine::Color>(vertices.size(), engine::Color::white());
    for (int i = 0; i < source.vertexCount(); i++)
    {
        const auto k = static_cast<size_t>(i);
        vertices.push_back(position + rotation * (source.vertices()[k] * scale));
        // The division below needs every scale component to be nonzero. With scale (2, 1, 1), a
        // normal (0.7, 0.7, 0) becomes (0.35, 0.7, 0) and leans towards y, as the stretched
        // surface does.
        const Vector3 n = source.hasNormals() ? source.normals()[k] : Vector3(0, 1, 0);
        // Normals go with the inverse transpose: divide by the scale before turning.
        normals.push_back(engine::Normalized(rotation * (n / scale)));
        uv.push_back(source.hasUV() ? source.uv()[k] : Vector2(0, 0));
        colors.push_back(source.hasColors() ? source.colors()[k] : engine::Color::white());
    }
    std::vector<uint32_t> triangles = target.triangles(subMesh);
    // All submeshes of the source land in the one target submesh, so they share its material
    // afterwards.
    for (int s = 0; s < source.subMeshCount(); s++)
    {
        const std::vector<uint32_t>& t = source.triangles(s);
        for (size_t i = 0; i + 2 < t.size(); i += 3)
        {
            triangles.push_back(base + t[i]);
            // Swapping the last two corners turns (0, 1, 2) into (0, 2, 1), which undoes the
            // reversal that mirroring causes.
            triangles.push_back(base + (mirrored ? t[i + 2] : t[i + 1]));
            triangles.push_back(base + (mirrored ? t[i + 1] : t[i + 2]));
        }
    }
    // Vertices first: triangles are checked against them.
    const int subMeshes = std::max(target.subMeshCount(), subMesh + 1);
    // The lists of the other submeshes are copied before the setters run, so the rebuild does not
    // rely on what those leave in the target.
    std::vector<std::vector<uint32_t>> others;
    for (int s = 0; s < subMeshes; s++)
        others.push_back(s == subMesh ? std::move(triangles) : target.triangles(s));
    target.SetVertices(std::move(vertices));
    target.SetNormals(std::move(normals));
    target.SetUV(std::move(uv));
    target.SetColors(std::move(colors));
    target.SetSubMeshCount(subMeshes);
    for (int s = 0; s < subMeshes; s++)
        target.SetTriangles(std::move(others[static_cast<size_t>(s)]), s);
}

std::shared_ptr<engine::Mesh> NewMesh(const std::string& name, int subMeshes)
{
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = name;
    // A count of 0 or less still gives one submesh, so index 0 exists.
    mesh->SetSubMeshCount(std::max(1, subMeshes));
    return mesh;
}

std::vector<Vector2> Rounded(const std::vector<Vector2>& corners, float radius, int steps)
{
    // With fewer than three points there is no inner corner to round. Past this check, steps must
    // be at least 1, since it is a divisor below.
    if (corners.size() < 3 || radius <= 0) return corners;
    std::vector<Vector2> out;
    out.push_back(corners.front());
    for (size_t i = 1; i + 1 < corners.size(); i++)
    {
        const Vector2 p = corners[i];
        const Vector2 a = corners[i - 1] - p, b = corners[i + 1] - p;
        const float la = glm::length(a), lb = glm::length(b);
        // A repeated point gives a side with no direction to normalise, so the corner is kept
        // sharp.
        if (la < 1e-6f || lb < 1e-6f)
        {
            out.push_back(p);
            continue;
        }
        // Half of each side is the limit, so arcs at neighbouring corners can meet but not
        // overlap. Sides of 0.1 and 0.04 with radius 0.05 give r = 0.02.
        const float r = std::min({radius, la * 0.5f, lb * 0.5f});
        // A quadratic arc from the point r along the incoming side to the point r along the outgoing one.
        const Vector2 from = p + a / la * r, to = p + b / lb * r;
        // Both ends are included, so a corner adds steps + 1 points: 7 for the default of 6.
        for (int s = 0; s <= steps; s++)
        {
            const float t = static_cast<float>(s) / static_cast<float>(steps);
            out.push_back((1 - t) * (1 - t) * from + 2 * (1 - t) * t * p + t * t * to);
        }
    }
    out.push_back(corners.back());
    return out;
}

std::vector<Vector2> Rounded(std::initializer_list<Vector2> corners, float radius, int steps)
{
    return Rounded(std::vector<Vector2>(corners), radius, steps);
}

void Tint(engine::Mesh& mesh, engine::Color color)
{
    // The array is sized by the current vertex count, so the vertices must be in place first.
    // Existing colours are replaced.
    mesh.SetColors(std::vector<engine::Color>(static_cast<size_t>(mesh.vertexCount()), color));
}

float Hash(int x, int y, int seed)
{
    // Unsigned arithmetic wraps, so negative cells and large products are well defined.
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 static_cast<uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // A float holds 24 bits exactly, so the largest result is 16777215 / 16777216 and never rounds
    // up to 1.
    return static_cast<float>(h & 0xFFFFFFu) / 16777216.0f;
}

float Noise(float x, float y, int seed)
{
    // A plain cast would round towards zero. With floor, x = -0.25 falls in cell -1 with tx =
    // 0.75.
    const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    const float tx = x - static_cast<float>(ix), ty = y - static_cast<float>(iy);
    // The curve is flat at 0 and 1, so slopes match across cell borders and no grid lines show; tx
    // = 0.25 becomes about 0.156.
    const float sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
    const float a = Hash(ix, iy, seed), b = Hash(ix + 1, iy, seed);
    const float c = Hash(ix, iy + 1, seed), d = Hash(ix + 1, iy + 1, seed);
    return (a + (b - a) * sx) * (1 - sy) + (c + (d - c) * sx) * sy;
}

std::shared_ptr<engine::Texture> CachedTexture(const std::string& key, int width, int height,
                                               std::function<std::shared_ptr<engine::Texture>()> draw)
{
    return engine::ArtCache::Picture(key, width, height,
                                     [draw](std::span<uint8_t> rgba)
                                     {
                                         const std::shared_ptr<engine::Texture> drawn = draw();
                                         const std::span<const uint8_t> bytes = drawn->data();
                                         // The smaller size wins, so a drawing that differs from
                                         // width and height cannot run past either buffer; bytes
                                         // it does not cover stay as they came.
                                         std::copy_n(bytes.begin(), std::min(bytes.size(), rgba.size()), rgba.begin());
                                     });
}

void Mark(engine::GameObject* object, const std::string& tag, int layer)
{
    if (!object) return;
    object->tag = tag;
    object->layer = layer;
}

} // namespace salon::art::kit
