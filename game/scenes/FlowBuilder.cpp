// The level flow's part of "PlayScene": the level controller (created first), the stage manager, the
// camera rig, lights and sky, the three stage models with their fixed objects, and the debug panel.
//
//   --- Helpers ---          meshes, materials and solid objects
//   --- Stage models ---     StagePaper (paint and judge table), StagePage (Game2 desk), StageCustomer (Game3)
//   --- Customers ---        the placeholder customers until the art lands
//   --- Debug panel ---      the GM panel on its own canvas
//   --- BuildFlow ---        creation order and the late wiring
//
// Every number comes from game/scenes/Layout.h.
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/anim/Animator.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "game/core/G.h"
#include "game/flow/CameraManager.h"
#include "game/flow/FlyCoin.h"
#include "game/flow/GM.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameSceneManager.h"
#include "game/scenes/Builders.h"
#include "game/scenes/Layout.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace salon::scenes
{

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::Mesh;
using engine::MeshBuilder;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

namespace
{

// --- Helpers ---------------------------------------------------------------------------------------------

namespace palette
{
// Albedos: the renderer's key, fill and hemisphere ambient lift a face toward the light by about 1.25, so
// these sit a fifth below the colours seen.
constexpr Color WOOD{0.76f, 0.6f, 0.47f, 1};       // warm light table top
constexpr Color WOOD_DARK{0.62f, 0.47f, 0.36f, 1}; // legs
constexpr Color MARBLE{0.74f, 0.66f, 0.74f, 1};    // the page desk, lilac so the white page reads
constexpr Color FLOOR{0.78f, 0.62f, 0.66f, 1};
constexpr Color SKIN{0.86f, 0.67f, 0.57f, 1};
constexpr Color SKIN_SHADE{0.8f, 0.6f, 0.5f, 1};
constexpr Color NAIL_BARE{0.84f, 0.76f, 0.76f, 1}; // an unpainted nail plate
constexpr Color EYE{0.18f, 0.13f, 0.16f, 1};
constexpr Color MOUTH{0.8f, 0.36f, 0.42f, 1};
constexpr Color CHAIR{0.64f, 0.48f, 0.7f, 1};
constexpr Color SWATCH_FRAME{0.8f, 0.8f, 0.8f, 1};
} // namespace palette

std::shared_ptr<Material> Lit(const std::string& name, Color color)
{
    auto material = Material::Create(engine::ShaderKind::Lit, name);
    material->SetColor("_Color", color);
    material->SetColor("_BaseColor", color);
    return material;
}

GameObject* Solid(const std::string& name, Transform* parent, std::shared_ptr<Mesh> mesh,
                  std::shared_ptr<Material> material, Vector3 localPosition, Vector3 localEuler = {0, 0, 0},
                  Vector3 localScale = {1, 1, 1})
{
    GameObject* object = GameObject::Create(name, parent);
    object->transform->localPosition = localPosition;
    object->transform->SetLocalEulerAngles(localEuler);
    object->transform->localScale = localScale;
    object->AddComponent<engine::MeshFilter>()->mesh = std::move(mesh);
    object->AddComponent<engine::MeshRenderer>()->materials = {std::move(material)};
    return object;
}

GameObject* Empty(const std::string& name, Transform* parent, Vector3 localPosition = {0, 0, 0},
                  Vector3 localEuler = {0, 0, 0})
{
    GameObject* object = GameObject::Create(name, parent);
    object->transform->localPosition = localPosition;
    object->transform->SetLocalEulerAngles(localEuler);
    return object;
}

// A rounded slab whose top face lies at the top of the given box.
GameObject* Slab(const std::string& name, Transform* parent, Vector3 min, Vector3 max, std::shared_ptr<Material> m)
{
    Vector3 size = max - min;
    return Solid(name, parent, MeshBuilder::RoundedBox(size, std::min(0.02f, size.y * 0.45f)), std::move(m),
                 (min + max) * 0.5f);
}

// A sphere seen from inside, with v running from just below the horizon (0) to the zenith (1), so the
// gradient spends its colours on the sky the overview and the pouring view see.
std::shared_ptr<Mesh> SkyDome(float radius)
{
    std::shared_ptr<Mesh> mesh = MeshBuilder::Sphere(radius, 48, 24);
    std::vector<Vector2> uv;
    uv.reserve(mesh->vertices().size());
    for (const Vector3& v : mesh->vertices())
        uv.emplace_back(0.5f, engine::Mathf::Clamp01((v.y / radius + 0.15f) / 0.9f));
    mesh->SetUV(std::move(uv));
    for (int s = 0; s < mesh->subMeshCount(); s++)
    {
        std::vector<uint32_t> triangles = mesh->triangles(s);
        for (size_t i = 0; i + 2 < triangles.size(); i += 3)
            std::swap(triangles[i + 1], triangles[i + 2]); // faces turned inward
        mesh->SetTriangles(std::move(triangles), s);
    }
    mesh->name = "SkyDome";
    return mesh;
}

// The nail plate meshes of the configuration ("Model/" + mashName) are authored 1 wide (x), 1.3 long (z)
// and thin (y), top face up, tip toward -z; a nail object scales them to its finger.
constexpr Vector3 NAIL_PLATE_SCALE{0.1f, 0.1f, 0.1f};
std::shared_ptr<Mesh> PlaceholderNailMesh()
{
    return MeshBuilder::Superellipsoid(Vector3(1.0f, 0.16f, 1.3f), 0.5f, 0.3f, 32, 16);
}

// A finger lying along local -z from its pivot with the nail on top of its tip: the Game3 hands.
// `nailLocal` is the nail's top centre; the finger runs from the pivot to just past the nail.
struct Finger
{
    GameObject* root = nullptr;
    GameObject* skin = nullptr;
    GameObject* nail = nullptr;
};

Finger BuildHand(const std::string& name, Transform* parent, Vector3 position, float width, Vector3 nailLocal,
                 bool paintable)
{
    Finger f;
    f.root = Empty(name, parent, position);
    const float length = -nailLocal.z + width * 0.6f;
    const float thickness = width * 0.62f;
    const float nailThickness = 0.016f;
    const float centreY = nailLocal.y - nailThickness - thickness * 0.5f + 0.01f;
    f.skin =
        Solid("hand", f.root->transform, MeshBuilder::Superellipsoid(Vector3(width, thickness, length), 0.6f, 0.6f),
              Lit(name + "Skin", palette::SKIN), Vector3(0, centreY, -length * 0.5f));
    // The knuckles and the rest of the hand beyond the finger, off the top of the painting view.
    Solid("palm", f.root->transform,
          MeshBuilder::Superellipsoid(Vector3(width * 3.2f, thickness * 1.3f, width * 3.4f), 0.5f, 0.5f),
          Lit(name + "Palm", palette::SKIN_SHADE), Vector3(width * 0.9f, centreY, -length * 0.5f + width * 0.6f));
    f.nail = Solid("nail", f.root->transform, PlaceholderNailMesh(), Lit(name + "Nail", palette::NAIL_BARE),
                   Vector3(nailLocal.x, nailLocal.y - nailThickness * 0.5f, nailLocal.z), Vector3(0, 0, 0),
                   Vector3(width * 0.7f, 0.1f, width * 0.7f));
    if (paintable)
    {
        f.skin->tag = G::Tag::HAND;
        f.skin->layer = G::Layer::PAPER;
        f.skin->AddComponent<engine::MeshCollider>();
        f.nail->tag = G::Tag::NAIL;
        f.nail->layer = G::Layer::PAPER;
        f.nail->AddComponent<engine::MeshCollider>();
    }
    return f;
}

// --- Stage models --------------------------------------------------------------------------------------

// Zone A: the paint and judge table with the rigs the painting builder hangs the paper under, and the
// reference finger that shows the target design at the top of the painting view.
GameObject* BuildStagePaper()
{
    GameObject* stage = Empty("StagePaper", nullptr);
    Slab("table", stage->transform, layout::TABLE_MIN, layout::TABLE_MAX, Lit("Table", palette::WOOD));
    Empty("PaperRig", stage->transform, layout::PAPER_RIG_POS);
    GameObject* fingerRig = Empty("FingerRig", stage->transform, layout::FINGER_RIG_POS);

    GameObject* finger = Empty("finger", fingerRig->transform, layout::FINGER_LOCAL_POS);
    const float w = layout::FINGER_WIDTH;
    Solid("fingerSkin", finger->transform,
          MeshBuilder::Superellipsoid(Vector3(w, w * 0.6f, layout::FINGER_LENGTH), 0.6f, 0.6f),
          Lit("FingerSkin", palette::SKIN), Vector3(0, 0.0f, layout::FINGER_LENGTH * 0.5f - w * 0.35f));
    // The target design: the pots' builder gives this nail the design material and the design's mesh.
    Solid("fingerNail", finger->transform, PlaceholderNailMesh(), Lit("FingerNail", palette::NAIL_BARE),
          Vector3(0, w * 0.3f + 0.004f, 0), Vector3(0, 180, 0), Vector3(w * 0.7f, 0.1f, w * 0.7f));
    return stage;
}

// Zone D: the Game2 desk. The painting builder puts the page pair under this object, which stays at the
// origin unrotated (the page turn sets world and local positions alike).
GameObject* BuildStagePage()
{
    GameObject* stage = Empty("StagePage", nullptr);
    Slab("desk", stage->transform, layout::DESK_MIN, layout::DESK_MAX, Lit("Desk", palette::MARBLE));
    // Target swatch beside the page; the pots' builder gives "targetSwatch" the design material.
    GameObject* frame =
        Solid("targetSwatchFrame", stage->transform, MeshBuilder::RoundedBox(Vector3(0.13f, 0.01f, 0.13f), 0.02f),
              Lit("SwatchFrame", palette::SWATCH_FRAME), layout::GAME2_SWATCH_POS + Vector3(0, -0.004f, 0));
    (void)frame;
    Solid("targetSwatch", stage->transform, MeshBuilder::Superellipsoid(Vector3(0.1f, 0.008f, 0.1f), 0.8f, 0.3f),
          Lit("Swatch", palette::NAIL_BARE), layout::GAME2_SWATCH_POS);
    return stage;
}

// A small cluster of glowing dots: a reaction effect until the effects land. Inactive; shown by the flow.
GameObject* BuildReaction(const std::string& name, Transform* parent, Color color, int count, float spread)
{
    GameObject* fx = Empty(name, parent, layout::REACTION_FX_POS);
    auto material = Material::Create(engine::ShaderKind::Unlit, name);
    material->SetColor("_Color", color);
    for (int i = 0; i < count; i++)
    {
        float a = engine::Mathf::PI * 2 * static_cast<float>(i) / static_cast<float>(count);
        float r = spread * (0.6f + 0.4f * static_cast<float>(i % 2));
        Solid(name + "Spark" + std::to_string(i), fx->transform, MeshBuilder::Sphere(0.012f + 0.006f * (i % 3), 12, 8),
              material, Vector3(std::cos(a) * r, std::sin(a) * r * 0.5f, std::sin(a) * r * 0.3f));
    }
    fx->SetActive(false);
    return fx;
}

// --- Customers ------------------------------------------------------------------------------------------

// A friendly seated figure in metres, origin on the floor under her, facing +z (turned to the player by
// the layout). Placeholder until the art's customers land: the upper body hangs under "body" (pivot on
// the seat) so that the animator can bounce, cheer and shake it.
constexpr Vector3 BODY_PIVOT{0, 0.45f, -0.05f};
constexpr Vector3 ARM_L_POS{-0.21f, 0.41f, 0.19f}; // relative to the body pivot
constexpr Vector3 ARM_R_POS{0.21f, 0.41f, 0.19f};
constexpr float ARM_REST_PITCH = -60.0f; // hanging forward, toward the table

void PoseCustomer(GameObject& customer, float lean, float lift, float yaw, float armPitch, float armSpread)
{
    Transform* body = customer.transform->Find("body");
    if (!body) return;
    body->localPosition = BODY_PIVOT + Vector3(0, lift, 0);
    body->SetLocalEulerAngles(Vector3(lean, yaw, 0));
    if (Transform* arm = body->Find("armL"))
        arm->SetLocalEulerAngles(Vector3(armPitch, 0, -armSpread)); // roll out to her side
    if (Transform* arm = body->Find("armR")) arm->SetLocalEulerAngles(Vector3(armPitch, 0, armSpread));
}

engine::AnimationClip PoseClip(const std::string& name, float length, bool loop,
                               std::function<void(GameObject&, float)> sample)
{
    engine::AnimationClip clip;
    clip.name = name;
    clip.length = length;
    clip.loop = loop;
    clip.sample = std::move(sample);
    return clip;
}

void AddCustomerAnimator(GameObject* customer)
{
    using engine::Mathf::PI;
    auto* animator = customer->AddComponent<engine::Animator>();
    animator->AddBool("Idle", true);
    animator->AddState("Idle",
                       PoseClip("Idle", 3.0f, true,
                                [](GameObject& g, float t)
                                { PoseCustomer(g, 1.5f * std::sin(t * 2 * PI / 3.0f), 0, 0, ARM_REST_PITCH, 10); }));
    animator->AddState("female_Reach out", PoseClip("Reach out", 1.0f, false,
                                                    [](GameObject& g, float t)
                                                    {
                                                        float k = engine::Mathf::Clamp01(t);
                                                        PoseCustomer(g, 6 * k, 0, 0, ARM_REST_PITCH - 22 * k,
                                                                     10 - 6 * k);
                                                    }));
    animator->AddState(
        "female_idle_on_chair@happy",
        PoseClip("happy", 0.6f, true,
                 [](GameObject& g, float t)
                 { PoseCustomer(g, 3, 0.025f * std::abs(std::sin(t * PI / 0.6f)), 0, ARM_REST_PITCH, 14); }));
    animator->AddState("female_idle_on_chair@vreyhappy",
                       PoseClip("vreyhappy", 0.5f, true,
                                [](GameObject& g, float t)
                                { PoseCustomer(g, -4, 0.05f * std::abs(std::sin(t * PI / 0.5f)), 0, -150, 28); }));
    animator->AddState("female_idle_on_chair@angry",
                       PoseClip("angry", 0.4f, true,
                                [](GameObject& g, float t)
                                { PoseCustomer(g, 8, 0, 9 * std::sin(t * 2 * PI / 0.4f), ARM_REST_PITCH + 20, 4); }));
    animator->SetDefaultState("Idle");
}

GameObject* BuildCustomer(const std::string& name, Transform* parent, Color top, Color hair)
{
    GameObject* c = Empty(name, parent, layout::CUSTOMER_POS, layout::CUSTOMER_ROT);
    c->transform->localScale = Vector3(layout::CUSTOMER_SCALE);
    Transform* t = c->transform;
    auto skin = Lit(name + "Skin", palette::SKIN);
    Solid("chairSeat", t, MeshBuilder::RoundedBox(Vector3(0.55f, 0.07f, 0.5f), 0.03f), Lit("Chair", palette::CHAIR),
          Vector3(0, 0.42f, -0.05f));
    Solid("chairBack", t, MeshBuilder::RoundedBox(Vector3(0.55f, 0.7f, 0.07f), 0.03f), Lit("ChairBack", palette::CHAIR),
          Vector3(0, 0.82f, -0.3f), Vector3(-8, 0, 0));

    Transform* b = Empty("body", t, BODY_PIVOT)->transform;
    const Vector3 o = -BODY_PIVOT; // body-relative offsets from the model's own numbers
    Solid("torso", b, MeshBuilder::Superellipsoid(Vector3(0.38f, 0.52f, 0.24f), 0.7f, 0.7f), Lit(name + "Top", top),
          o + Vector3(0, 0.76f, -0.05f));
    Solid("neck", b, MeshBuilder::Cylinder(0.045f, 0.1f, 24), skin, o + Vector3(0, 1.04f, -0.04f));
    Solid("head", b, MeshBuilder::Sphere(0.12f, 40, 20), skin, o + Vector3(0, 1.17f, -0.03f));
    Solid("hair", b, MeshBuilder::Sphere(0.132f, 40, 20), Lit(name + "Hair", hair), o + Vector3(0, 1.19f, -0.06f));
    Solid("bun", b, MeshBuilder::Sphere(0.06f, 24, 12), Lit(name + "Bun", hair), o + Vector3(0, 1.3f, -0.1f));
    auto eye = Lit("Eye", palette::EYE);
    Solid("eyeL", b, MeshBuilder::Sphere(0.016f, 16, 8), eye, o + Vector3(-0.042f, 1.185f, 0.085f));
    Solid("eyeR", b, MeshBuilder::Sphere(0.016f, 16, 8), eye, o + Vector3(0.042f, 1.185f, 0.085f));
    Solid("mouth", b, MeshBuilder::Superellipsoid(Vector3(0.05f, 0.014f, 0.02f), 1.0f, 1.0f),
          Lit("Mouth", palette::MOUTH), o + Vector3(0, 1.115f, 0.1f));
    auto sleeve = Lit(name + "Sleeve", top);
    // Arms hang from the shoulder: the capsule is offset below its pivot.
    for (auto [armName, position, roll] : {std::tuple{"armL", ARM_L_POS, -10.0f}, std::tuple{"armR", ARM_R_POS, 10.0f}})
    {
        GameObject* arm = Empty(armName, b, position, Vector3(ARM_REST_PITCH, 0, roll));
        Solid("sleeve", arm->transform, MeshBuilder::Capsule(0.038f, 0.42f), sleeve, Vector3(0, -0.18f, 0));
    }
    AddCustomerAnimator(c);
    c->SetActive(false);
    return c;
}

// Zone E: the salon table where the customer sits, her two hands and the table cloth.
struct CustomerStage
{
    GameObject* stage = nullptr;
    std::vector<GameObject*> characters;
    Finger drawHand;   // finger3_draw
    Finger targetHand; // finger3
    GameObject* cloth = nullptr;
    GameObject* angryFx = nullptr;
    GameObject* happyPS = nullptr;
    GameObject* veryHappyPS = nullptr;
};

CustomerStage BuildStageCustomer()
{
    CustomerStage s;
    s.stage = Empty("StageCustomer", nullptr);
    Transform* t = s.stage->transform;
    Slab("salonTable", t, layout::SALON_TABLE_MIN, layout::SALON_TABLE_MAX, Lit("SalonTable", palette::WOOD));
    auto legs = Lit("SalonTableLegs", palette::WOOD_DARK);
    for (float x : {layout::SALON_TABLE_MIN.x + 0.3f, layout::SALON_TABLE_MAX.x - 0.3f})
        for (float z : {layout::SALON_TABLE_MIN.z + 0.3f, layout::SALON_TABLE_MAX.z - 0.3f})
            Solid("tableLeg", t, MeshBuilder::Cylinder(0.12f, -layout::SALON_FLOOR_Y, 24), legs,
                  Vector3(x, layout::SALON_FLOOR_Y * 0.5f, z));
    Solid("floor", t, MeshBuilder::Plane(layout::SKY_RADIUS * 1.6f, layout::SKY_RADIUS * 1.6f),
          Lit("Floor", palette::FLOOR), Vector3(0, layout::SALON_FLOOR_Y, 0));

    s.characters.push_back(BuildCustomer("character1", t, Color(0.45f, 0.64f, 0.8f, 1), Color(0.36f, 0.22f, 0.16f, 1)));
    s.characters.push_back(BuildCustomer("character2", t, Color(0.86f, 0.5f, 0.6f, 1), Color(0.84f, 0.66f, 0.36f, 1)));
    s.characters.push_back(BuildCustomer("character3", t, Color(0.5f, 0.74f, 0.58f, 1), Color(0.2f, 0.16f, 0.22f, 1)));

    // The customer's hand that is painted: authored under the table, inactive; the start click brings it.
    s.drawHand = BuildHand("finger3_draw", t, layout::FINGER3_DRAW_POS, layout::FINGER3_WIDTH,
                           layout::FINGER3_DRAW_NAIL_LOCAL, true);
    s.drawHand.root->SetActive(false);
    // The same hand with the target nail, shown beside it for the score.
    s.targetHand =
        BuildHand("finger3", t, layout::FINGER3_POS, layout::FINGER3_WIDTH, layout::FINGER3_DRAW_NAIL_LOCAL, false);

    // The cloth grows from nothing to 1.5 x 1.5 when the level starts (its UI animation, or at once).
    auto clothMaterial = Material::Create(engine::ShaderKind::Sky, "Rablecloth");
    s.cloth = Solid("rablecloth", t, MeshBuilder::Plane(layout::RABLECLOTH_SIZE, layout::RABLECLOTH_SIZE),
                    clothMaterial, layout::RABLECLOTH_POS);
    s.cloth->SetActive(false);

    s.angryFx = BuildReaction("angryFx", t, Color(0.55f, 0.55f, 0.62f, 1), 6, 0.08f);
    s.happyPS = BuildReaction("happyPS", t, Color(1.0f, 0.86f, 0.35f, 1), 8, 0.1f);
    s.veryHappyPS = BuildReaction("veryHappyPS", t, Color(1.0f, 0.5f, 0.7f, 1), 12, 0.14f);
    return s;
}

// --- Debug panel ----------------------------------------------------------------------------------------

engine::RectTransform* RectOf(GameObject* object)
{
    return engine::ui::GetRectTransform(object);
}

GameObject* Label(const std::string& name, Transform* parent, const std::string& text, int size)
{
    GameObject* object = engine::ui::CreateUIObject(name, parent);
    RectOf(object)->SetAnchorMin({0, 0});
    RectOf(object)->SetAnchorMax({1, 1});
    RectOf(object)->SetSizeDelta({0, 0});
    auto* label = object->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = size;
    label->bold = true;
    label->alignment = engine::TextAnchor::MiddleCenter;
    label->color = Color(0.35f, 0.25f, 0.35f, 1);
    label->raycastTarget = false;
    return object;
}

engine::Button* DebugButton(const std::string& name, Transform* parent, const std::string& text, Vector2 position,
                            Vector2 size)
{
    GameObject* object = engine::ui::CreateUIObject(name, parent);
    RectOf(object)->SetAnchoredPosition(position);
    RectOf(object)->SetSizeDelta(size);
    object->AddComponent<engine::Image>()->color = Color(1, 1, 1, 0.95f);
    auto* button = object->AddComponent<engine::Button>();
    Label("label", object->transform, text, 44);
    return button;
}

// The panel sits on its own canvas above the HUD. Its opener is a small, faint tab at the left edge.
void BuildDebugPanel()
{
    GameObject* root = engine::ui::CreateUIObject("GM");
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->sortingOrder = 50;
    auto* gm = root->AddComponent<GM>();

    engine::Button* opener = DebugButton("showPanelButton", root->transform, "GM", {0, 0}, {84, 84});
    RectOf(opener->gameObject)->SetAnchorMin({0, 0.5f});
    RectOf(opener->gameObject)->SetAnchorMax({0, 0.5f});
    RectOf(opener->gameObject)->SetAnchoredPosition({52, -260});
    opener->GetComponent<engine::Image>()->color = Color(1, 1, 1, 0.3f);
    gm->showPanelButton = opener;

    GameObject* panelObject = engine::ui::CreateUIObject("panel", root->transform);
    RectOf(panelObject)->SetAnchorMin({0, 0});
    RectOf(panelObject)->SetAnchorMax({1, 1});
    RectOf(panelObject)->SetSizeDelta({0, 0});
    panelObject->AddComponent<engine::Image>()->color = Color(0.2f, 0.12f, 0.2f, 0.55f);
    gm->panel = panelObject->AddComponent<engine::Button>();
    gm->panel->transition = engine::Button::Transition::None;

    GameObject* box = engine::ui::CreateUIObject("box", panelObject->transform);
    RectOf(box)->SetSizeDelta({820, 900});
    box->AddComponent<engine::Image>()->color = Color(1.0f, 0.94f, 0.97f, 1);

    GameObject* levelTextObject = engine::ui::CreateUIObject("levelText", box->transform);
    RectOf(levelTextObject)->SetAnchoredPosition({0, 340});
    RectOf(levelTextObject)->SetSizeDelta({700, 110});
    auto* levelText = levelTextObject->AddComponent<engine::Text>();
    levelText->text = "Level:1";
    levelText->fontSize = 72;
    levelText->bold = true;
    levelText->alignment = engine::TextAnchor::MiddleCenter;
    levelText->color = Color(0.85f, 0.33f, 0.6f, 1);
    levelText->raycastTarget = false;
    gm->levelText = levelText;

    const Vector2 small{180, 130}, wide{560, 130};
    gm->lossLevel = DebugButton("lossLevel", box->transform, "-", {-250, 190}, small);
    gm->addlevel = DebugButton("addlevel", box->transform, "+", {-40, 190}, small);
    gm->determineLevel = DebugButton("determineLevel", box->transform, "Go", {220, 190}, {240, 130});
    gm->handButton = DebugButton("handButton", box->transform, "Hand", {0, 30}, wide);
    gm->nailButton = DebugButton("nailButton", box->transform, "Nail", {0, -120}, wide);
    gm->hideTipUI = DebugButton("hideTipUI", box->transform, "Tips", {0, -270}, wide);
    gm->addMoney = DebugButton("addMoney", box->transform, "+1000", {0, -400}, wide);
    panelObject->SetActive(false);
}

// The template of one flying coin, under the HUD's "Canvas" (which exists by the late wiring).
GameObject* BuildFlyCoinTemplate(GameObject* canvas)
{
    GameObject* coin = engine::ui::CreateUIObject("flyCoinPrefab", canvas->transform);
    RectOf(coin)->SetSizeDelta({72, 72});
    auto* image = coin->AddComponent<engine::Image>();
    image->color = Color(1.0f, 0.8f, 0.25f, 1);
    image->raycastTarget = false;
    coin->AddComponent<FlyCoin>();
    coin->SetActive(false);
    return coin;
}

template <class T> T* ComponentNamed(const std::string& name)
{
    GameObject* object = GameObject::FindIncludingInactive(name);
    return object ? object->GetComponent<T>() : nullptr;
}

GameObject* Named(const std::string& name, bool required)
{
    GameObject* object = GameObject::FindIncludingInactive(name);
    if (!object && required) engine::Log::Error("scene", "PlayScene has no object \"{}\"", name);
    return object;
}

} // namespace

// --- BuildFlow -------------------------------------------------------------------------------------------

void BuildFlow(engine::Scene&)
{
    // First object of the scene: its Awake loads the player store before any other component wakes.
    auto* gm = GameObject::Create("GameManager")->AddComponent<GameManager>();
    auto* stage = GameObject::Create("GameSceneManager")->AddComponent<GameSceneManager>();

    // Camera rig, authored at the painting view.
    GameObject* rigRoot = Empty("CameraRoot", nullptr, layout::PAINT_VIEW_POS, layout::PAINT_VIEW_ROT);
    GameObject* cameraObject = Empty("Main Camera", rigRoot->transform);
    cameraObject->tag = "MainCamera";
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->fieldOfView = layout::CAMERA_FOV;
    camera->horizontalFieldOfView = layout::CAMERA_HORIZONTAL_FOV;
    camera->nearClipPlane = layout::CAMERA_NEAR;
    camera->farClipPlane = layout::CAMERA_FAR;
    camera->clearFlags = engine::CameraClearFlags::Skybox;
    camera->backgroundColor = Color(0.96f, 0.78f, 0.86f, 1);
    auto* cameraManager = cameraObject->AddComponent<CameraManager>();

    // Warm key from the upper left (and a little from the viewer's side), cool fill from the lower right.
    auto* key = Empty("KeyLight", nullptr, {-1, 3, -1}, {58.8f, 60.9f, 0})->AddComponent<engine::Light>();
    key->color = Color(0.82f, 0.75f, 0.65f, 1);
    key->intensity = 0.85f;
    auto* fill = Empty("FillLight", nullptr, {2, 1, -1}, {17.8f, -50.2f, 0})->AddComponent<engine::Light>();
    fill->color = Color(0.65f, 0.75f, 1.0f, 1);
    fill->intensity = 0.4f;

    auto skyMaterial = Material::Create(engine::ShaderKind::Sky, "Sky");
    skyMaterial->renderQueue = engine::DefaultRenderQueue(engine::ShaderKind::Sky);
    Solid("Sky", nullptr, SkyDome(layout::SKY_RADIUS), skyMaterial, {0, 0, 0});
    stage->sky = skyMaterial;

    GameObject* stagePaper = BuildStagePaper();
    GameObject* stagePage = BuildStagePage();
    CustomerStage customer = BuildStageCustomer();
    stage->scene = {stagePaper, stagePaper, stagePage, customer.stage, stagePaper};
    stage->finger = GameObject::FindIncludingInactive("finger");
    stage->finger3 = customer.targetHand.root;
    stage->finger3_draw = customer.drawHand.root;
    stage->rablecloth = customer.cloth->GetComponent<engine::MeshRenderer>();
    cameraManager->taget = GameObject::FindIncludingInactive("PaperRig")->transform;

    for (GameObject* c : customer.characters)
        gm->characters.emplace_back(c->transform);
    gm->nailMeshFilters = {customer.drawHand.nail->GetComponent<engine::MeshFilter>(),
                           customer.targetHand.nail->GetComponent<engine::MeshFilter>()};
    gm->angryFx = customer.angryFx;
    gm->happyPS = customer.happyPS;
    gm->veryHappyPS = customer.veryHappyPS;

    BuildDebugPanel();

    // References into the other builders' objects.
    Later(
        []
        {
            GameManager* gm = GameManager::Instance();
            GameSceneManager* stage = GameSceneManager::Instance();
            if (!gm || !stage) return;
            stage->contrastPaper = Named("contrastPaper", true);
            stage->contrastPaper2 = Named("contrastPaper2", true);
            stage->contrastPaper2_2 = Named("contrastPaper2_2", true);
            if (GameObject* canvas = Named("Canvas", true)) gm->flyCoinPrefab = BuildFlyCoinTemplate(canvas);
            // FIXME(#8): gm->player, playUI, settingsUI, resultUI, shareUI and the Game2 page animator `paper`
            // once the painting and HUD components land.
        });
}

} // namespace salon::scenes
