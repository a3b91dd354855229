// The painting part of "PlayScene": the Player with its Pen at the origin, the dye pots' manager with its
// pot template, the practice paper under the flow's "PaperRig", and the Game2 page pair under "StagePage".
//
//   --- Pen ---          Player, pen, penParent, stamps and painted textures
//   --- Pots ---         DyeManager, the pot template, the target-design materials
//   --- Sheets ---       contrastPaper, contrastPaper2 / contrastPaper2_2 and the page reset
//   --- BuildPainting --- order and the late wiring
//
// Positions come from game/scenes/Layout.h, models and textures from game/scenes/art/Art.h.
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/anim/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/Bind.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameSceneManager.h"
#include "game/painting/Dye.h"
#include "game/painting/DyeManager.h"
#include "game/painting/Paper.h"
#include "game/painting/Pen.h"
#include "game/painting/Player.h"
#include "game/scenes/Builders.h"
#include "game/scenes/Layout.h"
#include "game/scenes/art/Art.h"

#include <memory>
#include <string>

namespace salon::scenes
{

using engine::GameObject;
using engine::Transform;

namespace
{

GameObject* Parent(const std::string& name)
{
    GameObject* parent = GameObject::FindIncludingInactive(name);
    if (!parent) engine::Log::Error("scene", "PlayScene has no \"{}\"; the painting builds at the root", name);
    return parent;
}

// The renderer of a named object under `root` (a direct child or a path), or null.
engine::MeshRenderer* RendererUnder(GameObject* root, const std::string& path)
{
    if (!root) return nullptr;
    Transform* found = root->transform->Find(path);
    return found ? found->gameObject->GetComponent<engine::MeshRenderer>() : nullptr;
}

// --- Pen -------------------------------------------------------------------------------------------------

Player* BuildPen()
{
    GameObject* holder = GameObject::Create("Player");
    holder->transform->localPosition = layout::PLAYER_POS;
    auto* player = holder->AddComponent<Player>();
    player->darwSpeed = layout::PEN_DRAG_PER_SCREEN;

    GameObject* penObject = GameObject::Create("pen", holder->transform);
    penObject->transform->localPosition = layout::PEN_AUTHORED_POS;
    GameObject::Create("penParent", penObject->transform); // child 0: the model goes here, the dip moves it

    // Awake (deferred to the end of the scene's build) reads these.
    auto* pen = penObject->AddComponent<Pen>();
    pen->withd = art::STAMP_SIZE;
    pen->height = art::STAMP_SIZE;
    pen->pens = art::PenStamps();
    pen->penNormals = art::PenStampNormals();
    pen->nailPen = art::NailPenStamp();
    const art::PaintTextures& paint = art::ScenePaintTextures();
    pen->nail = paint.nail;
    pen->hand = paint.hand;
    pen->nailMask = art::NailMaskTexture();
    pen->penMaterial = art::PenTipMaterial();
    player->pen = pen;
    return player;
}

// --- Pots ------------------------------------------------------------------------------------------------

DyeManager* BuildPots()
{
    GameObject* managerObject = GameObject::Create("DyeManager");
    managerObject->transform->localPosition = layout::DYE_MANAGER_POS;
    managerObject->transform->SetLocalEulerAngles(layout::DYE_MANAGER_ROT);
    auto* manager = managerObject->AddComponent<DyeManager>();
    manager->distance = layout::DYE_ROW_SPACING;
    manager->nail = art::DesignNailMaterial("nail");
    manager->nail_game3 = art::DesignNailMaterial("nail_game3");

    // The template lies outside the manager (its direct children are the pots) and stays inactive.
    GameObject* pot = art::BuildDyePot("dyePrefab", nullptr);
    auto* dye = pot->AddComponent<Dye>();
    dye->TipsPoint = pot->transform->Find("TipsPoint");
    pot->SetActive(false);
    manager->dyePrefabs = {pot};
    return manager;
}

// Gives the flow's reference nails and swatch the target design, and the painted hand of Game3 this
// scene's paint textures.
void DressTargets(DyeManager& manager)
{
    if (engine::MeshRenderer* fingerNail = RendererUnder(GameObject::FindIncludingInactive("finger"), "fingerNail"))
    {
        fingerNail->materials = {manager.nail};
        manager.nailMesh = fingerNail->gameObject->GetComponent<engine::MeshFilter>();
    }
    if (GameObject* swatch = GameObject::FindIncludingInactive("targetSwatch"))
        if (auto* renderer = swatch->GetComponent<engine::MeshRenderer>()) renderer->materials = {manager.nail};
    if (engine::MeshRenderer* nail3 = RendererUnder(GameObject::FindIncludingInactive("finger3"), "nail"))
        nail3->materials = {manager.nail_game3};

    GameObject* drawHand = GameObject::FindIncludingInactive("finger3_draw");
    if (engine::MeshRenderer* nail = RendererUnder(drawHand, "nail"))
        if (!nail->sharedMaterial() || nail->sharedMaterial()->shader != engine::ShaderKind::Nail)
            nail->materials = {art::PaintedNailMaterial()};
    if (engine::MeshRenderer* skin = RendererUnder(drawHand, "hand"))
        if (!skin->sharedMaterial() || skin->sharedMaterial()->GetTexture("_MainTex") != art::ScenePaintTextures().hand)
            skin->materials = {art::PaintableSkinMaterial()};
}

// --- Sheets ----------------------------------------------------------------------------------------------

void BuildSheets()
{
    GameObject* rig = Parent("PaperRig");
    GameObject* practice = art::BuildPracticePaper(rig ? rig->transform : nullptr, layout::PAPER_LOCAL_POS);
    practice->AddComponent<Paper>()->paper = practice;

    GameObject* desk = Parent("StagePage");
    art::PagePair pair = art::BuildPagePair(desk ? desk->transform : nullptr);
    pair.root->AddComponent<Paper>()->paper = pair.page;
    pair.hinge->AddComponent<Bind>();
}

// A fresh page once the turn has ended: both pages back in place, the canvas white, the pen's dips of the
// old page forgotten, the page flat again.
void ResetPage(Bind& page)
{
    if (GameSceneManager* stage = GameObject::FindObjectOfType<GameSceneManager>(true))
    {
        if (stage->contrastPaper2) stage->contrastPaper2->transform->SetPosition(layout::PAGE_POS);
        if (stage->contrastPaper2_2) stage->contrastPaper2_2->transform->SetPosition(layout::PAGE2_POS);
    }
    if (Paper* paper = page.GetComponentInParent<Paper>()) paper->ChangeColor(engine::Color::white());
    GameManager* gm = GameObject::FindObjectOfType<GameManager>(true);
    if (gm && gm->player && gm->player->pen) gm->player->pen->drawColorList.clear();
    if (auto* animator = page.GetComponent<engine::Animator>()) animator->Play("Idle");
}

} // namespace

// --- BuildPainting ----------------------------------------------------------------------------------------

void BuildPainting(engine::Scene&)
{
    Player* player = BuildPen();
    DyeManager* pots = BuildPots();
    BuildSheets();
    // The page turn's end event and what it does.
    engine::AnimationEvents::Register("UpdataBind", &Bind::UpdataBind);
    engine::AnimationEvents::Register("UpdataPaper", &Bind::UpdataPaper);
    Bind::pageReset = &ResetPage;

    engine::Ref<Player> playerRef = player;
    engine::Ref<DyeManager> potsRef = pots;
    Later(
        [playerRef, potsRef]
        {
            if (potsRef) DressTargets(*potsRef);
            GameManager* gm = GameObject::FindObjectOfType<GameManager>(true);
            if (!gm) return;
            if (!gm->player) gm->player = playerRef;
            if (!gm->paper)
                if (GameObject* hinge = GameObject::FindIncludingInactive("hinge"))
                    gm->paper = hinge->GetComponent<engine::Animator>();
        });
}

} // namespace salon::scenes
