/*
 * Casts rays into small scenes built in code and checks which collider is reported, and with what
 * distance, point, normal and texture coordinate. Two helpers build the scene objects, one around
 * a mesh and one around a box, and a third compares vectors axis by axis. The expected values
 * follow from the geometry, either worked out by hand or carried through the object's own
 * transform, so a changed position, size or ray means working them out again. Where a test needs a
 * second empty scene it calls Engine::Reset and builds anew.
 */
#include "engine/physics/Physics.h"

#include "EngineFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"

using namespace engine;

namespace
{

// The collider gets no mesh of its own here, so casts depend on the mesh held by the MeshFilter on
// the same object. A test that wants the two to differ sets sharedMesh afterwards.
GameObject* MeshObject(const char* name, std::shared_ptr<Mesh> mesh, Transform* parent = nullptr)
{
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<MeshFilter>()->mesh = mesh;
    go->AddComponent<MeshCollider>();
    return go;
}

// Center and size of the collider stay at their defaults, which the casts below take as a cube of
// edge 1 around the position: a box at z = 3 has its faces at 2.5 and 3.5.
GameObject* BoxObject(const char* name, Vector3 position, int layer = 0)
{
    GameObject* go = GameObject::Create(name);
    go->transform->SetPosition(position);
    go->layer = layer;
    go->AddComponent<BoxCollider>();
    return go;
}

// The tolerance holds for each axis alone, not for the length of the difference. A failure is
// reported at a line in here, so the text in what is needed to tell which check of the caller it
// was.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance, const std::string& what)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

} // namespace

using PhysicsTest = EngineTest;

TEST_F(PhysicsTest, QuadHitReportsTextureCoordinateFromTriangleUVs)
{
    // A 2 x 2 quad facing -Z: uv (0, 0) at (-1, -1), (1, 1) at (1, 1).
    GameObject* quad = MeshObject("quad", MeshBuilder::Quad(2, 2));
    // The centre lies on both diagonals, so however the quad is split into two triangles, that ray
    // meets their shared edge and must still hit.
    struct Case
    {
        float x, y;
    } cases[] = {{0, 0}, {-0.9f, -0.9f}, {0.9f, -0.5f}, {-0.25f, 0.75f}, {0.5f, 0.5f}};
    for (Case c : cases)
    {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(Ray({c.x, c.y, -5}, {0, 0, 1}), hit)) << c.x << "," << c.y;
        // Maps -1..1 on the quad to 0..1 in the texture: x = 0.9 gives 0.95 and y = -0.5 gives
        // 0.25.
        EXPECT_NEAR(hit.textureCoord.x, (c.x + 1) * 0.5f, 1e-5f);
        EXPECT_NEAR(hit.textureCoord.y, (c.y + 1) * 0.5f, 1e-5f);
        EXPECT_NEAR(hit.distance, 5.0f, 1e-5f);
        ExpectNear(hit.point, {c.x, c.y, 0}, 1e-5f, "point");
        ExpectNear(hit.normal, {0, 0, -1}, 1e-5f, "normal faces the ray");
        EXPECT_EQ(hit.gameObject.Get(), quad);
        EXPECT_EQ(hit.transform.Get(), quad->transform);
        EXPECT_EQ(hit.collider.Get(), quad->GetComponent<MeshCollider>());
    }
    // Seen from behind, the texture coordinate still belongs to the place on the quad and is not
    // mirrored: x = 0.5 gives (0.5 + 1) / 2 = 0.75. Only the normal turns round.
    RaycastHit back;
    ASSERT_TRUE(Physics::Raycast(Ray({0.5f, 0, 5}, {0, 0, -1}), back)) << "triangles are hit from both sides";
    ExpectNear(back.normal, {0, 0, 1}, 1e-5f, "back normal faces the ray too");
    EXPECT_NEAR(back.textureCoord.x, 0.75f, 1e-5f);
    EXPECT_FALSE(Physics::Raycast(Ray({1.1f, 0, -5}, {0, 0, 1}))) << "beside the quad";
}

