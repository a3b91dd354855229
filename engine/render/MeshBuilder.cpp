#include "engine/render/MeshBuilder.h"

#include "engine/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshMemo.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine
{

namespace
{

// Collects vertices and triangles; every triangle is wound clockwise as seen from the side its vertex
// normals point to, so no shape below has to get its winding right by hand.
struct Builder
{
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<uint32_t> indices;

    uint32_t Add(Vector3 p, Vector3 n, Vector2 uv)
    {
        positions.push_back(p);
        normals.push_back(n);
        uvs.push_back(uv);
        return static_cast<uint32_t>(positions.size() - 1);
    }

    void Triangle(uint32_t a, uint32_t b, uint32_t c)
    {
        Vector3 face = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        if (glm::dot(face, normals[a] + normals[b] + normals[c]) < 0) std::swap(b, c);
        indices.insert(indices.end(), {a, b, c});
    }

    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) // a-b-c-d around the quad, either way
    {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }

    // Quads between consecutive rows and columns of a rows x cols block of vertices starting at `first`.
    void Grid(uint32_t first, int rows, int cols)
    {
        for (int r = 0; r + 1 < rows; r++)
            for (int c = 0; c + 1 < cols; c++)
            {
                uint32_t i00 = first + static_cast<uint32_t>(r * cols + c);
                uint32_t i01 = i00 + 1, i10 = i00 + static_cast<uint32_t>(cols), i11 = i10 + 1;
                Quad(i00, i01, i11, i10);
            }
    }

    std::shared_ptr<Mesh> Finish(const char* name)
    {
        auto mesh = std::make_shared<Mesh>();
        mesh->name = name;
        mesh->SetVertices(std::move(positions));
        mesh->SetNormals(std::move(normals));
        mesh->SetUV(std::move(uvs));
        mesh->SetTriangles(std::move(indices));
        return mesh;
    }
};

float Positive(float value, float fallback)
{
    return std::isfinite(value) && value > 0 ? value : fallback;
}

// sign(x) * |x|^e, the superquadric power.
float SignedPow(float x, float e)
{
    float m = std::pow(std::abs(x), e);
    return x < 0 ? -m : m;
}

} // namespace

std::shared_ptr<Mesh> MeshBuilder::Quad(float width, float height)
{
    Builder b;
    float hw = width * 0.5f, hh = height * 0.5f;
    Vector3 n{0, 0, -1};
    uint32_t a = b.Add({-hw, -hh, 0}, n, {0, 0});
    uint32_t c = b.Add({hw, -hh, 0}, n, {1, 0});
    uint32_t d = b.Add({hw, hh, 0}, n, {1, 1});
    uint32_t e = b.Add({-hw, hh, 0}, n, {0, 1});
    b.Quad(a, c, d, e);
    return b.Finish("Quad");
}

std::shared_ptr<Mesh> MeshBuilder::Plane(float width, float depth, int subdivisionsX, int subdivisionsZ)
{
    Builder b;
    int cols = std::clamp(subdivisionsX, 1, 1024) + 1, rows = std::clamp(subdivisionsZ, 1, 1024) + 1;
    for (int r = 0; r < rows; r++)
        for (int c = 0; c < cols; c++)
        {
            float u = static_cast<float>(c) / static_cast<float>(cols - 1);
            float v = static_cast<float>(r) / static_cast<float>(rows - 1);
            b.Add({(u - 0.5f) * width, 0, (v - 0.5f) * depth}, {0, 1, 0}, {u, v});
        }
    b.Grid(0, rows, cols);
    return b.Finish("Plane");
}

std::shared_ptr<Mesh> MeshBuilder::Box(Vector3 size)
{
    Builder b;
    Vector3 h = glm::abs(size) * 0.5f;
    // Each face: its normal and two axes spanning it (u, v), seen from outside.
    const Vector3 faces[6][3] = {
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},   {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
    };
    for (const auto& face : faces)
    {
        Vector3 n = face[0], u = face[1], v = face[2];
        auto corner = [&](float su, float sv) { return (n + u * su + v * sv) * h; };
        uint32_t a = b.Add(corner(-1, -1), n, {0, 0});
        uint32_t c = b.Add(corner(1, -1), n, {1, 0});
        uint32_t d = b.Add(corner(1, 1), n, {1, 1});
        uint32_t e = b.Add(corner(-1, 1), n, {0, 1});
        b.Quad(a, c, d, e);
    }
    return b.Finish("Box");
}

