/*
 * Checks generated meshes by their geometry instead of stored copies. Shapes lists one builder
 * call per shape with its expected size, and the first tests run over that list to compare
 * winding, normals, texture coordinates and bounds. Lathe, cylinder and sphere then get closer
 * tests that rely on vertices being laid out in rows along the profile, each with one column more
 * than there are segments. The MeshTest part covers the Mesh class itself: dropped triangles,
 * versions, ids and copies that share their arrays until one changes.
 */
#include "engine/render/MeshBuilder.h"

#include "EngineFixture.h"
#include "engine/render/Mesh.h"

#include <functional>
#include <map>

using namespace engine;

namespace
{

struct Shape
{
    const char* name;
    std::function<std::shared_ptr<Mesh>()> build;
    Vector3 size; // expected bounds size
};

// Profile points as radius and height, from the axis at the bottom up to an open rim. The largest
// radius of 0.45 and the top at 1.1 give the expected size of 0.9 by 1.1 by 0.9 in the table
// below.
const std::vector<Vector2> VASE = {{0, 0},       {0.3f, 0},    {0.4f, 0.2f}, {0.45f, 0.5f},
                                   {0.3f, 0.8f}, {0.2f, 1.0f}, {0.25f, 1.1f}};

// Builds the table anew on each call; meshes are made only when a test calls build. The flat
// shapes have a zero in their size, which a later test uses to pass over them. Sphere, cylinder
// and capsule take a radius, hence widths of twice the first argument.
std::vector<Shape> Shapes()
{
    return {
        {"quad", [] { return MeshBuilder::Quad(2, 1); }, {2, 1, 0}},
        {"plane", [] { return MeshBuilder::Plane(2, 3, 4, 5); }, {2, 0, 3}},
        {"box",
         [] {
             return MeshBuilder::Box({1, 2, 3});
         },
         {1, 2, 3}},
        {"sphere", [] { return MeshBuilder::Sphere(0.5f); }, {1, 1, 1}},
        {"cylinder", [] { return MeshBuilder::Cylinder(0.5f, 2); }, {1, 2, 1}},
        {"lathe", [] { return MeshBuilder::Lathe(VASE); }, {0.9f, 1.1f, 0.9f}},
        {"superellipsoid",
         [] {
             return MeshBuilder::Superellipsoid({2, 1, 1}, 0.3f, 0.3f);
         },
         {2, 1, 1}},
        {"rounded box",
         [] {
             return MeshBuilder::RoundedBox({2, 1, 0.5f}, 0.1f);
         },
         {2, 1, 0.5f}},
        {"capsule", [] { return MeshBuilder::Capsule(0.25f, 1); }, {0.5f, 1, 0.5f}},
    };
}

} // namespace

using MeshBuilderTest = EngineTest;

TEST_F(MeshBuilderTest, EveryShapeIsWoundClockwiseFromTheSideItsNormalsFace)
{
    for (const Shape& shape : Shapes())
    {
        auto mesh = shape.build();
        ASSERT_GT(mesh->triangleCount(), 0) << shape.name;
        ASSERT_TRUE(mesh->hasNormals()) << shape.name;
        ASSERT_TRUE(mesh->hasUV()) << shape.name;
        const auto& p = mesh->vertices();
        const auto& n = mesh->normals();
        const auto& tris = mesh->triangles();
        int wrong = 0;
        for (size_t i = 0; i < tris.size(); i += 3)
        {
            // The cross product of two edges points to the side from which the corners run
            // clockwise. For (0,0,0), (0,1,0), (1,0,0) it is (0,0,-1).
            Vector3 face = glm::cross(p[tris[i + 1]] - p[tris[i]], p[tris[i + 2]] - p[tris[i]]);
            if (glm::length(face) < 1e-9f) continue; // the collapsed triangles at a pole
            // Summing the three corner normals gives the general facing of the triangle even where
            // they're smoothed. A product of zero or less means the winding disagrees with them.
            if (glm::dot(face, n[tris[i]] + n[tris[i + 1]] + n[tris[i + 2]]) <= 0) wrong++;
        }
        EXPECT_EQ(wrong, 0) << shape.name;
        for (const Vector3& normal : n)
            EXPECT_NEAR(glm::length(normal), 1.0f, 1e-4f) << shape.name;
        for (const Vector2& uv : mesh->uv())
        {
            // The small margin lets coordinates miss 0 or 1 by rounding only.
            EXPECT_GE(std::min(uv.x, uv.y), -1e-6f) << shape.name;
            EXPECT_LE(std::max(uv.x, uv.y), 1.0f + 1e-6f) << shape.name;
        }
        Vector3 size = mesh->bounds().size();
        EXPECT_NEAR(size.x, shape.size.x, 1e-4f) << shape.name;
        EXPECT_NEAR(size.y, shape.size.y, 1e-4f) << shape.name;
        EXPECT_NEAR(size.z, shape.size.z, 1e-4f) << shape.name;
    }
}

