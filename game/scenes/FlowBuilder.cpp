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
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Camera.h"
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
#include "game/core/LanguageManager.h"
#include "game/flow/CameraManager.h"
#include "game/flow/CustomerView.h"
#include "game/flow/FlyCoin.h"
#include "game/flow/GM.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameSceneManager.h"
#include "game/painting/DyeManager.h"
#include "game/painting/Player.h"
#include "game/scenes/Builders.h"
#include "game/scenes/Layout.h"
#include "game/scenes/UiParts.h"
#include "game/scenes/art/Art.h"
#include "game/scenes/art/ArtKit.h"
#include "game/ui/PlayUI.h"
#include "game/ui/ResultUI.h"
#include "game/ui/SettingsUI.h"
#include "game/ui/ShareUI.h"
#include "game/ui/UIAnimation.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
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
constexpr Color FLOOR{0.78f, 0.62f, 0.66f, 1}; // the salon floor far below the table (albedo)
} // namespace palette

std::shared_ptr<Material> Lit(const std::string& name, Color color)
{
    auto material = Material::Create(engine::ShaderKind::Lit, name);
    material->SetColor("_Color", color);
    material->SetColor("_BaseColor", color);
    return material;
}

// Objects at a local pose, with or without a mesh: the art builders' own.
using art::kit::Empty;
using art::kit::Solid;

// --- Stage models --------------------------------------------------------------------------------------

// Zone A: the paint and judge table with the rigs the painting builder hangs the paper under, and the
// reference finger that shows the target design at the top of the painting view (its nail takes the
// pots' design material in the late wiring).
GameObject* BuildStagePaper()
{
    GameObject* stage = Empty("StagePaper", nullptr);
    art::BuildTable("table", stage->transform, layout::TABLE_MIN, layout::TABLE_MAX, art::palette::WOOD);
    Empty("PaperRig", stage->transform, layout::PAPER_RIG_POS);
    GameObject* fingerRig = Empty("FingerRig", stage->transform, layout::FINGER_RIG_POS);
    art::BuildReferenceFinger(fingerRig->transform, layout::FINGER_LOCAL_POS, art::DesignNailMaterial("fingerDesign"));
    return stage;
}

// Zone D: the Game2 desk. The painting builder puts the page pair under this object, which stays at the
// origin unrotated (the page turn sets world and local positions alike). Beside the page a swatch of the
// target design (its material comes from the pots in the late wiring).
GameObject* BuildStagePage()
{
    GameObject* stage = Empty("StagePage", nullptr);
    art::BuildTable("desk", stage->transform, layout::DESK_MIN, layout::DESK_MAX, art::palette::MARBLE);
    GameObject* swatch = Solid("targetSwatch", stage->transform, art::SwatchMesh(Vector3(0.11f, 0.01f, 0.11f)),
                               art::DesignNailMaterial("swatchDesign"), layout::GAME2_SWATCH_POS);
    art::AddContactShadow(swatch->transform, 0.14f, 0.14f, Vector3(0, -0.006f, 0));
    return stage;
}

// Zone C: the nail corner of Game1/Game4, where the poured mix is painted on a hand lying on the table.
GameObject* BuildNailCorner()
{
    GameObject* corner = Empty("NailCorner", nullptr);
    art::BuildTable("nailTable", corner->transform, layout::NAIL_TABLE_MIN, layout::NAIL_TABLE_MAX, art::palette::WOOD);
    art::BuildNailViewHand(corner->transform, layout::NAIL_HAND_POS, layout::NAIL_HAND_ROT);
    return corner;
}

// A reaction effect: a burst of soft dots above the customer's hand, at the top of the Game3 painting
// view (the customer herself is off-screen there). Inactive; it plays each time it is activated.
struct Burst
{
    Color color;
    int count;      // particles in the burst
    float speed;    // scene units per second
    float size;     // scene units
    float lifetime; // seconds
    float gravity;  // times 9.81 down; negative rises
    bool additive;  // glow (sparkles) or plain (smoke)
};

engine::ParticleSystem* AddBurst(GameObject* object, const Burst& b)
{
    auto* ps = object->AddComponent<engine::ParticleSystem>();
    ps->looping = false;
    ps->duration = b.lifetime;
    ps->rateOverTime = 0;
    ps->bursts = {{0.0f, b.count}};
    ps->startLifetime = b.lifetime;
    ps->startSpeed = b.speed;
    ps->startSize = b.size;
    ps->startColor = b.color;
    ps->gravityModifier = b.gravity;
    ps->shape = engine::ParticleShape::Sphere;
    ps->shapeRadius = 0.03f;
    ps->simulationSpace = engine::ParticleSimulationSpace::World;
    ps->colorOverLifetime = {Color(1, 1, 1, 1), Color(1, 1, 1, 0)};
    ps->sizeOverLifetime = engine::AnimationCurve({{0, 0.4f}, {0.2f, 1.0f}, {1, 0.7f}});
    auto material = Material::Create(engine::ShaderKind::Particle, object->name);
    material->SetColor("_Color", Color::white());
    material->SetFloat("_Additive", b.additive ? 1.0f : 0.0f);
    object->AddComponent<engine::ParticleSystemRenderer>()->SetSharedMaterial(material);
    return ps;
}