// The builders behind the memoised Lathe and Superellipsoid at the end of the file.
static std::shared_ptr<Mesh> BuildLathe(const std::vector<Vector2>& profile, int segments)
{
    Builder b;
    if (profile.size() < 2)
    {
        Log::Error("mesh", "a lathe needs at least two profile points, got {}", profile.size());
        return b.Finish("Lathe");
    }
    segments = std::clamp(segments, 3, 1024);
    const size_t n = profile.size();
    // Unit direction of each profile segment; a zero-length one (a repeated point) is a crease.
    std::vector<Vector2> dirs(n - 1);
    std::vector<float> arc(n, 0.0f);
    for (size_t i = 0; i + 1 < n; i++)
    {
        Vector2 d = profile[i + 1] - profile[i];
        float length = glm::length(d);
        dirs[i] = length > 1e-9f ? d / length : Vector2(0, 0);
        arc[i + 1] = arc[i] + length;
    }
    const float total = arc[n - 1] > 0 ? arc[n - 1] : 1.0f;
    const int cols = segments + 1; // the seam column repeats the first, for the uvs
    for (size_t i = 0; i < n; i++)
    {
        Vector2 before = i > 0 ? dirs[i - 1] : Vector2(0, 0);
        Vector2 after = i + 1 < n ? dirs[i] : Vector2(0, 0);
        // At a repeated point the first copy has no segment after it and the second none before it, so
        // each takes the side that has length: a crease.
        Vector2 tangent = before + after;
        // On the axis every copy of the point sits at one place: the normal must lie along the axis too.
        if (profile[i].x == 0 && tangent.x != 0) tangent = {tangent.x > 0 ? 1.0f : -1.0f, 0.0f};
        if (glm::length(tangent) < 1e-9f)
            tangent = glm::length(after) > 0 ? after : (glm::length(before) > 0 ? before : Vector2(0, 1));
        tangent = glm::normalize(tangent);
        Vector2 normal2{tangent.y, -tangent.x}; // right of the direction of travel
        float v = arc[i] / total;
        for (int s = 0; s < cols; s++)
        {
            float angle = 2.0f * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
            float c = std::cos(angle), sn = std::sin(angle);
            if (s == segments)
            {
                c = 1;
                sn = 0;
            }
            b.Add({profile[i].x * c, profile[i].y, profile[i].x * sn}, {normal2.x * c, normal2.y, normal2.x * sn},
                  {static_cast<float>(s) / static_cast<float>(segments), v});
        }
    }
    b.Grid(0, static_cast<int>(n), cols);
    return b.Finish("Lathe");
}

std::shared_ptr<Mesh> MeshBuilder::Sphere(float radius, int segments, int rings)
{
    rings = std::clamp(rings, 2, 1024);
    radius = Positive(radius, 0.5f);
    std::vector<Vector2> profile;
    for (int i = 0; i <= rings; i++)
    {
        float a = -0.5f * Mathf::PI + Mathf::PI * static_cast<float>(i) / static_cast<float>(rings);
        profile.push_back({i == 0 || i == rings ? 0.0f : radius * std::cos(a), radius * std::sin(a)});
    }
    auto mesh = Lathe(profile, segments);
    mesh->name = "Sphere";
    return mesh;
}

std::shared_ptr<Mesh> MeshBuilder::Cylinder(float radius, float height, int segments, bool caps)
{
    radius = Positive(radius, 0.5f);
    float h = std::abs(height) * 0.5f;
    std::vector<Vector2> profile;
    if (caps)
        profile = {{0, -h}, {radius, -h}, {radius, -h}, {radius, h}, {radius, h}, {0, h}};
    else
        profile = {{radius, -h}, {radius, h}};
    auto mesh = Lathe(profile, segments);
    mesh->name = "Cylinder";
    return mesh;
}