TEST_F(MeshBuilderTest, ClosedShapesFaceOutwards)
{
    for (const Shape& shape : Shapes())
    {
        auto mesh = shape.build();
        if (shape.size.x == 0 || shape.size.y == 0 || shape.size.z == 0) continue; // flat
        const bool lathe = std::string(shape.name) == "lathe"; // not star-shaped: look from the axis
        int inward = 0;
        for (int i = 0; i < mesh->vertexCount(); i++)
        {
            Vector3 p = mesh->vertices()[i];
            // For the lathe the reference point is on the axis at the vertex's own height, so only
            // the sideways part of the normal counts. The other shapes are seen from the middle of
            // their bounds.
            Vector3 centre = lathe ? Vector3(0, p.y, 0) : mesh->bounds().center;
            // On the flat underside of the lathe the product is about zero, so the limit is
            // slightly negative to keep rounding from counting as inward.
            if (glm::dot(mesh->normals()[i], p - centre) < -1e-5f) inward++;
        }
        EXPECT_EQ(inward, 0) << shape.name;
    }
}

TEST_F(MeshBuilderTest, LatheNormalsAreSmoothAroundAndAlongTheProfile)
{
    const int segments = 32;
    auto mesh = MeshBuilder::Lathe(VASE, segments);
    const auto& p = mesh->vertices();
    const auto& n = mesh->normals();
    // Vertices at one position (the seam, a pole) share one normal: no visible edge.
    std::map<std::tuple<int, int, int>, Vector3> byPosition;
    for (int i = 0; i < mesh->vertexCount(); i++)
    {
        // Positions are rounded to steps of 1e-4, because the two ends of the seam may differ in
        // their last bits and would otherwise get separate keys.
        auto key =
            std::make_tuple(static_cast<int>(std::lround(p[i].x * 1e4f)), static_cast<int>(std::lround(p[i].y * 1e4f)),
                            static_cast<int>(std::lround(p[i].z * 1e4f)));
        // If the position is already known, emplace keeps the first normal and returns it, and the
        // new one is compared with that.
        auto [it, added] = byPosition.emplace(key, n[i]);
        if (!added)
        {
            EXPECT_NEAR(glm::dot(it->second, n[i]), 1.0f, 1e-5f) << "vertex " << i;
        }
    }
    // Neighbouring normals around and along the profile turn by small angles only.
    const int cols = segments + 1;
    float worst = 0;
    for (int row = 0; row + 1 < static_cast<int>(VASE.size()); row++)
        for (int col = 0; col < segments; col++)
        {
            int i = row * cols + col;
            worst = std::max(worst, Angle(n[i], n[i + 1]));
            // Row 0 is the pole. Its step to the rim is left out here and has a limit of its own
            // below.
            if (row > 0) worst = std::max(worst, Angle(n[i], n[i + cols]));
        }
    EXPECT_LT(worst, 60.0f);
    // The underside faces straight down and the first side, from (0.3, 0) to (0.4, 0.2), faces
    // about 63 degrees away from that. An even mean lies about 32 degrees from down, within the
    // limit.
    EXPECT_LE(Angle(n[0 * cols + 3], n[1 * cols + 3]), 45.0f + 1e-3f)
        << "the bottom rim takes the mean of its two sides";
    // And a smooth mesh agrees with the mean of its faces: RecalculateNormals changes little away from seams.
    auto recalculated = MeshBuilder::Lathe(VASE, segments);
    recalculated->RecalculateNormals();
    // Rows 2 to 4 and column 5 keep clear of both ends of the profile and of the seam.
    for (int row = 2; row + 2 < static_cast<int>(VASE.size()); row++)
        EXPECT_LT(Angle(n[row * cols + 5], recalculated->normals()[row * cols + 5]), 15.0f) << "row " << row;
}

