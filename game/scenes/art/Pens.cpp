// The pen models: a brush with a cap-like handle per shop pen. The tip (bristles, dot, sponge) carries the
// shared tip material that shows the colour the pen holds.
#include "engine/GameObject.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "game/scenes/art/Art.h"
#include "game/scenes/art/ArtKit.h"
#include "game/scenes/art/PenLooks.h"

#include <cmath>

namespace salon::art
{

using engine::MeshBuilder;
using engine::Vector2;

namespace
{

constexpr Vector3 LEAN{-35, 0, -15}; // the handle leans toward the player and to the right
constexpr float PRESS = 0.035f;      // how far the brush sinks while drawing: down to the sheet
constexpr float SIZE = 1.4f;         // the model is drawn in real sizes; the table is larger than life

// A pen is a few dozen pixels across on screen: 20 sides and three steps to a rounded corner keep its outline
// smooth there, and a software rasteriser pays for every triangle, however small.
std::shared_ptr<engine::Mesh> Revolve(std::initializer_list<Vector2> corners, float radius, int segments = 20)
{
    return MeshBuilder::Lathe(kit::Rounded(corners, radius, 3), segments);
}

// The part that takes the colour; returns the height where the ferrule starts.
float AddTip(Transform* body, PenLook::Tip tip)
{
    std::shared_ptr<engine::Mesh> mesh;
    Vector3 scale{1, 1, 1};
    float top = 0.034f;
    switch (tip)
    {
    case PenLook::Tip::Brush:
        mesh = Revolve({{0, 0}, {0.0035f, 0.003f}, {0.0068f, 0.02f}, {0.0058f, 0.036f}, {0, 0.037f}}, 0.002f);
        break;
    case PenLook::Tip::Fine:
        mesh = Revolve({{0, 0}, {0.0016f, 0.004f}, {0.0045f, 0.03f}, {0.004f, 0.04f}, {0, 0.041f}}, 0.0015f);
        top = 0.038f;
        break;
    case PenLook::Tip::Flat:
        mesh = Revolve({{0, 0}, {0.0065f, 0.002f}, {0.0075f, 0.022f}, {0.006f, 0.036f}, {0, 0.037f}}, 0.002f);
        scale = {1.7f, 1, 0.45f};
        break;
    case PenLook::Tip::Dot:
        mesh = MeshBuilder::Sphere(0.0075f, 24, 12);
        kit::Solid("tip", body, mesh, PenTipMaterial(), Vector3(0, 0.0075f, 0));
        kit::Solid("stem", body, MeshBuilder::Cylinder(0.0022f, 0.03f, 16),
                   LitMaterial("penStem", {0.9f, 0.9f, 0.94f, 1}), Vector3(0, 0.027f, 0));
        return 0.04f;
    case PenLook::Tip::Sponge:
        mesh = MeshBuilder::Superellipsoid(Vector3(0.024f, 0.026f, 0.016f), 0.35f, 0.45f, 24, 16);
        kit::Solid("tip", body, mesh, PenTipMaterial(), Vector3(0, 0.013f, 0));
        return 0.024f;
    case PenLook::Tip::Cone:
        mesh = Revolve({{0, 0}, {0.0018f, 0.002f}, {0.007f, 0.026f}, {0, 0.026f}}, 0.0015f);
        top = 0.024f;
        break;
    }
    kit::Solid("tip", body, mesh, PenTipMaterial(), Vector3(0, 0, 0), Vector3(0, 0, 0), scale);
    return top;
}

void AddHandle(Transform* body, const PenLook& look, float base)
{
    auto handle = LitMaterial(std::string(look.name) + "Handle", look.handle);
    auto trim = LitMaterial(std::string(look.name) + "Trim", look.trim);
    // The ferrule that holds the tip, in the trim colour.
    kit::Solid("ferrule", body, Revolve({{0, 0}, {0.0068f, 0}, {0.0078f, 0.014f}, {0, 0.014f}}, 0.0015f, 16), trim,
               Vector3(0, base - 0.002f, 0));
    const float y = base + 0.012f;
    switch (look.top)
    {
    case PenLook::Top::Cap:
        // A polish-bottle cap: a ring, then a tall rounded cylinder.
        kit::Solid("handle", body,
                   Revolve({{0, 0}, {0.0145f, 0}, {0.0145f, 0.006f}, {0.0125f, 0.008f}, {0.0128f, 0.092f}, {0, 0.096f}},
                           0.004f),
                   handle, Vector3(0, y, 0));
        kit::Solid("band", body, Revolve({{0, 0}, {0.0133f, 0}, {0.0133f, 0.006f}, {0, 0.006f}}, 0.0015f), trim,
                   Vector3(0, y + 0.07f, 0));
        break;
    case PenLook::Top::Slim:
        kit::Solid("handle", body,
                   Revolve({{0, 0}, {0.0085f, 0}, {0.0062f, 0.07f}, {0.0075f, 0.11f}, {0, 0.114f}}, 0.003f), handle,
                   Vector3(0, y, 0));
        break;
    case PenLook::Top::Ball:
        kit::Solid("handle", body, Revolve({{0, 0}, {0.0075f, 0}, {0.0068f, 0.1f}, {0, 0.1f}}, 0.002f), handle,
                   Vector3(0, y, 0));
        kit::Solid("ball", body, MeshBuilder::Sphere(0.0105f, 24, 12), trim, Vector3(0, y + 0.104f, 0));
        break;
    case PenLook::Top::Chunky:
        kit::Solid("handle", body,
                   Revolve({{0, 0}, {0.0125f, 0}, {0.016f, 0.03f}, {0.0155f, 0.075f}, {0, 0.078f}}, 0.006f), handle,
                   Vector3(0, y, 0));
        kit::Solid("grip", body, Revolve({{0, 0}, {0.0165f, 0}, {0.0165f, 0.012f}, {0, 0.012f}}, 0.004f), trim,
                   Vector3(0, y + 0.02f, 0));
        break;
    case PenLook::Top::Feather:
        kit::Solid("handle", body, Revolve({{0, 0}, {0.0075f, 0}, {0.0055f, 0.08f}, {0, 0.082f}}, 0.002f), handle,
                   Vector3(0, y, 0));
        // The plume: a soft leaf leaning off the top, and a lighter vane inside it.
        kit::Solid("plume", body, MeshBuilder::Superellipsoid(Vector3(0.038f, 0.1f, 0.007f), 1.2f, 1.0f, 32, 16), trim,
                   Vector3(0.006f, y + 0.115f, 0), Vector3(0, 0, -12));
        kit::Solid("vane", body, MeshBuilder::Superellipsoid(Vector3(0.004f, 0.1f, 0.009f), 1.0f, 1.0f, 12, 12), handle,
                   Vector3(0.002f, y + 0.11f, 0), Vector3(0, 0, -10));
        break;
    case PenLook::Top::Crystal:
    {
        auto crystal = GlassMaterial("crystal");
        crystal->SetColor("_Color", Color(look.handle.r, look.handle.g, look.handle.b, 0.55f));
        kit::Solid("handle", body,
                   MeshBuilder::Lathe({{0, 0}, {0.009f, 0.0f}, {0.013f, 0.07f}, {0.0165f, 0.086f}, {0, 0.108f}}, 8),
                   crystal, Vector3(0, y, 0));
        kit::Solid("core", body, Revolve({{0, 0}, {0.004f, 0}, {0.004f, 0.07f}, {0, 0.07f}}, 0.001f, 16), trim,
                   Vector3(0, y, 0));
        break;
    }
    }
}

void PosePen(engine::GameObject& pen, float press, float wiggle)
{
    engine::Transform* body = pen.transform->Find("body");
    if (!body) return;
    body->localPosition = Vector3(0, -press, 0);
    body->SetLocalEulerAngles(LEAN + Vector3(3.0f * std::sin(wiggle * 1.3f), 0, 5.0f * std::sin(wiggle)));
}

void AddPenAnimator(GameObject& pen)
{
    auto* animator = pen.AddComponent<engine::Animator>();
    animator->AddBool("Draw", false);
    engine::AnimationClip idle;
    idle.name = "Idle";
    idle.length = 2.0f;
    idle.loop = true;
    idle.sample = [](engine::GameObject& g, float) { PosePen(g, 0, 0); };
    engine::AnimationClip draw;
    draw.name = "Draw";
    draw.length = 0.5f;
    draw.loop = true;
    // Pressed to the sheet, the brush sways side to side as a stroke would.
    draw.sample = [](engine::GameObject& g, float t) { PosePen(g, PRESS, t * 2 * engine::Mathf::PI / 0.5f); };
    animator->AddState("Idle", idle);
    animator->AddState("Draw", draw);
    animator->SetDefaultState("Idle");
    animator->AddTransition("Idle", "Draw").WhenBool("Draw", true);
    animator->AddTransition("Draw", "Idle").WhenBool("Draw", false);
}

} // namespace

const std::vector<std::string>& PenModelNames()
{
    static const std::vector<std::string> names = []
    {
        std::vector<std::string> out;
        for (const PenLook& look : PEN_LOOKS)
            out.emplace_back(look.name);
        return out;
    }();
    return names;
}

void PopulatePen(GameObject& root, const std::string& modelName)
{
    const PenLook& look = PenLookOf(modelName);
    GameObject* body = kit::Empty("body", root.transform, {0, 0, 0}, LEAN, Vector3(SIZE));
    const float base = AddTip(body->transform, look.tip);
    AddHandle(body->transform, look, base);
    AddPenAnimator(root);
}

GameObject* BuildPen(const std::string& modelName, Transform* parent)
{
    GameObject* pen = kit::Empty(modelName, parent);
    PopulatePen(*pen, modelName);
    return pen;
}

} // namespace salon::art