// Works backwards from a known answer: a point is picked in the sheet's own plane, carried into
// the world, and the ray's origin is set 3 units before it. Distance, point and texture coordinate
// are then known without inverting the nested transforms by hand.
TEST_F(PhysicsTest, RotatedNonUniformlyScaledMeshUnderARotatedParent)
{
    GameObject* parent = GameObject::Create("rig");
    parent->transform->localPosition = {0.5f, -1, 2};
    parent->transform->SetLocalEulerAngles({0, 30, 0});
    // A 1 x 1 plane in local XZ; uv u = x + 0.5, v = z + 0.5.
    GameObject* sheet = MeshObject("sheet", MeshBuilder::Plane(1, 1, 3, 2), parent->transform);
    sheet->transform->localPosition = {1, 2, 3};
    sheet->transform->SetLocalEulerAngles({70, 20, 10});
    sheet->transform->localScale = {4, 0.5f, 2};

    // Must have length 1, or stepping back by dir * 3 would not put the origin 3 world units from
    // the target.
    const Vector3 dir = Normalized({0.3f, -1.0f, 0.45f});
    struct Case
    {
        float x, z;
    } cases[] = {{0, 0}, {0.4f, -0.3f}, {-0.45f, 0.45f}, {0.1f, 0.2f}};
    for (Case c : cases)
    {
        Vector3 target = sheet->transform->TransformPoint({c.x, 0, c.z});
        Vector3 origin = target - dir * 3.0f;
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(Ray(origin, dir), hit)) << c.x << "," << c.z;
        EXPECT_NEAR(hit.distance, 3.0f, 1e-4f) << "distance measured in world units";
        ExpectNear(hit.point, target, 1e-4f, "point");
        // The local point (0.4, -0.3) must read as uv (0.9, 0.2), whatever the scale of 4 and 2
        // does to the sheet in the world.
        EXPECT_NEAR(hit.textureCoord.x, c.x + 0.5f, 1e-4f);
        EXPECT_NEAR(hit.textureCoord.y, c.z + 0.5f, 1e-4f);
        // Scale along the sheet's own axes leaves its normal along its up direction.
        Vector3 up = sheet->transform->up();
        // The sign is left open here because it depends on the side the ray strikes; the next
        // check settles it by requiring the normal to point against the ray.
        EXPECT_NEAR(std::abs(glm::dot(hit.normal, up)), 1.0f, 1e-4f);
        EXPECT_LT(glm::dot(hit.normal, dir), 0.0f);
    }
}

TEST_F(PhysicsTest, NormalUnderNonUniformScaleIsPerpendicularToTheScaledSurface)
{
    // A quad tilted 45 degrees about Y, then stretched along world X: its world normal is no longer the
    // rotated local normal.
    GameObject* parent = GameObject::Create("stretch");
    parent->transform->localScale = {3, 1, 1};
    GameObject* quad = MeshObject("tilted", MeshBuilder::Quad(1, 1), parent->transform);
    quad->transform->SetLocalEulerAngles({0, 45, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0.1f, -5}, {0, 0, 1}), hit));
    // The quad's local X axis in world space, which lies in the stretched surface, so a right
    // normal has a dot product of 0 with it. A normal that was only rotated would give about 0.447
    // in size: the edge becomes (2.12, 0, 0.71) up to sign, and the stretch applies to it but not
    // to such a normal.
    Vector3 edge = quad->transform->TransformPoint({0.5f, 0, 0}) - quad->transform->TransformPoint({-0.5f, 0, 0});
    EXPECT_NEAR(glm::dot(hit.normal, Normalized(edge)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(hit.normal), 1.0f, 1e-5f);
}