GameObject* BuildReaction(const std::string& name, Transform* parent, const Burst& main, const Burst* extra = nullptr)
{
    GameObject* fx = Empty(name, parent, layout::REACTION_FX_POS);
    AddBurst(fx, main);
    if (extra) AddBurst(Empty(name + "Sparks", fx->transform), *extra);
    fx->SetActive(false);
    return fx;
}

// --- Customers ------------------------------------------------------------------------------------------

// A customer of the art (a seated figure in metres with her animator), placed across the salon table and
// hidden until a level chooses her.
GameObject* PlaceCustomer(const std::string& name, Transform* parent, int variant)
{
    GameObject* c = art::BuildCustomer(name, parent, variant);
    c->transform->localPosition = layout::CUSTOMER_POS;
    c->transform->SetLocalEulerAngles(layout::CUSTOMER_ROT);
    c->transform->localScale = Vector3(layout::CUSTOMER_SCALE);
    c->SetActive(false);
    return c;
}

// Zone E: the salon table where the customer sits, her two hands and the table cloth.
struct CustomerStage
{
    GameObject* stage = nullptr;
    std::vector<GameObject*> characters;
    art::Hand drawHand;   // finger3_draw
    art::Hand targetHand; // finger3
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
    art::BuildTable("salonTable", t, layout::SALON_TABLE_MIN, layout::SALON_TABLE_MAX, art::palette::WOOD, true,
                    layout::SALON_FLOOR_Y);
    Solid("floor", t, MeshBuilder::Plane(layout::SKY_RADIUS * 1.6f, layout::SKY_RADIUS * 1.6f),
          Lit("Floor", palette::FLOOR), Vector3(0, layout::SALON_FLOOR_Y, 0));

    for (int v = 0; v < art::CUSTOMER_VARIANTS; v++)
        s.characters.push_back(PlaceCustomer("character" + std::to_string(v + 1), t, v));

    // The customer's hand that is painted: authored under the table, inactive; the start click brings it.
    s.drawHand = art::BuildCustomerHand("finger3_draw", t, layout::FINGER3_DRAW_POS, true);
    s.drawHand.root->SetActive(false);
    // The same hand with the target nail (the pots' Game3 design material, in the late wiring).
    s.targetHand =
        art::BuildCustomerHand("finger3", t, layout::FINGER3_POS, false, art::DesignNailMaterial("finger3Design"));

    // The cloth grows from nothing to 1.5 x 1.5 when it is shown (or is set to that at once).
    s.cloth = art::BuildCloth(t, layout::RABLECLOTH_POS);
    s.cloth->transform->localScale = Vector3(0);
    auto* grow = s.cloth->AddComponent<UIAnimation>();
    grow->SetAnimationCurve(engine::AnimationCurve({{0, 0}, {0.45f, 1.06f}, {0.6f, 1}}), AnimationType::LocalScale,
                            Vector3(0), Vector3(layout::RABLECLOTH_SHOWN_SCALE));
    s.cloth->SetActive(false);

    // Sad: a few slow grey puffs. Happy: a shower of gold sparkles. Very happy: pink and gold, twice as many.
    const Burst smoke{Color(0.45f, 0.43f, 0.5f, 0.8f), 10, 0.12f, 0.07f, 1.4f, -0.02f, false};
    const Burst gold{Color(1.0f, 0.82f, 0.3f, 1), 26, 0.45f, 0.035f, 1.0f, 0.05f, true};
    const Burst pink{Color(1.0f, 0.45f, 0.7f, 1), 30, 0.55f, 0.05f, 1.2f, 0.04f, true};
    s.angryFx = BuildReaction("angryFx", t, smoke);
    s.happyPS = BuildReaction("happyPS", t, gold);
    s.veryHappyPS = BuildReaction("veryHappyPS", t, pink, &gold);

    // Her face in a window of its own while she reacts (off until the painting starts).
    GameObject* faceView = Empty("customerView", t, layout::CUSTOMER_VIEW_POS, layout::CUSTOMER_VIEW_ROT);
    auto* faceCamera = faceView->AddComponent<engine::Camera>();
    faceCamera->fieldOfView = layout::CUSTOMER_VIEW_FOV;
    faceCamera->nearClipPlane = 0.1f;
    faceCamera->farClipPlane = layout::CAMERA_FAR;
    faceCamera->depth = 1; // over the main view
    faceCamera->clearFlags = engine::CameraClearFlags::SolidColor;
    faceCamera->backgroundColor = Color(0.98f, 0.9f, 0.94f, 1);
    const float* r = layout::CUSTOMER_VIEW_RECT;
    faceCamera->rect = engine::Rect{r[0], r[1], r[2], r[3]};
    faceCamera->SetEnabled(false);
    faceView->AddComponent<CustomerView>()->view = faceCamera;
    return s;
}

