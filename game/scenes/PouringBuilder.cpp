// The pouring corner of "PlayScene" and the scene's effect and sound managers:
//
//   --- Helpers ---        solids
//   --- Vessels ---        the cup template (liquid, glass, stream) and the bottle
//   --- Pouring corner --- the table, the manager with its bottle, the preview nail, the fill guide
//   --- Effects, audio --- "Effects" (EffectManager, cash burst) and "AudioManager" (two sources, the clips)
//   --- BuildPouring ---   creation order and the late wiring
//
// Positions come from game/scenes/Layout.h; the vessels, table and nail plate from game/scenes/art/.
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "game/core/G.h"
#include "game/effects/AudioManager.h"
#include "game/effects/ContactShadow.h"
#include "game/effects/EffectManager.h"
#include "game/painting/DumpDye.h"
#include "game/painting/DumpDyeManager.h"
#include "game/painting/Pen.h"
#include "game/painting/demo_20.h"
#include "game/scenes/Builders.h"
#include "game/scenes/Layout.h"
#include "game/scenes/art/Art.h"
#include "game/scenes/art/ArtKit.h"

#include <map>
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
using engine::Vector3;

namespace
{

// --- Helpers ---------------------------------------------------------------------------------------------

namespace palette
{
constexpr Color CARD{0.97f, 0.95f, 0.93f, 1};
constexpr Color CASH{1.0f, 0.84f, 0.3f, 1};
} // namespace palette

constexpr float CUP_FILL = 0.06f;                // authored liquid level of a cup (demo_20.height)
constexpr float BOTTLE_COLLIDER_HEIGHT = 0.036f; // a slab under the surface; the code moves its centre
constexpr float PREVIEW_NAIL_SCALE = 0.09f;      // the nail plate is authored 1 wide
constexpr float PREVIEW_CARD_RADIUS = 0.085f;

using art::kit::Solid; // an object drawing a mesh at a local pose

// --- Vessels ---------------------------------------------------------------------------------------------

// The pouring stream: leaves the lip on the cup's -x rim, the side that goes down when the cup rolls +65..70
// degrees about z, and falls nearly straight through the bottle's mouth to its liquid. Dense, overlapping
// drops read as one continuous pour.
engine::ParticleSystem* AddStream(GameObject* body)
{
    Transform* lip = body->transform->Find("lip");
    GameObject* stream = GameObject::Create("stream", body->transform);
    stream->transform->localPosition = lip ? lip->localPosition : Vector3(-art::CUP_RADIUS, art::CUP_HEIGHT, 0);
    // +z = the cup's (-1, -0.03, 0): rolled 70 degrees that points about 18 degrees off straight down, into
    // the mouth.
    stream->transform->SetLocalEulerAngles({2, -90, 0});
    auto* system = stream->AddComponent<engine::ParticleSystem>();
    system->playOnAwake = false;
    system->looping = true;
    system->simulationSpace = engine::ParticleSimulationSpace::World;
    system->startLifetime = 0.42f; // the fall from the lip to the bottle's liquid
    system->startSpeed = 0.25f;
    system->startSize = 0.013f;
    system->gravityModifier = 0.06f;
    system->rateOverTime = 260;
    system->maxParticles = 200;
    system->shape = engine::ParticleShape::Cone;
    system->shapeAngle = 1;
    system->shapeRadius = 0.002f;
    // Opaque to the end: a see-through stream would show the cup's colour mixed with what is behind it.
    system->colorOverLifetime = {Color(1, 1, 1, 1), Color(1, 1, 1, 1)};
    auto particle = Material::Create(engine::ShaderKind::Particle, "stream");
    particle->SetColor("_Color", Color::white());
    stream->AddComponent<engine::ParticleSystemRenderer>()->SetSharedMaterial(particle);
    return system;
}

// The cup template `dye` (inactive; the manager copies it per colour): the root is the pivot the code
// moves and rolls, with DumpDye and the selection collider on layer 9 around the drawn cup; the child
// "body" (liquid, its liquid surface, glass, lip and stream) sits CUP_BODY_OFFSET from it.
GameObject* BuildCupTemplate(Transform* parent)
{
    GameObject* cup = GameObject::Create("dye", parent);
    cup->layer = G::Layer::PAPER;
    GameObject* body = art::BuildCup("body", cup->transform);
    body->transform->localPosition = layout::CUP_BODY_OFFSET;
    auto* box = cup->AddComponent<engine::BoxCollider>();
    box->size = {art::CUP_RADIUS * 2.6f, art::CUP_HEIGHT * 1.2f, art::CUP_RADIUS * 2.6f}; // generous for a finger
    box->center = layout::CUP_BODY_OFFSET + Vector3(0, art::CUP_HEIGHT * 0.5f, 0);
    auto* surface = body->AddComponent<demo_20>();
    surface->height = CUP_FILL;
    // Its shadow stays on the shelf under the cup and fades as the cup is raised to the bottle.
    GameObject* shadow = art::AddContactShadow(body->transform, 0.085f, 0.085f, {0, -0.007f, 0});
    shadow->AddComponent<ContactShadow>()->surfaceY =
        layout::DUMP_DYE_MANAGER_POS.y + layout::CUP_SHELF_Y + layout::CUP_BODY_OFFSET.y - 0.0055f;
    auto* vessel = cup->AddComponent<DumpDye>();
    vessel->particleSystem = AddStream(body);
    vessel->demo_20 = surface;
    cup->SetActive(false);
    return cup;
}

// The bottle, child 0 of the manager: the liquid body with DumpDye and its liquid surface (empty), and the
// box collider that follows the surface (layer 0: the selection ray must not take the bottle for a cup).
GameObject* BuildBottle(Transform* manager)
{
    GameObject* bottle = art::BuildBottle("emptyBottle", manager);
    bottle->transform->localPosition = layout::BOTTLE_LOCAL_POS;
    auto* surface = bottle->AddComponent<demo_20>();
    surface->height = 0;
    auto* box = bottle->AddComponent<engine::BoxCollider>();
    box->size = {art::BOTTLE_RADIUS * 1.8f, BOTTLE_COLLIDER_HEIGHT, art::BOTTLE_RADIUS * 1.8f};
    box->center = {0, -BOTTLE_COLLIDER_HEIGHT * 0.5f, 0};
    auto* vessel = bottle->AddComponent<DumpDye>();
    vessel->dyeType = DyeType::Normal;
    vessel->demo_20 = surface;
    return bottle;
}

// --- Pouring corner --------------------------------------------------------------------------------------

// The table and the shelf the cups stand on (their pivots at the shelf top, local (x, 0.25, 0.6)).
void BuildPouringTable()
{
    GameObject* root = GameObject::Create("PouringTable");
    art::BuildTable("pourTable", root->transform, layout::POUR_TABLE_MIN, layout::POUR_TABLE_MAX, art::palette::WOOD);
    // The cups' glass stands 0.007 below its body's pivot; the shelf top meets it.
    const Vector3 centre =
        layout::DUMP_DYE_MANAGER_POS + Vector3(0, layout::CUP_SHELF_Y, 0.6f) + layout::CUP_BODY_OFFSET;
    // A shelf a shade darker than the table, on legs down to the table top, behind the bottle.
    art::BuildTable("shelf", root->transform, centre + Vector3(-0.36f, -0.018f, -0.05f),
                    centre + Vector3(0.36f, -0.007f, 0.07f), art::palette::WOOD_DARK, true, 0.0f);
}

// The preview nail `nailTf` under "PreviewAnchor" (not under the manager: it would become child 1, the
// hint target): a nail plate on a card, facing the pouring camera, shown with the manager's aimNail.
Transform* BuildPreviewNail(std::shared_ptr<Material> aimNail)
{
    GameObject* anchor = GameObject::Create("PreviewAnchor");
    anchor->transform->localPosition = layout::PREVIEW_ANCHOR_POS;
    GameObject* nailTf = GameObject::Create("nailTf", anchor->transform);
    nailTf->transform->localPosition = layout::NAIL_TF_AUTHORED_LOCAL;
    Solid("card", nailTf->transform, MeshBuilder::Cylinder(PREVIEW_CARD_RADIUS, 0.006f, 40),
          art::LitMaterial("previewCard", palette::CARD), {0, 0, 0.008f}, {90, 0, 0});
    // The plate's top (+y) turned toward the camera (-z), its free edge (+z) up.
    Solid("nail", nailTf->transform, art::NailMesh("nail_round"), std::move(aimNail), {0, -0.012f, -0.002f},
          {-90, 0, 0}, Vector3(PREVIEW_NAIL_SCALE));
    return nailTf->transform;
}

// The fill guide `dumpLine`: a HUD image. Nothing shows it; the HUD's own is taken when it has one.
engine::Image* FindOrMakeDumpLine()
{
    if (GameObject* existing = GameObject::FindIncludingInactive("dumpLine"))
        if (auto* image = existing->GetComponent<engine::Image>()) return image;
    GameObject* canvas = GameObject::FindIncludingInactive("Canvas");
    if (!canvas)
    {
        engine::Log::Error("pouring", "no \"Canvas\": the fill guide has no HUD to live on");
        return nullptr;
    }
    GameObject* line = engine::ui::CreateUIObject("dumpLine", canvas->transform);
    if (auto* rect = engine::ui::GetRectTransform(line)) rect->SetSizeDelta({400, 6});
    auto* image = line->AddComponent<engine::Image>();
    image->color = Color(1, 1, 1, 0.8f);
    image->raycastTarget = false;
    line->SetActive(false);
    return image;
}

// --- Effects, audio --------------------------------------------------------------------------------------

// "Effects": the effect manager and its cash-burst template; the reaction effects join its order pass.
void BuildEffects()
{
    GameObject* root = GameObject::Create("Effects");
    auto* manager = root->AddComponent<EffectManager>();

    GameObject* cash = GameObject::Create("cash", root->transform);
    auto* burst = cash->AddComponent<engine::ParticleSystem>();
    burst->looping = false;
    burst->duration = 1.0f;
    burst->rateOverTime = 0;
    burst->bursts = {{0.0f, 24}};
    burst->startLifetime = 0.9f;
    burst->startSpeed = 0.6f;
    burst->startSize = 0.03f;
    burst->gravityModifier = 0.15f;
    burst->shape = engine::ParticleShape::Sphere;
    burst->shapeRadius = 0.02f;
    burst->colorOverLifetime = {Color(1, 1, 1, 1), Color(1, 1, 1, 0)};
    burst->startColor = palette::CASH;
    auto sparkle = Material::Create(engine::ShaderKind::Particle, "cash");
    sparkle->SetColor("_Color", Color::white());
    cash->AddComponent<engine::ParticleSystemRenderer>()->SetSharedMaterial(sparkle);
    cash->SetActive(false);
    manager->cash = cash;

    // The reaction effects are the flow's; found by name once every builder has run.
    engine::Ref<EffectManager> ref = manager;
    Later(
        [ref]
        {
            if (!ref) return;
            for (const char* name : {"angryFx", "happyPS", "veryHappyPS"})
                if (GameObject* fx = GameObject::FindIncludingInactive(name)) ref->exps.emplace_back(fx->transform);
        });
}

// "AudioManager": music source first, effects source second, the clips from assets/Sound/.
void BuildAudio()
{
    // Read once per process: every scene load asks for the same clips, which nothing changes.
    static std::map<std::string, std::shared_ptr<engine::AudioClip>> clips;
    auto load = [](const char* name)
    {
        std::shared_ptr<engine::AudioClip>& clip = clips[name];
        if (!clip) clip = engine::AudioClip::Load(std::string("Sound/") + name);
        return clip;
    };
    GameObject* root = GameObject::Create("AudioManager");
    auto* music = root->AddComponent<engine::AudioSource>();
    music->playOnAwake = false; // the manager's PlayBgm starts it, honouring "Audio"
    music->loop = true;
    music->clip = load("music");
    auto* effects = root->AddComponent<engine::AudioSource>();
    effects->playOnAwake = false;
    auto* audio = root->AddComponent<AudioManager>();
    audio->playBgmOnStart = true;
    audio->tap = load("tap");
    audio->pick = load("pick");
    audio->tab = load("tab");
    audio->ticking = load("ticking");
    audio->hello = load("hello");
    audio->no = load("no");
    audio->oh = load("oh");
    audio->polish = load("polish");
    audio->polish_1 = load("polish_1");
    audio->polish_2 = load("polish_2");
    audio->wow_1 = load("wow_1");
    audio->wow_2 = load("wow_2");
    audio->yes = load("yes");
}

} // namespace