// Bit n of the mask lets layer n through. With 1 << 9 the ray passes the box on layer 0 and
// reaches "paper" at 5.5, so a limit of 5.4 falls short. With (1 << 9) | 1 and a limit of 2.0 even
// the near face at 2.5 is too far. ~1 leaves out layer 0 alone, which makes "paper" the nearest.
// Layer 31 is the sign bit of an int, hence the unsigned shift and the cast.
TEST_F(PhysicsTest, LayerMaskAndMaxDistanceSelectTheHit)
{
    BoxObject("near", {0, 0, 3}, 0);  // faces at z = 2.5 and 3.5
    BoxObject("paper", {0, 0, 6}, 9); // front face at z = 5.5
    BoxObject("top", {0, 0, 9}, 31);  // front face at z = 8.5
    struct Case
    {
        int mask;
        float maxDistance;
        const char* expected; // null: no hit
    } cases[] = {
        {~0, Physics::Infinity, "near"},
        {1 << 9, Physics::Infinity, "paper"},
        {1 << 9, 5.5f, "paper"}, // the limit itself counts
        {1 << 9, 5.4f, nullptr},
        {(1 << 9) | 1, 2.0f, nullptr},
        {0, Physics::Infinity, nullptr},
        {static_cast<int>(1u << 31), Physics::Infinity, "top"},
        {~1, 9.0f, "paper"},
        {~0, -1.0f, nullptr},
    };
    for (const Case& c : cases)
    {
        RaycastHit hit;
        bool found = Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit, c.maxDistance, c.mask);
        // Has to end the test on a mismatch: an unexpected hit would otherwise go on to compare
        // the name with a null pointer.
        ASSERT_EQ(found, c.expected != nullptr) << "mask " << c.mask << " max " << c.maxDistance;
        if (found)
        {
            EXPECT_EQ(hit.gameObject->name, c.expected) << "mask " << c.mask << " max " << c.maxDistance;
        }
    }
}

TEST_F(PhysicsTest, NearestOfTwoHitsWinsWhateverTheCreationOrder)
{
    for (bool nearFirst : {true, false})
    {
        // Clears the planes of the previous pass, which would otherwise stand in the way of the
        // same ray.
        Engine::Reset();
        // Both objects share one mesh, so only their transforms can tell the two hits apart.
        auto plane = MeshBuilder::Quad(4, 4);
        GameObject* a = MeshObject("a", plane);
        GameObject* b = MeshObject("b", plane);
        GameObject* nearObject = nearFirst ? a : b;
        GameObject* farObject = nearFirst ? b : a;
        nearObject->transform->localPosition = {0, 0, 2};
        farObject->transform->localPosition = {0, 0, 4};
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
        EXPECT_EQ(hit.gameObject.Get(), nearObject);
        EXPECT_NEAR(hit.distance, 2.0f, 1e-5f);
    }
}

TEST_F(PhysicsTest, InactiveDisabledAndDestroyedCollidersAreIgnored)
{
    GameObject* rig = GameObject::Create("rig");
    GameObject* front = BoxObject("front", {0, 0, 2});
    front->transform->SetParent(rig->transform);
    GameObject* behind = BoxObject("behind", {0, 0, 5});
    // Casts anew on each call, so the checks see a change of state at once, without a Step in
    // between.
    auto nearest = []
    {
        RaycastHit hit;
        return Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit) ? hit.gameObject->name : std::string("none");
    };
    EXPECT_EQ(nearest(), "front");
    front->SetActive(false);
    EXPECT_EQ(nearest(), "behind");
    front->SetActive(true);
    // Front itself is active again by now, so only the parent's state can hide it.
    rig->SetActive(false);
    EXPECT_EQ(nearest(), "behind") << "an inactive parent hides the collider";
    rig->SetActive(true);
    front->GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_EQ(nearest(), "behind");
    front->GetComponent<BoxCollider>()->SetEnabled(true);
    EXPECT_EQ(nearest(), "front");
    GameObject::Destroy(front);
    // Destroy must take effect for casts before the frame ends; the check after Step shows that
    // the collider does not return once the frame has run.
    EXPECT_EQ(nearest(), "behind") << "destroyed this frame";
    Step();
    EXPECT_EQ(nearest(), "behind");
    GameObject::Destroy(behind);
    Step();
    EXPECT_EQ(nearest(), "none");
}