std::shared_ptr<Mesh> MeshBuilder::Capsule(float radius, float height, int segments, int rings)
{
    radius = Positive(radius, 0.5f);
    rings = std::clamp(rings, 2, 512);
    float centre = std::max(0.0f, std::abs(height) * 0.5f - radius);
    std::vector<Vector2> profile;
    for (int i = 0; i <= rings; i++) // bottom cap, pole to equator
    {
        float a = -0.5f * Mathf::PI + 0.5f * Mathf::PI * static_cast<float>(i) / static_cast<float>(rings);
        profile.push_back({i == 0 ? 0.0f : radius * std::cos(a), -centre + radius * std::sin(a)});
    }
    for (int i = 0; i <= rings; i++) // top cap, equator to pole
    {
        float a = 0.5f * Mathf::PI * static_cast<float>(i) / static_cast<float>(rings);
        profile.push_back({i == rings ? 0.0f : radius * std::cos(a), centre + radius * std::sin(a)});
    }
    auto mesh = Lathe(profile, segments);
    mesh->name = "Capsule";
    return mesh;
}

static std::shared_ptr<Mesh> BuildSuperellipsoid(Vector3 size, float exponentAround, float exponentUp, int segments,
                                                 int rings)
{
    Builder b;
    Vector3 h = glm::abs(size) * 0.5f;
    float e1 = std::clamp(std::isfinite(exponentUp) ? exponentUp : 1.0f, 0.05f, 2.0f);
    float e2 = std::clamp(std::isfinite(exponentAround) ? exponentAround : 1.0f, 0.05f, 2.0f);
    segments = std::clamp(segments, 4, 1024);
    rings = std::clamp(rings, 2, 1024);
    const int cols = segments + 1;
    for (int r = 0; r <= rings; r++)
    {
        float eta = -0.5f * Mathf::PI + Mathf::PI * static_cast<float>(r) / static_cast<float>(rings);
        float ce = r == 0 || r == rings ? 0.0f : std::cos(eta), se = std::sin(eta);
        for (int s = 0; s < cols; s++)
        {
            float omega = 2.0f * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
            float cw = s == segments ? 1.0f : std::cos(omega), sw = s == segments ? 0.0f : std::sin(omega);
            Vector3 p{h.x * SignedPow(ce, e1) * SignedPow(cw, e2), h.y * SignedPow(se, e1),
                      h.z * SignedPow(ce, e1) * SignedPow(sw, e2)};
            // The gradient of the implicit surface: each axis scaled by 1 / half size.
            Vector3 n{SignedPow(ce, 2 - e1) * SignedPow(cw, 2 - e2) / std::max(h.x, 1e-6f),
                      SignedPow(se, 2 - e1) / std::max(h.y, 1e-6f),
                      SignedPow(ce, 2 - e1) * SignedPow(sw, 2 - e2) / std::max(h.z, 1e-6f)};
            b.Add(p, Normalized(n),
                  {static_cast<float>(s) / static_cast<float>(segments),
                   static_cast<float>(r) / static_cast<float>(rings)});
        }
    }
    b.Grid(0, rings + 1, cols);
    return b.Finish("Superellipsoid");
}

