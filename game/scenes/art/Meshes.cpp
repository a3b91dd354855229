// Meshes of the paintable surfaces: the nail plates and the sheets.
#include "engine/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "game/scenes/Layout.h"
#include "game/scenes/art/Art.h"
#include "game/scenes/art/NailShapes.h"

#include <cmath>
#include <map>

namespace salon::art
{

namespace
{

constexpr int NAIL_ROWS = 40;    // along the plate
constexpr int NAIL_COLUMNS = 24; // across
// The plate's uvs stay inside the two-pixel border the pen never paints: texel centres 2.5 .. size - 2.5.
constexpr float UV_BORDER = 2.5f / static_cast<float>(NAIL_TEXTURE_SIZE);

// Denser near both ends, where the outline curves.
float Spaced(int i, int n)
{
    return 0.5f * (1.0f - std::cos(engine::Mathf::PI * static_cast<float>(i) / static_cast<float>(n)));
}

std::shared_ptr<engine::Mesh> BuildNailMesh(const std::string& shape)
{
    const float length = NailTipZ(shape) - NAIL_CUTICLE_Z;
    std::vector<Vector3> vertices;
    std::vector<engine::Vector2> uv;
    std::vector<uint32_t> triangles;
    auto uvOf = [](float s, float t)
    { return engine::Vector2(UV_BORDER + (1 - 2 * UV_BORDER) * s, UV_BORDER + (1 - 2 * UV_BORDER) * t); };
    auto pointOf = [&](float s, float t, bool top)
    {
        const NailRow row = NailOutlineRow(shape, t);
        return Vector3(engine::Mathf::LerpUnclamped(row.left, row.right, s), top ? NailCrown(s, t) : 0.0f,
                       NAIL_CUTICLE_Z + t * length);
    };

    // The top: a grid stretched over the outline row by row, so the whole texture lies on the plate.
    const auto cols = static_cast<uint32_t>(NAIL_COLUMNS + 1);
    for (int j = 0; j <= NAIL_ROWS; j++)
        for (int i = 0; i <= NAIL_COLUMNS; i++)
        {
            const float s = Spaced(i, NAIL_COLUMNS), t = Spaced(j, NAIL_ROWS);
            vertices.push_back(pointOf(s, t, true));
            uv.push_back(uvOf(s, t));
        }
    for (uint32_t j = 0; j < NAIL_ROWS; j++)
        for (uint32_t i = 0; i < NAIL_COLUMNS; i++)
        {
            const uint32_t a = j * cols + i, b = a + 1, c = a + cols, d = c + 1;
            triangles.insert(triangles.end(), {a, c, b, b, c, d});
        }

    // The side wall around the outline: right edge up, free edge across, left edge down, cuticle across.
    struct Param
    {
        float s, t;
    };
    std::vector<Param> loop;
    for (int j = 0; j <= NAIL_ROWS; j++)
        loop.push_back({1, Spaced(j, NAIL_ROWS)});
    for (int i = NAIL_COLUMNS - 1; i >= 0; i--)
        loop.push_back({Spaced(i, NAIL_COLUMNS), 1});
    for (int j = NAIL_ROWS - 1; j >= 0; j--)
        loop.push_back({0, Spaced(j, NAIL_ROWS)});
    for (int i = 1; i <= NAIL_COLUMNS; i++)
        loop.push_back({Spaced(i, NAIL_COLUMNS), 0});
    const auto wallBase = static_cast<uint32_t>(vertices.size());
    for (const Param& p : loop)
    {
        vertices.push_back(pointOf(p.s, p.t, true));
        vertices.push_back(pointOf(p.s, p.t, false));
        uv.push_back(uvOf(p.s, p.t));
        uv.push_back(uvOf(p.s, p.t));
    }
    for (uint32_t k = 0; k + 1 < loop.size(); k++)
    {
        const uint32_t top = wallBase + 2 * k, bottom = top + 1, nextTop = top + 2, nextBottom = top + 3;
        triangles.insert(triangles.end(), {bottom, top, nextBottom, nextBottom, top, nextTop});
    }

    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = shape;
    mesh->SetVertices(std::move(vertices));
    mesh->SetUV(std::move(uv));
    mesh->SetTriangles(std::move(triangles));
    mesh->RecalculateNormals();
    return mesh;
}

} // namespace

float NailShapeLength(const std::string& shapeName)
{
    return NailTipZ(shapeName) - NAIL_CUTICLE_Z;
}

std::shared_ptr<engine::Mesh> NailMesh(const std::string& shapeName)
{
    static std::map<std::string, std::shared_ptr<engine::Mesh>> built;
    std::string shape = shapeName;
    if (!IsNailShape(shape))
    {
        engine::Log::Warning("art", "no nail shape \"{}\"; using nail_round", shapeName);
        shape = "nail_round";
    }
    auto found = built.find(shape);
    if (found != built.end()) return found->second;
    auto mesh = BuildNailMesh(shape);
    built[shape] = mesh;
    return mesh;
}

std::shared_ptr<engine::Mesh> SheetMesh(float minX, float minZ, float maxX, float maxZ)
{
    // Subdivided so that a bent page or a lit sheet has vertices to spare.
    std::shared_ptr<engine::Mesh> mesh = engine::MeshBuilder::Plane(maxX - minX, maxZ - minZ, 8, 8);
    std::vector<Vector3> vertices = mesh->vertices();
    std::vector<engine::Vector2> uv;
    const Vector3 shift((minX + maxX) * 0.5f, 0, (minZ + maxZ) * 0.5f);
    for (Vector3& v : vertices)
    {
        v += shift;
        uv.emplace_back((v.x - minX) / (maxX - minX), (v.z - minZ) / (maxZ - minZ));
    }
    mesh->SetVertices(std::move(vertices));
    mesh->SetUV(std::move(uv));
    mesh->name = "sheet";
    return mesh;
}

std::shared_ptr<engine::Mesh> SwatchMesh(Vector3 size)
{
    // The superellipsoid's own uvs wrap the texture around it: seen from above, a design showed its top row at
    // the centre and its other rows in rings around it.
    std::shared_ptr<engine::Mesh> mesh = engine::MeshBuilder::Superellipsoid(size, 0.6f, 0.3f);
    std::vector<engine::Vector2> uv;
    uv.reserve(mesh->vertices().size());
    for (const Vector3& v : mesh->vertices())
        uv.emplace_back(0.5f + v.x / size.x, 0.5f + v.z / size.z);
    mesh->SetUV(std::move(uv));
    mesh->name = "swatch";
    return mesh;
}

std::shared_ptr<engine::Mesh> PaperMesh()
{
    const float w = layout::PAPER_WIDTH * 0.5f, d = layout::PAPER_DEPTH * 0.5f;
    auto mesh = SheetMesh(-w, -d, w, d);
    mesh->name = "paper";
    return mesh;
}

} // namespace salon::art