// --- BuildPouring ----------------------------------------------------------------------------------------

void BuildPouring(engine::Scene&)
{
    BuildPouringTable();

    GameObject* templates = GameObject::Create("PouringTemplates");
    GameObject* cup = BuildCupTemplate(templates->transform);

    // The manager's children: the bottle first; the cups follow, made by code (child 1 = the hint target).
    GameObject* corner = GameObject::Create("DumpDyeManager");
    corner->transform->localPosition = layout::DUMP_DYE_MANAGER_POS;
    BuildBottle(corner->transform);
    auto* manager = corner->AddComponent<DumpDyeManager>();
    manager->dye = cup;
    manager->aimNail = art::DesignNailMaterial("aimNail");
    manager->nailTf = BuildPreviewNail(manager->aimNail);
    // The nail the pen paints, reset from its pristine copy at the start of every level.
    const art::PaintTextures& paint = art::ScenePaintTextures();
    manager->nail = paint.nail;
    manager->nailOrigin = paint.nailOrigin;

    BuildEffects();
    BuildAudio();

    engine::Ref<DumpDyeManager> ref = manager;
    Later(
        [ref]
        {
            if (!ref) return;
            if (Pen* pen = GameObject::FindObjectOfType<Pen>(true); pen && pen->nail != ref->nail)
                engine::Log::Error("pouring", "the pen paints another nail texture than the one reset each level");
            ref->dumpLine = FindOrMakeDumpLine();
        });
}

} // namespace salon::scenes