TEST_F(PhysicsTest, MeshChangesAndCopiesAreSeenByLaterCasts)
{
    auto mesh = MeshBuilder::Quad(1, 1);
    GameObject* quad = MeshObject("quad", mesh);
    // Passes at x = 2, beside a quad that reaches from -0.5 to 0.5. Moving the vertices by 2
    // brings the quad under this same ray.
    Ray ray({2, 0, -5}, {0, 0, 1});
    EXPECT_FALSE(Physics::Raycast(ray));
    std::vector<Vector3> moved = mesh->vertices();
    for (Vector3& p : moved)
        p.x += 2;
    // The edit is made on a local vector and handed back through SetVertices, which is how the
    // mesh learns that search data built earlier is out of date.
    mesh->SetVertices(moved);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ray, hit)) << "the search data follows the mesh's version";
    EXPECT_EQ(hit.gameObject.Get(), quad);

    GameObject* copy = GameObject::Instantiate(quad);
    // At z = -1 the copy is 4 units from the origin of the ray and the quad 5, so the copy must
    // win.
    copy->transform->localPosition = {0, 0, -1};
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.gameObject.Get(), copy) << "an instantiated collider casts at its own place";

    auto other = MeshBuilder::Quad(1, 1);
    // The new mesh covers x from -0.5 to 0.5 only. The ray at x = 2 now misses the copy and
    // reaches the quad behind it.
    copy->GetComponent<MeshCollider>()->sharedMesh = other; // the collider's own mesh wins over the filter's
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.gameObject.Get(), quad);

    // A copy of a mesh shares its arrays and their search data until one of the two changes.
    auto twinMesh = std::make_shared<Mesh>(*mesh);
    GameObject* twin = MeshObject("twin", twinMesh);
    twin->transform->localPosition = {0, 0, -2};
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.gameObject.Get(), twin);
    std::vector<Vector3> back = twinMesh->vertices();
    for (Vector3& p : back)
        p.x -= 2;
    // Takes the twin out of the ray at x = 2 but must leave the mesh it was copied from alone, so
    // the quad is hit again. The ray at x = 0 then meets the twin at z = -2 before the copy at z =
    // -1.
    twinMesh->SetVertices(back);
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.gameObject.Get(), quad) << "the changed copy has search data of its own";
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, -5}, {0, 0, 1}), hit));
    EXPECT_EQ(hit.gameObject.Get(), twin);
}

TEST_F(PhysicsTest, BoxAndSphereCollidersHitTheirSurface)
{
    GameObject* box = BoxObject("box", {0, 0, 0});
    auto* collider = box->GetComponent<BoxCollider>();
    collider->center = {0, 1, 0};
    collider->size = {2, 2, 2};
    box->transform->localScale = {1, 2, 1}; // world box: y from 0 to 4
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 10, 0}, {0, -1, 0}), hit));
    // The local top is center 1 plus half of 2, so 2; scaled by 2 it lies at y = 4, and 10 - 4 =
    // 6.
    EXPECT_NEAR(hit.distance, 6.0f, 1e-5f);
    ExpectNear(hit.normal, {0, 1, 0}, 1e-5f, "top face");
    ASSERT_TRUE(Physics::Raycast(Ray({-5, 3, 0.5f}, {1, 0, 0}), hit));
    ExpectNear(hit.point, {-1, 3, 0.5f}, 1e-5f, "side face");
    ExpectNear(hit.normal, {-1, 0, 0}, 1e-5f, "side face");
    EXPECT_FALSE(Physics::Raycast(Ray({0, 2, 0}, {1, 0, 0}))) << "a ray starting inside does not hit";

    // Empties the scene for the sphere; box and collider are not used past this point.
    Engine::Reset();
    GameObject* ball = GameObject::Create("ball");
    ball->transform->localPosition = {0, 0, 5};
    ball->AddComponent<SphereCollider>()->radius = 1;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
    // The centre at 5 less the radius of 1. The miss below passes 0.01 above the sphere.
    EXPECT_NEAR(hit.distance, 4.0f, 1e-5f);
    ExpectNear(hit.normal, {0, 0, -1}, 1e-5f, "sphere");
    EXPECT_FALSE(Physics::Raycast(Ray({0, 1.01f, 0}, {0, 0, 1})));
}

TEST_F(PhysicsTest, AHandSetDirectionIsNormalisedBeforeMeasuring)
{
    MeshObject("quad", MeshBuilder::Quad(2, 2))->transform->localPosition = {0, 0, 3};
    Ray ray;
    ray.origin = {0, 0, 0};
    // Set straight into the field with length 5. Taken as it is, the hit at z = 3 would be
    // measured as 3 / 5 = 0.6 instead of 3 world units.
    ray.direction = {0, 0, 5};
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ray, hit, 3.5f));
    EXPECT_NEAR(hit.distance, 3.0f, 1e-5f);
}