TEST_F(MeshBuilderTest, ARepeatedProfilePointMakesACrease)
{
    auto cylinder = MeshBuilder::Cylinder(0.5f, 1, 16);
    // Profile: centre, rim twice, top rim twice, centre; the first rim copy faces down, the second out.
    const auto& n = cylinder->normals();
    // 16 segments and the doubled seam column.
    const int cols = 17;
    // Rows 1 and 2 are the two copies of the bottom rim, and row 4 is the second copy of the top
    // rim. Column 0 lies towards +x, so the outward normal there is (1, 0, 0).
    EXPECT_NEAR(n[1 * cols].y, -1.0f, 1e-5f);
    EXPECT_NEAR(n[2 * cols].x, 1.0f, 1e-5f);
    EXPECT_NEAR(n[4 * cols].y, 1.0f, 1e-5f);
}

TEST_F(MeshBuilderTest, SphereNormalsPointFromTheCentre)
{
    auto sphere = MeshBuilder::Sphere(2.0f, 24, 12);
    for (int i = 0; i < sphere->vertexCount(); i++)
    {
        // The sphere is centred on the origin, so the position itself, scaled to length one, is
        // the expected normal.
        Vector3 p = sphere->vertices()[i];
        EXPECT_NEAR(glm::length(p), 2.0f, 1e-4f);
        EXPECT_NEAR(glm::dot(Normalized(p), sphere->normals()[i]), 1.0f, 1e-4f);
    }
}

using MeshTest = EngineTest;

TEST_F(MeshTest, BadTrianglesAreDroppedWithALogLine)
{
    Mesh mesh;
    mesh.name = "broken";
    mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    Log::Clear();
    // The first triple is good, the second refers to vertex 7 of three, and the last two indices
    // make no full triangle. Only the first is kept, and the log line names the mesh.
    mesh.SetTriangles({0, 1, 2, 0, 1, 7, 2, 1});
    EXPECT_EQ(mesh.triangles(), (std::vector<uint32_t>{0, 1, 2}));
    EXPECT_TRUE(Log::Contains("broken"));
    // Writing to submesh 2 raises the count to 3 and leaves submesh 1 empty. The triangle count
    // covers all submeshes together, and asking for one that doesn't exist gives an empty list.
    mesh.SetTriangles({0, 1, 2}, 2);
    EXPECT_EQ(mesh.subMeshCount(), 3);
    EXPECT_EQ(mesh.triangleCount(), 2);
    EXPECT_TRUE(mesh.triangles(5).empty());
    // Both triangles use vertex 2, which no longer exists.
    mesh.SetVertices({{0, 0, 0}, {0, 1, 0}});
    EXPECT_EQ(mesh.triangleCount(), 0) << "fewer vertices drop the triangles that used the rest";
}