// --- Debug panel ----------------------------------------------------------------------------------------

GameObject* Label(const std::string& name, Transform* parent, const std::string& text, int size)
{
    GameObject* object = Stretch(name, parent);
    AddText(object, text, size, Color(0.35f, 0.25f, 0.35f, 1));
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

// The panel sits on its own canvas above the HUD. Its opener is a small, faint tab at the left edge. Without
// the developer tools only the component is there: it still reads the display switches.
void BuildDebugPanel()
{
    if (!GM::debugTools)
    {
        GameObject::Create("GM")->AddComponent<GM>();
        return;
    }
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

    // Rows of 130 with 30 between them, and room at the edges: every button lies inside the box.
    GameObject* box = engine::ui::CreateUIObject("box", panelObject->transform);
    RectOf(box)->SetSizeDelta({820, 1040});
    box->AddComponent<engine::Image>()->color = Color(1.0f, 0.94f, 0.97f, 1);

    GameObject* levelTextObject = engine::ui::CreateUIObject("levelText", box->transform);
    RectOf(levelTextObject)->SetAnchoredPosition({0, 400});
    RectOf(levelTextObject)->SetSizeDelta({700, 110});
    gm->levelText = AddText(levelTextObject, "Level:1", 72, Color(0.85f, 0.33f, 0.6f, 1));

    const Vector2 small{180, 130}, wide{560, 130};
    gm->lossLevel = DebugButton("lossLevel", box->transform, "-", {-250, 240}, small);
    gm->addlevel = DebugButton("addlevel", box->transform, "+", {-40, 240}, small);
    gm->determineLevel = DebugButton("determineLevel", box->transform, "Go", {220, 240}, {240, 130});
    gm->handButton = DebugButton("handButton", box->transform, "Hand", {0, 80}, wide);
    gm->nailButton = DebugButton("nailButton", box->transform, "Nail", {0, -80}, wide);
    gm->hideTipUI = DebugButton("hideTipUI", box->transform, "Tips", {0, -240}, wide);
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

// The first descendant (or the object itself) named `name`, depth first.
Transform* FindDeep(Transform* from, const std::string& name)
{
    if (!from) return nullptr;
    if (from->gameObject->name == name) return from;
    for (Transform* child : from->Children())
        if (Transform* found = FindDeep(child, name)) return found;
    return nullptr;
}

// Gives the holder's nail (the holder itself when it draws, else its descendant "nail") the design material.
void ShowDesign(GameObject* holder, const std::shared_ptr<Material>& design)
{
    if (!holder || !design) return;
    Transform* nail =
        holder->GetComponent<engine::MeshRenderer>() ? holder->transform : FindDeep(holder->transform, "nail");
    if (auto* renderer = nail ? nail->gameObject->GetComponent<engine::MeshRenderer>() : nullptr)
        renderer->materials = {design};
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
    // Chooses the interface language once, before the HUD writes its first texts.
    GameObject::Create("LanguageManager")->AddComponent<LanguageManager>();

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

    art::BuildLights();

    stage->sky = art::SkyMaterialOf(art::BuildSkyDome(nullptr, layout::SKY_RADIUS));

    GameObject* stagePaper = BuildStagePaper();
    GameObject* stagePage = BuildStagePage();
    CustomerStage customer = BuildStageCustomer();
    BuildNailCorner();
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
            stage->targetSwatch = Named("targetSwatch", true);
            gm->player = engine::GameObject::FindObjectOfType<Player>(true);
            gm->playUI = engine::GameObject::FindObjectOfType<PlayUI>(true);
            gm->resultUI = engine::GameObject::FindObjectOfType<ResultUI>(true);
            gm->shareUI = engine::GameObject::FindObjectOfType<ShareUI>(true);
            if (stage->contrastPaper2)
                gm->paper = stage->contrastPaper2->GetComponentInChildren<engine::Animator>(true);
            if (!gm->player) engine::Log::Error("scene", "PlayScene has no Player");
            if (!gm->playUI) engine::Log::Error("scene", "PlayScene has no PlayUI");
            if (GameObject* canvas = Named("Canvas", true)) gm->flyCoinPrefab = BuildFlyCoinTemplate(canvas);
            gm->settingsUI = engine::GameObject::FindObjectOfType<SettingsUI>(true);

            // The reference finger shows the pots' design (the pots' builder dresses the swatch and finger3).
            if (DyeManager* pots = engine::GameObject::FindObjectOfType<DyeManager>(true))
            {
                GameObject* finger = Named("finger", false);
                ShowDesign(finger, pots->nail);
                if (!pots->nailMesh && finger)
                    if (Transform* nail = FindDeep(finger->transform, "nail"))
                        pots->nailMesh = nail->gameObject->GetComponent<engine::MeshFilter>();
            }
        });
}

} // namespace salon::scenes