static std::shared_ptr<Mesh> BuildRoundedBox(Vector3 size, float radius, int cornerSegments)
{
    Builder b;
    Vector3 h = glm::abs(size) * 0.5f;
    float r = std::clamp(std::isfinite(radius) ? radius : 0.0f, 0.0f, std::min({h.x, h.y, h.z}));
    Vector3 inner = h - Vector3(r, r, r);
    int k = std::clamp(cornerSegments, 1, 64);
    // A sphere of radius r split into octants, each octant's patch moved out to its corner of the inner
    // box. Rows and columns at the octant borders come twice (once per side), so the quads between the
    // copies are the flat faces and the straight parts of the rounded edges.
    struct Angle
    {
        float value; // radians
        float side;  // which half of the inner box: -1 or 1
    };
    std::vector<Angle> ups, arounds;
    for (int half = 0; half < 2; half++)
        for (int i = 0; i <= k; i++)
            ups.push_back(
                {(-0.5f + 0.5f * static_cast<float>(half) + 0.5f * static_cast<float>(i) / static_cast<float>(k)) *
                     Mathf::PI,
                 half == 0 ? -1.0f : 1.0f});
    const float quadrantSides[4][2] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}}; // (x side, z side)
    std::vector<Vector2> sides;
    for (int q = 0; q < 4; q++)
        for (int i = 0; i <= k; i++)
        {
            arounds.push_back(
                {(static_cast<float>(q) + static_cast<float>(i) / static_cast<float>(k)) * 0.5f * Mathf::PI, 0});
            sides.push_back({quadrantSides[q][0], quadrantSides[q][1]});
        }
    arounds.push_back({0, 0}); // closes the face between the last quadrant and the first
    sides.push_back({quadrantSides[0][0], quadrantSides[0][1]});
    const int rows = static_cast<int>(ups.size()), cols = static_cast<int>(arounds.size());
    for (int row = 0; row < rows; row++)
    {
        float eta = ups[static_cast<size_t>(row)].value;
        bool pole = row == 0 || row == rows - 1;
        float ce = pole ? 0.0f : std::cos(eta), se = pole ? (row == 0 ? -1.0f : 1.0f) : std::sin(eta);
        for (int col = 0; col < cols; col++)
        {
            float omega = arounds[static_cast<size_t>(col)].value;
            Vector3 n{ce * std::cos(omega), se, ce * std::sin(omega)};
            Vector2 side = sides[static_cast<size_t>(col)];
            Vector3 corner{inner.x * side.x, inner.y * ups[static_cast<size_t>(row)].side, inner.z * side.y};
            b.Add(corner + n * r, n,
                  {static_cast<float>(col) / static_cast<float>(cols - 1),
                   static_cast<float>(row) / static_cast<float>(rows - 1)});
        }
    }
    b.Grid(0, rows, cols);
    // The grid leaves the middle of the top and bottom faces open: close them with one quad each.
    for (int row : {0, rows - 1})
    {
        Vector3 n{0, row == 0 ? -1.0f : 1.0f, 0};
        uint32_t corners[4];
        for (int q = 0; q < 4; q++)
        {
            Vector3 p{inner.x * quadrantSides[q][0], n.y * h.y, inner.z * quadrantSides[q][1]};
            corners[q] = b.Add(p, n, {0.5f + p.x / std::max(2 * h.x, 1e-6f), 0.5f + p.z / std::max(2 * h.z, 1e-6f)});
        }
        b.Quad(corners[0], corners[1], corners[2], corners[3]);
    }
    return b.Finish("RoundedBox");
}

// Lathes, superellipsoids and rounded boxes are pure functions of their arguments, and every scene build asks
// for the same few dozen again.
std::shared_ptr<Mesh> MeshBuilder::Lathe(const std::vector<Vector2>& profile, int segments)
{
    if (profile.size() < 2) return BuildLathe(profile, segments); // logs its error each time
    static MeshMemo memo;
    std::string key = MeshMemo::Key(segments);
    for (const Vector2& point : profile)
        MeshMemo::Append(key, point);
    return memo.Get(key, [&] { return BuildLathe(profile, segments); });
}

std::shared_ptr<Mesh> MeshBuilder::Superellipsoid(Vector3 size, float exponentAround, float exponentUp, int segments,
                                                  int rings)
{
    static MeshMemo memo;
    const std::string key = MeshMemo::Key(size, exponentAround, exponentUp, segments, rings);
    return memo.Get(key, [&] { return BuildSuperellipsoid(size, exponentAround, exponentUp, segments, rings); });
}

std::shared_ptr<Mesh> MeshBuilder::RoundedBox(Vector3 size, float radius, int cornerSegments)
{
    static MeshMemo memo;
    const std::string key = MeshMemo::Key(size, radius, cornerSegments);
    return memo.Get(key, [&] { return BuildRoundedBox(size, radius, cornerSegments); });
}

} // namespace engine