TEST_F(MeshTest, EveryChangeBumpsTheVersionAndBoundsFollowTheVertices)
{
    Mesh mesh;
    uint64_t v = mesh.version();
    mesh.SetVertices({{-1, 0, 0}, {0, 2, 0}, {1, 0, 3}});
    EXPECT_GT(mesh.version(), v);
    // The bounds are read without an explicit recalculation: setting the vertices is enough.
    EXPECT_EQ(mesh.bounds().min(), Vector3(-1, 0, 0));
    EXPECT_EQ(mesh.bounds().max(), Vector3(1, 2, 3));
    v = mesh.version();
    mesh.SetTriangles({0, 1, 2});
    EXPECT_GT(mesh.version(), v);
    v = mesh.version();
    mesh.RecalculateNormals();
    EXPECT_GT(mesh.version(), v);
    // A clockwise triangle faces along cross(b - a, c - a).
    Vector3 expected = Normalized(glm::cross(Vector3(1, 2, 0), Vector3(2, 0, 3)));
    // The expected direction is (6, -3, -4) scaled to length one. Comparing by dot product checks
    // the direction without demanding equal bits.
    EXPECT_NEAR(glm::dot(mesh.normals()[0], expected), 1.0f, 1e-5f);
}

// The renderer knows a mesh's content by id and version: a copy that changes as often as its original, but
// differently, must not be taken for it.
TEST_F(MeshTest, ACopyHasAnIdOfItsOwn)
{
    Mesh mesh;
    mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    // The version is copied but the id is new, so the pair still tells the two meshes apart.
    Mesh copy = mesh;
    EXPECT_NE(copy.id(), mesh.id());
    EXPECT_EQ(copy.version(), mesh.version());
    Mesh assigned;
    const uint64_t before = assigned.id();
    // Assignment replaces the content, so the target gives up its old id as well: with a version
    // taken from the source, the old pair could otherwise stand for two different contents.
    assigned = mesh;
    EXPECT_NE(assigned.id(), mesh.id());
    EXPECT_NE(assigned.id(), before);
}

// Copies share their arrays until one changes: every kind of change to either side must leave the other whole.
TEST_F(MeshTest, ChangingACopyOrItsOriginalLeavesTheOtherAsItWas)
{
    Mesh mesh;
    mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    mesh.SetTriangles({0, 1, 2});
    mesh.SetUV({{0, 0}, {0, 1}, {1, 0}});
    // The yardstick for the whole test. It's a copy too and shares its arrays with mesh, so a
    // change that writes into shared arrays would reach it as well as mesh; the check that the
    // changed side differs from it would then fail.
    const Mesh pristine = mesh;
    // Each entry must alter something that the comparison below looks at, or the first check in
    // the loop fails. RecalculateNormals does so because the mesh starts without normals.
    const std::vector<std::function<void(Mesh&)>> changes = {
        [](Mesh& m) { m.SetVertices({{0, 0, 0}, {0, 2, 0}, {2, 0, 0}}); },
        [](Mesh& m) { m.SetNormals({{0, 0, 1}, {0, 0, 1}, {0, 0, 1}}); },
        [](Mesh& m) { m.SetUV({{1, 1}, {1, 1}, {1, 1}}); },
        [](Mesh& m) { m.SetColors({Color::red(), Color::red(), Color::red()}); },
        [](Mesh& m) { m.SetTriangles({0, 2, 1}); },
        [](Mesh& m) { m.SetSubMeshCount(3); },
        [](Mesh& m) { m.RecalculateNormals(); },
        [](Mesh& m) { m.Clear(); },
    };
    auto same = [](const Mesh& a, const Mesh& b)
    {
        // Compares content only. The id is left out because it differs between copies by design.
        return a.vertices() == b.vertices() && a.normals() == b.normals() && a.uv() == b.uv() &&
               a.colors() == b.colors() && a.subMeshCount() == b.subMeshCount() && a.triangles() == b.triangles() &&
               a.bounds().min() == b.bounds().min() && a.bounds().max() == b.bounds().max();
    };
    for (size_t i = 0; i < changes.size(); i++)
    {
        Mesh copy = mesh;
        changes[i](copy);
        EXPECT_FALSE(same(copy, pristine)) << "change " << i;
        EXPECT_TRUE(same(mesh, pristine)) << "change " << i << " to a copy reached the original";
        // The same change in the other direction: kept is copied from original before original
        // changes, so it must hold on to the old arrays.
        Mesh original = mesh, kept = mesh;
        changes[i](original);
        EXPECT_TRUE(same(kept, pristine)) << "change " << i << " to the original reached its copy";
    }
}
