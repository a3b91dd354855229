// The customers: friendly seated figures with a face that reacts.
//
//   --- Shapes ---      arcs for smiles and closed eyes, hair caps, the open mouth
//   --- Looks ---       skin, hair and top of each variant
//   --- Figure ---      chair, body, head and face, arms, hair styles
//   --- Poses ---       one function poses every joint and face part; the clips call it
//   --- Animator ---    states, the "Idle" bool and the returns to idle
#include "engine/GameObject.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshMemo.h"
#include "game/scenes/art/Art.h"
#include "game/scenes/art/ArtKit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <tuple>
#include <utility>

namespace salon::art
{

using engine::MeshBuilder;
using engine::Vector2;

namespace
{

constexpr float PI = engine::Mathf::PI;

// --- Shapes ---------------------------------------------------------------------------------------------

// A tube along an arc in the xy plane (facing +z), from angle a0 to a1 (degrees, 0 = +x, counter-
// clockwise), tapering to rounded points at both ends: smiles (a bottom arc), frowns and closed eyes.
std::shared_ptr<engine::Mesh> BuildArcTube(float arcRadius, float tube, float a0, float a1)
{
    constexpr int ALONG = 24, AROUND = 12;
    std::vector<Vector3> vertices;
    std::vector<uint32_t> triangles;
    std::vector<Vector3> centres;
    for (int k = 0; k <= ALONG; k++)
    {
        const float f = static_cast<float>(k) / ALONG;
        const float a = (a0 + (a1 - a0) * f) * engine::Mathf::Deg2Rad;
        const Vector3 radial(std::cos(a), std::sin(a), 0);
        const Vector3 centre = radial * arcRadius;
        const float r = tube * std::pow(std::sin(PI * f), 0.45f);
        for (int j = 0; j < AROUND; j++)
        {
            const float p = 2 * PI * static_cast<float>(j) / AROUND;
            vertices.push_back(centre + (radial * std::cos(p) + Vector3(0, 0, 1) * std::sin(p)) * r);
        }
        centres.push_back(centre);
    }
    for (int k = 0; k < ALONG; k++)
        for (int j = 0; j < AROUND; j++)
        {
            const auto a = static_cast<uint32_t>(k * AROUND + j),
                       b = static_cast<uint32_t>(k * AROUND + (j + 1) % AROUND);
            const uint32_t c = a + AROUND, d = b + AROUND;
            for (auto [x, y, z] : {std::tuple{a, b, c}, std::tuple{b, d, c}})
            {
                // Face outward from the tube's spine, whichever way the loops run.
                const Vector3 n = glm::cross(vertices[y] - vertices[x], vertices[z] - vertices[x]);
                const Vector3 out = (vertices[x] + vertices[y] + vertices[z]) / 3.0f - centres[static_cast<size_t>(k)];
                if (glm::dot(n, out) >= 0)
                    triangles.insert(triangles.end(), {x, y, z});
                else
                    triangles.insert(triangles.end(), {x, z, y});
            }
        }
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "arc";
    mesh->SetVertices(std::move(vertices));
    mesh->SetUV(std::vector<Vector2>(mesh->vertices().size(), Vector2(0.5f, 0.5f)));
    mesh->SetTriangles(std::move(triangles));
    mesh->RecalculateNormals();
    return mesh;
}

// Every customer's face has the same few arcs: each is made once, and each caller gets a copy of its own.
std::shared_ptr<engine::Mesh> ArcTube(float arcRadius, float tube, float a0, float a1)
{
    static engine::MeshMemo memo;
    return memo.Get(engine::MeshMemo::Key(arcRadius, tube, a0, a1),
                    [&] { return BuildArcTube(arcRadius, tube, a0, a1); });
}

// A sphere shell keeping only the triangles whose centre passes `keep` (head-relative coordinates).
std::shared_ptr<engine::Mesh> SphereCap(float radius, const std::function<bool(Vector3)>& keep)
{
    std::shared_ptr<engine::Mesh> mesh = MeshBuilder::Sphere(radius, 48, 28);
    std::vector<uint32_t> kept;
    const std::vector<uint32_t>& all = mesh->triangles(0);
    for (size_t i = 0; i + 2 < all.size(); i += 3)
    {
        const Vector3 c =
            (mesh->vertices()[all[i]] + mesh->vertices()[all[i + 1]] + mesh->vertices()[all[i + 2]]) / 3.0f;
        if (keep(c)) kept.insert(kept.end(), {all[i], all[i + 1], all[i + 2]});
    }
    mesh->SetTriangles(std::move(kept));
    mesh->name = "hair";
    return mesh;
}

// An ellipsoid with its top half pressed flat: a "D" for the wide open mouth.
std::shared_ptr<engine::Mesh> BuildHalfEllipsoid(Vector3 size)
{
    std::shared_ptr<engine::Mesh> mesh = MeshBuilder::Superellipsoid(size, 1.0f, 1.0f, 32, 16);
    std::vector<Vector3> vertices = mesh->vertices();
    for (Vector3& v : vertices)
        if (v.y > 0) v.y *= 0.08f;
    mesh->SetVertices(std::move(vertices));
    mesh->RecalculateNormals();
    return mesh;
}
std::shared_ptr<engine::Mesh> HalfEllipsoid(Vector3 size)
{
    static engine::MeshMemo memo;
    return memo.Get(engine::MeshMemo::Key(size), [&] { return BuildHalfEllipsoid(size); });
}

// --- Looks ----------------------------------------------------------------------------------------------

enum class Hair
{
    Bob,
    Bun,
    Curls,
    Pigtails
};

struct Look
{
    Color skin;
    Color hair;
    Color top;
    Color bottom;
    Color trim; // collar and cuffs
    Hair style;
};

constexpr Look LOOKS[CUSTOMER_VARIANTS] = {
    {{0.96f, 0.78f, 0.68f, 1},
     {0.42f, 0.26f, 0.2f, 1},
     {0.52f, 0.72f, 0.94f, 1},
     {0.45f, 0.42f, 0.62f, 1},
     {1, 1, 1, 1},
     Hair::Bob},
    {{0.86f, 0.64f, 0.5f, 1},
     {0.95f, 0.78f, 0.45f, 1},
     {0.96f, 0.56f, 0.68f, 1},
     {0.95f, 0.92f, 0.9f, 1},
     {1.0f, 0.9f, 0.6f, 1},
     Hair::Bun},
    {{0.62f, 0.42f, 0.32f, 1},
     {0.18f, 0.13f, 0.16f, 1},
     {0.56f, 0.84f, 0.66f, 1},
     {0.36f, 0.42f, 0.56f, 1},
     {1.0f, 0.96f, 0.85f, 1},
     Hair::Curls},
    {{0.98f, 0.84f, 0.76f, 1},
     {0.78f, 0.42f, 0.36f, 1},
     {0.78f, 0.66f, 0.96f, 1},
     {0.98f, 0.76f, 0.5f, 1},
     {1, 1, 1, 1},
     Hair::Pigtails},
};

// --- Figure ---------------------------------------------------------------------------------------------

// Joints (metres): the body pivot on the seat, the spine above the hips, the head at the neck's top.
constexpr Vector3 BODY_PIVOT{0, 0.45f, -0.05f};
constexpr Vector3 SPINE_PIVOT{0, 0.1f, 0};
constexpr Vector3 HEAD_PIVOT{0, 0.47f, 0};
constexpr Vector3 HEAD_CENTRE{0, 0.15f, 0.01f}; // in the head's frame
constexpr float HEAD_RADIUS = 0.15f;
constexpr float SHOULDER_X = 0.2f, SHOULDER_Y = 0.4f;
constexpr float UPPER_ARM = 0.27f;
constexpr float BROW_Y = 0.062f; // above the head centre: just under the fringe

// A point on the face: head-frame position on the sphere at (x, y) (y relative to the head centre),
// pushed out by `lift`, and the Euler angles that turn +z to the surface normal there.
struct FacePoint
{
    Vector3 position;
    Vector3 euler;
};
FacePoint OnFace(float x, float y, float lift = 0)
{
    const float z = std::sqrt(std::max(0.0f, HEAD_RADIUS * HEAD_RADIUS - x * x - y * y));
    const Vector3 n = engine::Normalized({x, y, z});
    const float yaw = std::atan2(n.x, n.z) * engine::Mathf::Rad2Deg;
    const float pitch = -std::asin(n.y) * engine::Mathf::Rad2Deg;
    return {HEAD_CENTRE + n * (HEAD_RADIUS + lift), {pitch, yaw, 0}};
}

GameObject* FacePart(const std::string& name, Transform* head, std::shared_ptr<engine::Mesh> mesh,
                     std::shared_ptr<engine::Material> material, float x, float y, float lift,
                     Vector3 scale = {1, 1, 1})
{
    const FacePoint p = OnFace(x, y, lift);
    return kit::Solid(name, head, std::move(mesh), std::move(material), p.position, p.euler, scale);
}

void BuildFace(Transform* head, const Look& look)
{
    auto dark = LitMaterial("eye", Color(0.2f, 0.14f, 0.2f, 1));
    auto shine = engine::Material::Create(engine::ShaderKind::Unlit, "eyeShine");
    shine->SetColor("_Color", engine::Color::white());
    auto mouth = LitMaterial("mouth", Color(0.62f, 0.22f, 0.3f, 1));
    auto lips = LitMaterial("lips", Color(0.86f, 0.4f, 0.48f, 1));
    auto tongue = LitMaterial("tongue", Color(0.98f, 0.6f, 0.64f, 1));
    auto blush = LitMaterial("blush", Color(1.0f, 0.62f, 0.66f, 1));
    auto brow = LitMaterial("brow", Color(look.hair.r * 0.7f, look.hair.g * 0.65f, look.hair.b * 0.65f, 1));
    auto skinShade = LitMaterial("nose", Color(look.skin.r * 0.94f, look.skin.g * 0.86f, look.skin.b * 0.84f, 1));

    for (auto [side, sx] : {std::pair{"L", -1.0f}, std::pair{"R", 1.0f}})
    {
        const std::string s = side;
        // Open eyes: tall dark ovals with a spark of light; the joy eyes are closed arcs.
        GameObject* eye = FacePart("eye" + s, head, MeshBuilder::Sphere(0.5f, 24, 12), dark, sx * 0.055f, 0.02f,
                                   -0.004f, Vector3(0.03f, 0.042f, 0.018f));
        kit::Solid("shine", eye->transform, MeshBuilder::Sphere(0.5f, 12, 8), shine, Vector3(0.18f, 0.22f, 0.42f),
                   {0, 0, 0}, Vector3(0.28f, 0.22f, 0.2f));
        GameObject* joy =
            FacePart("eyeJoy" + s, head, ArcTube(0.018f, 0.0055f, 20, 160), dark, sx * 0.055f, 0.012f, 0.0f);
        joy->SetActive(false);
        GameObject* browObject =
            FacePart("brow" + s, head, MeshBuilder::Capsule(0.0065f, 0.05f, 12, 4), brow, sx * 0.058f, BROW_Y, 0.001f);
        // The capsule lies across: its own turn comes from the pose (angry brows slant in).
        browObject->transform->localScale = Vector3(1, 1, 0.7f);
        FacePart("cheek" + s, head, MeshBuilder::Sphere(0.5f, 20, 10), blush, sx * 0.092f, -0.035f, -0.006f,
                 Vector3(0.05f, 0.026f, 0.012f));
        FacePart("ear" + s, head, MeshBuilder::Sphere(0.5f, 20, 10), skinShade, sx * 0.146f, -0.005f, -0.02f,
                 Vector3(0.03f, 0.055f, 0.04f));
    }
    FacePart("nose", head, MeshBuilder::Sphere(0.5f, 16, 8), skinShade, 0, -0.02f, -0.003f,
             Vector3(0.026f, 0.02f, 0.02f));
    // Mouths: one shown at a time by the pose.
    FacePart("mouthSmile", head, ArcTube(0.03f, 0.0065f, 215, 325), lips, 0, -0.055f, -0.003f);
    FacePart("mouthGrin", head, ArcTube(0.04f, 0.0085f, 200, 340), lips, 0, -0.045f, -0.003f);
    FacePart("mouthFrown", head, ArcTube(0.036f, 0.0075f, 30, 150), lips, 0, -0.092f, -0.003f);
    GameObject* open =
        FacePart("mouthOpen", head, HalfEllipsoid(Vector3(0.075f, 0.06f, 0.03f)), mouth, 0, -0.06f, -0.008f);
    kit::Solid("tongue", open->transform, MeshBuilder::Sphere(0.5f, 16, 8), tongue, Vector3(0, -0.017f, 0.006f),
               {0, 0, 0}, Vector3(0.04f, 0.018f, 0.02f));
    FacePart("mouthO", head, ArcTube(0.012f, 0.0055f, 0, 360), lips, 0, -0.065f, -0.002f);
}

void BuildHair(Transform* head, const Look& look)
{
    auto hair = LitMaterial("hair", look.hair);
    const float r = HEAD_RADIUS * 1.08f;
    // The fringe line: scalloped bangs above the brows; the face window below it stays open.
    auto face = [r](Vector3 c)
    {
        const float bangs = 0.46f * r + 0.045f * r * std::cos(c.x / r * 14.0f);
        return c.z > 0.1f * r && c.y < bangs && std::abs(c.x) < 0.8f * r;
    };
    std::function<bool(Vector3)> keep;
    switch (look.style)
    {
    case Hair::Bob:
        keep = [=](Vector3 c) { return !face(c) && c.y > -0.55f * r + 0.25f * std::max(0.0f, c.z); };
        break;
    case Hair::Bun:
    case Hair::Pigtails:
        keep = [=](Vector3 c) { return !face(c) && c.y > -0.2f * r - 0.4f * std::max(0.0f, -c.z); };
        break;
    case Hair::Curls:
        keep = [=](Vector3 c) { return !face(c) && c.y > -0.25f * r; };
        break;
    }
    // Every customer of a style wears the same cap: carved once.
    static engine::MeshMemo caps;
    kit::Solid("hair", head,
               caps.Get(engine::MeshMemo::Key(r, static_cast<int>(look.style)), [&] { return SphereCap(r, keep); }),
               hair, HEAD_CENTRE + Vector3(0, 0.006f, -0.006f));
    switch (look.style)
    {
    case Hair::Bob:
        // The bob's rounded ends at the jaw.
        for (float sx : {-1.0f, 1.0f})
            kit::Solid("lock", head, MeshBuilder::Sphere(0.5f, 24, 12), hair,
                       HEAD_CENTRE + Vector3(sx * 0.128f, -0.075f, -0.01f), {0, 0, sx * 10},
                       Vector3(0.07f, 0.09f, 0.14f));
        break;
    case Hair::Bun:
        kit::Solid("bun", head, MeshBuilder::Sphere(0.075f, 32, 16), hair, HEAD_CENTRE + Vector3(0, 0.1f, -0.11f));
        kit::Solid("scrunchie", head, MeshBuilder::Capsule(0.012f, 0.09f, 16, 4), LitMaterial("scrunchie", look.trim),
                   HEAD_CENTRE + Vector3(0, 0.07f, -0.09f), {-50, 0, 90});
        break;
    case Hair::Curls:
        for (int i = 0; i < 16; i++)
        {
            const float a = PI * (0.05f + 0.9f * static_cast<float>(i) / 15.0f); // over the top, ear to ear
            const Vector3 p(std::cos(a) * r * 0.95f, std::sin(a) * r * 0.8f,
                            -0.03f - 0.02f * static_cast<float>(i % 3));
            kit::Solid("curl", head, MeshBuilder::Sphere(0.048f + 0.008f * static_cast<float>(i % 2), 20, 10), hair,
                       HEAD_CENTRE + p);
        }
        break;
    case Hair::Pigtails:
        for (float sx : {-1.0f, 1.0f})
        {
            kit::Solid("pigtail", head, MeshBuilder::Superellipsoid(Vector3(0.1f, 0.15f, 0.1f), 1.0f, 1.0f, 24, 16),
                       hair, HEAD_CENTRE + Vector3(sx * 0.2f, -0.02f, -0.04f), {0, 0, sx * 25});
            kit::Solid("tie", head, MeshBuilder::Sphere(0.02f, 16, 8), LitMaterial("tie", look.trim),
                       HEAD_CENTRE + Vector3(sx * 0.16f, 0.04f, -0.03f));
        }
        break;
    }
}

void BuildChair(Transform* root)
{
    auto cushion = LitMaterial("chairCushion", Color(0.98f, 0.86f, 0.9f, 1));
    auto frame = LitMaterial("chairFrame", Color(0.88f, 0.88f, 0.94f, 1));
    kit::Solid("seat", root, MeshBuilder::RoundedBox(Vector3(0.52f, 0.09f, 0.48f), 0.04f), cushion,
               Vector3(0, 0.405f, -0.06f));
    kit::Solid("chairBack", root, MeshBuilder::Superellipsoid(Vector3(0.54f, 0.66f, 0.09f), 0.35f, 0.35f), cushion,
               Vector3(0, 0.8f, -0.31f), Vector3(-8, 0, 0));
    kit::Solid("post", root, MeshBuilder::Cylinder(0.03f, 0.36f, 24), frame, Vector3(0, 0.19f, -0.06f));
    kit::Solid(
        "foot", root,
        MeshBuilder::Lathe(kit::Rounded({{0, 0}, {0.24f, 0}, {0.24f, 0.02f}, {0.04f, 0.04f}, {0, 0.04f}}, 0.01f), 40),
        frame, Vector3(0, 0, -0.06f));
}

// An arm hanging from its shoulder: upper arm in the top colour, elbow joint, forearm and hand in skin.
void BuildArm(Transform* spine, const std::string& name, float side, std::shared_ptr<engine::Material> sleeve,
              std::shared_ptr<engine::Material> trim, std::shared_ptr<engine::Material> skin)
{
    GameObject* arm = kit::Empty(name, spine, Vector3(side * SHOULDER_X, SHOULDER_Y, 0));
    kit::Solid("sleeve", arm->transform, MeshBuilder::Capsule(0.052f, 0.3f, 24, 8), sleeve, Vector3(0, -0.12f, 0));
    kit::Solid("cuff", arm->transform, MeshBuilder::Cylinder(0.054f, 0.03f, 24), trim, Vector3(0, -0.215f, 0));
    GameObject* elbow = kit::Empty("elbow", arm->transform, Vector3(0, -UPPER_ARM, 0));
    kit::Solid("forearm", elbow->transform, MeshBuilder::Capsule(0.04f, 0.26f, 24, 8), skin, Vector3(0, -0.1f, 0));
    kit::Solid("palm", elbow->transform, MeshBuilder::Superellipsoid(Vector3(0.075f, 0.1f, 0.045f), 0.7f, 0.7f), skin,
               Vector3(0, -0.25f, 0));
    kit::Solid("thumb", elbow->transform, MeshBuilder::Capsule(0.017f, 0.06f, 12, 4), skin,
               Vector3(-side * 0.035f, -0.23f, 0.02f), Vector3(0, 0, side * 25));
}

void BuildBody(Transform* root, const Look& look)
{
    auto skin = LitMaterial("skin", look.skin);
    auto top = LitMaterial("top", look.top);
    auto bottom = LitMaterial("bottom", look.bottom);
    auto trim = LitMaterial("trim", look.trim);
    auto shoes = LitMaterial("shoes", Color(look.top.r * 0.8f, look.top.g * 0.75f, look.top.b * 0.8f, 1));

    Transform* body = kit::Empty("body", root, BODY_PIVOT)->transform;
    // Seated: hips on the seat, thighs forward, shins down to the floor.
    kit::Solid("hips", body, MeshBuilder::Superellipsoid(Vector3(0.38f, 0.17f, 0.32f), 0.6f, 0.7f), bottom,
               Vector3(0, 0.05f, 0.02f));
    for (float sx : {-1.0f, 1.0f})
    {
        kit::Solid("thigh", body, MeshBuilder::Capsule(0.072f, 0.42f, 24, 8), bottom, Vector3(sx * 0.09f, 0.05f, 0.18f),
                   Vector3(90, 0, 0));
        kit::Solid("shin", body, MeshBuilder::Capsule(0.056f, 0.44f, 24, 8), skin, Vector3(sx * 0.09f, -0.19f, 0.36f));
        kit::Solid("shoe", body, MeshBuilder::Superellipsoid(Vector3(0.1f, 0.07f, 0.17f), 0.6f, 0.6f), shoes,
                   Vector3(sx * 0.09f, -0.41f, 0.4f));
    }

    Transform* spine = kit::Empty("spine", body, SPINE_PIVOT)->transform;
    kit::Solid("torso", spine, MeshBuilder::Superellipsoid(Vector3(0.36f, 0.48f, 0.24f), 0.65f, 0.55f), top,
               Vector3(0, 0.22f, 0));
    kit::Solid(
        "collar", spine,
        MeshBuilder::Lathe(kit::Rounded({{0.052f, 0}, {0.1f, 0.0f}, {0.085f, 0.035f}, {0.05f, 0.03f}}, 0.008f), 32),
        trim, Vector3(0, 0.44f, 0.0f), Vector3(-6, 0, 0));
    kit::Solid("neck", spine, MeshBuilder::Cylinder(0.046f, 0.1f, 24), skin, Vector3(0, 0.47f, 0));

    Transform* head = kit::Empty("head", spine, HEAD_PIVOT)->transform;
    kit::Solid("skull", head, MeshBuilder::Sphere(HEAD_RADIUS, 48, 24), skin, HEAD_CENTRE);
    BuildFace(head, look);
    BuildHair(head, look);

    BuildArm(spine, "armL", -1, top, trim, skin);
    BuildArm(spine, "armR", 1, top, trim, skin);
}

// --- Poses ----------------------------------------------------------------------------------------------

enum class Face
{
    Calm,
    Happy,
    Joy,
    Angry,
    Surprised
};

struct ArmPose
{
    float pitch = -35; // shoulder: negative swings forward
    float roll = 12;   // toward the middle
    float elbow = -60; // negative bends the forearm forward
};

struct Pose
{
    float bounce = 0; // body up, metres
    float sway = 0;   // body roll, degrees
    float lean = 0;   // spine pitch, degrees (forward > 0)
    float twist = 0;  // spine yaw
    Vector3 head{0, 0, 0};
    ArmPose left, right;
    Face face = Face::Calm;
    float blink = 0;    // 0 open .. 1 closed
    float browTilt = 0; // angry slant, degrees
    float blush = 1;    // cheek size
};

void SetRotation(Transform* t, Vector3 euler)
{
    if (t) t->SetLocalEulerAngles(euler);
}

void Show(Transform* head, const char* name, bool shown)
{
    if (!head) return;
    if (Transform* t = head->Find(name)) t->gameObject->SetActive(shown);
}

void Apply(GameObject& customer, const Pose& p)
{
    Transform* body = customer.transform->Find("body");
    if (!body) return;
    body->localPosition = BODY_PIVOT + Vector3(0, p.bounce, 0);
    body->SetLocalEulerAngles({0, 0, p.sway});
    Transform* spine = body->Find("spine");
    if (!spine) return;
    spine->SetLocalEulerAngles({p.lean, p.twist, 0});
    Transform* head = spine->Find("head");
    SetRotation(head, p.head);
    for (auto [name, pose, side] : {std::tuple{"armL", p.left, -1.0f}, std::tuple{"armR", p.right, 1.0f}})
    {
        Transform* arm = spine->Find(name);
        if (!arm) continue;
        // The roll brings the hand toward the middle: +z roll swings a hanging arm toward +x.
        arm->SetLocalEulerAngles({pose.pitch, 0, -side * pose.roll});
        SetRotation(arm->Find("elbow"), {pose.elbow, 0, 0});
    }
    if (!head) return;
    const bool joy = p.face == Face::Joy;
    for (const char* side : {"L", "R"})
    {
        const std::string s = side;
        if (Transform* eye = head->Find("eye" + s))
        {
            eye->gameObject->SetActive(!joy);
            const float open = p.face == Face::Surprised ? 1.15f : 1.0f;
            eye->localScale = Vector3(0.03f, 0.042f * open * std::max(0.1f, 1 - p.blink), 0.018f);
        }
        Show(head, ("eyeJoy" + s).c_str(), joy);
        if (Transform* brow = head->Find("brow" + s))
        {
            const FacePoint at = OnFace((s == "L" ? -1.0f : 1.0f) * 0.058f,
                                        BROW_Y + (p.face == Face::Surprised || p.face == Face::Joy ? 0.01f : 0.0f) -
                                            0.008f * (p.browTilt > 0));
            brow->localPosition = at.position;
            // The capsule runs along y; a quarter turn lays it across, the tilt slants the inner end down.
            const float inner = s == "L" ? -p.browTilt : p.browTilt;
            brow->SetLocalEulerAngles(at.euler + Vector3(0, 0, 90 + inner));
        }
        if (Transform* cheek = head->Find("cheek" + s)) cheek->localScale = Vector3(0.05f, 0.026f, 0.012f) * p.blush;
    }
    Show(head, "mouthSmile", p.face == Face::Calm);
    Show(head, "mouthGrin", p.face == Face::Happy);
    Show(head, "mouthOpen", p.face == Face::Joy);
    Show(head, "mouthFrown", p.face == Face::Angry);
    Show(head, "mouthO", p.face == Face::Surprised);
}

float Blink(float t)
{
    const float cycle = std::fmod(t, 3.4f);
    return cycle > 3.22f ? std::sin((cycle - 3.22f) / 0.18f * PI) : 0.0f;
}

Pose IdlePose(float t)
{
    Pose p;
    p.lean = 2 + 1.2f * std::sin(t * 2 * PI / 3.4f);
    p.head = {0, 0, 2.5f * std::sin(t * 2 * PI / 6.8f)};
    p.blink = Blink(t);
    p.browTilt = -7; // inner ends raised a little: a friendly look
    return p;
}

Pose ReachPose(float t)
{
    const float k = engine::Mathf::Clamp01(t / 0.8f);
    const float e = k * k * (3 - 2 * k);
    Pose p = IdlePose(t);
    p.lean = 2 + 10 * e;
    p.right = {engine::Mathf::Lerp(-35, -80, e), engine::Mathf::Lerp(12, 6, e), engine::Mathf::Lerp(-60, -8, e)};
    p.face = Face::Surprised;
    p.head = {-4 * e, 0, 0};
    return p;
}

Pose HappyPose(float t)
{
    Pose p;
    const float beat = t * 2 * PI / 0.6f;
    p.bounce = 0.022f * std::abs(std::sin(beat * 0.5f));
    p.sway = 4 * std::sin(beat * 0.5f);
    p.lean = -2;
    p.head = {-3, 0, 7 * std::sin(beat * 0.5f)};
    // A little clap in front of her.
    const float clap = 0.5f + 0.5f * std::sin(beat);
    p.left = {-55, 20 + 12 * clap, -50};
    p.right = {-55, 20 + 12 * clap, -50};
    p.face = Face::Happy;
    p.browTilt = -10;
    p.blush = 1.25f;
    return p;
}

Pose CheerPose(float t)
{
    Pose p;
    const float beat = t * 2 * PI / 0.5f;
    p.bounce = 0.05f * std::abs(std::sin(beat * 0.5f));
    p.lean = -6;
    p.head = {-10, 0, 5 * std::sin(beat * 0.5f)};
    const float wave = 8 * std::sin(beat);
    p.left = {-165 + wave, -18, -22};
    p.right = {-165 - wave, -18, -22};
    p.face = Face::Joy;
    p.browTilt = -12;
    p.blush = 1.45f;
    return p;
}

Pose AngryPose(float t)
{
    Pose p;
    const float beat = t * 2 * PI / 0.4f;
    p.lean = -4;
    p.twist = 4 * std::sin(beat);
    p.head = {6, 14 * std::sin(beat), 0};
    // Fists planted on the table, shoulders up: "hmph".
    p.left = {-42, 4, -48};
    p.right = {-42, 4, -48};
    p.bounce = 0.012f;
    p.face = Face::Angry;
    p.browTilt = 24;
    p.blush = 1.3f;
    return p;
}

// --- Animator -------------------------------------------------------------------------------------------

engine::AnimationClip Clip(const std::string& name, float length, bool loop, Pose (*pose)(float))
{
    engine::AnimationClip clip;
    clip.name = name;
    clip.length = length;
    clip.loop = loop;
    clip.sample = [pose](engine::GameObject& g, float t) { Apply(g, pose(t)); };
    return clip;
}

void AddAnimator(GameObject* customer)
{
    auto* animator = customer->AddComponent<engine::Animator>();
    animator->AddBool("Idle", true);
    animator->AddState("Idle", Clip("Idle", 6.8f, true, IdlePose));
    animator->AddState("female_Reach out", Clip("Reach out", 1.6f, false, ReachPose));
    animator->AddState("female_idle_on_chair@happy", Clip("happy", 1.2f, true, HappyPose));
    animator->AddState("female_idle_on_chair@vreyhappy", Clip("vreyhappy", 1.0f, true, CheerPose));
    animator->AddState("female_idle_on_chair@angry", Clip("angry", 0.8f, true, AngryPose));
    animator->SetDefaultState("Idle");
    // Live reactions settle back to idle after a few beats; with "Idle" false (the level's end) the final
    // reaction keeps playing.
    animator->AddTransition("female_Reach out", "Idle").WhenBool("Idle", true).SetExitTime(1.5f);
    animator->AddTransition("female_idle_on_chair@happy", "Idle").WhenBool("Idle", true).SetExitTime(2);
    animator->AddTransition("female_idle_on_chair@vreyhappy", "Idle").WhenBool("Idle", true).SetExitTime(3);
    animator->AddTransition("female_idle_on_chair@angry", "Idle").WhenBool("Idle", true).SetExitTime(2);
}

} // namespace

GameObject* BuildCustomer(const std::string& name, Transform* parent, int variant)
{
    const Look& look =
        LOOKS[static_cast<size_t>(((variant % CUSTOMER_VARIANTS) + CUSTOMER_VARIANTS) % CUSTOMER_VARIANTS)];
    GameObject* customer = kit::Empty(name, parent);
    BuildChair(customer->transform);
    BuildBody(customer->transform, look);
    AddContactShadow(customer->transform, 0.8f, 0.8f, Vector3(0, 0, 0.05f));
    AddAnimator(customer);
    Apply(*customer, IdlePose(0));
    return customer;
}

} // namespace salon::art
