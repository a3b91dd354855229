/*
 * Runs the pouring step, in which coloured cups are emptied into one bottle and the mix is scored
 * against the level's target. DyeManager adds cups through CreateDumpDye, and the deferred InitDye
 * then shelves them and opens a fill record for each; a vessel without a record cannot be
 * selected. Update turns the pointer into selection or pouring: DumpDye picks a cup, and PourFrame
 * and Pour advance colour, level and fill by the frame's time. Two flags order this: isDyeMove
 * blocks presses while a cup travels, and isCanDump marks the pause between a release and the next
 * press.
 */
#include "game/painting/DumpDyeManager.h"

#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "game/config/NailData.h"
#include "game/core/G.h"
#include "game/flow/GM.h"
#include "game/flow/GameManager.h"
#include "game/painting/DyeManager.h"
#include "game/ui/PlayUI.h"
#include "game/ui/UIAnimation.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace salon
{

namespace
{
constexpr float CUP_SPACING = 0.15f;           // along local x, first colour at +x
constexpr float CUP_SHELF_Y = 0.25f;           // local
constexpr float CUP_SHELF_Z = 0.6f;            // local
constexpr float HINT_BELOW = 0.1f;             // the hand points this far under the hint target
constexpr float BOTTLE_COLLIDER_DROP = 0.018f; // collider centre under the liquid surface
constexpr float PREVIEW_SECONDS = 0.5f;        // the preview nail's slide into view
const engine::Vector3 PREVIEW_NAIL_LOCAL{3.471f, 1.3f, 1.865f};
constexpr float DEBUG_AIM_NAIL_Y = -120.0f; // the enlarged target picture's anchored y
constexpr float DEBUG_AIM_NAIL_SCALE = 1.3f;

// The primary pointer: the first finger, or without touches the left mouse button.
bool PointerHeld(engine::Vector2& position)
{
    using engine::Input;
    if (Input::touchCount() > 0)
    {
        engine::Touch touch = Input::GetTouch(0);
        position = touch.position;
        return touch.phase != engine::TouchPhase::Ended && touch.phase != engine::TouchPhase::Canceled;
    }
    engine::Vector3 mouse = Input::mousePosition();
    position = {mouse.x, mouse.y};
    return Input::GetMouseButton(0);
}

// Accepts exactly the two phases PointerHeld refuses, so for a first touch one of the two
// functions is true and the other false.
bool PointerReleased()
{
    using engine::Input;
    if (Input::touchCount() > 0)
    {
        engine::TouchPhase phase = Input::GetTouch(0).phase;
        return phase == engine::TouchPhase::Ended || phase == engine::TouchPhase::Canceled;
    }
    return Input::GetMouseButtonUp(0);
}

// Eases Euler angles toward `target` the short way round (read-back angles lie in [0, 360)).
engine::Vector3 EaseAngles(engine::Vector3 angles, engine::Vector3 target, float t)
{
    using engine::Mathf::LerpAngle;
    // Each axis is eased separately; z at 350 heading for 70 climbs 80 degrees through 0 instead
    // of falling 280.
    return {LerpAngle(angles.x, target.x, t), LerpAngle(angles.y, target.y, t), LerpAngle(angles.z, target.z, t)};
}

PlayUI* Hud()
{
    GameManager* gm = GameManager::Instance();
    return gm ? gm->playUI.Get() : nullptr;
}
} // namespace

void DumpDyeManager::Awake()
{
    // Child 0 has to be the bottle before cups are added under the same transform; ShowDumpLine
    // counts on child 1 being a cup.
    if (transform->childCount() > 0)
        emptyBottle = transform->GetChild(0);
    else
        engine::Log::Error("pouring", "the pouring corner has no bottle: its first child is missing");
    // Put off by a frame's time so the cups are in `dyes` when InitDye runs; one added later would
    // get neither a shelf place nor a fill record.
    Invoke(&DumpDyeManager::InitDye, engine::Time::deltaTime);

    // The nail starts every level unpainted.
    if (nailOrigin && nail)
    {
        if (nailOrigin->width() == nail->width() && nailOrigin->height() == nail->height())
        {
            nail->CopyPixels(*nailOrigin);
            nail->Apply();
        }
        else
            engine::Log::Error("pouring",
                               "nail texture {}x{} and its pristine copy {}x{} differ; the nail is not reset",
                               nail->width(), nail->height(), nailOrigin->width(), nailOrigin->height());
    }

    if (emptyBottle)
    {
        emptyBottleDumpDye = emptyBottle->GetComponent<salon::DumpDye>();
        emptyBottleDemo = emptyBottle->GetComponent<salon::demo_20>();
    }
    // White stands until a colour is known: InitDye puts the target here in Game4, Pour the
    // running mix in Game1.
    if (aimNail) aimNail->SetColor("_BaseColor", engine::Color::white());
}

void DumpDyeManager::CreateDumpDye(std::string value)
{
    if (!dye)
    {
        engine::Log::Error("pouring", "no cup template: colour {} gets no cup", value);
        return;
    }
    engine::GameObject* copy = engine::GameObject::Instantiate(dye.Get(), transform);
    copy->SetActive(true); // the template waits inactive outside the scene's view
    auto* cup = copy->GetComponent<salon::DumpDye>();
    if (!cup)
    {
        engine::Log::Error("pouring", "the cup template has no DumpDye: colour {} gets no cup", value);
        return;
    }
    // The cup's index must equal its colour's index in the design, because InitDye pairs dyes[j]
    // with colorCount[j].
    dyes.push_back(cup);
    cup->InitDye(value);
}

// Shelves the cups first and works out shares second, so without a design the cups still stand in
// place but get no records, and pressing them does nothing.
void DumpDyeManager::InitDye()
{
    const int n = static_cast<int>(dyes.size());
    for (int i = 0; i < n; i++)
    {
        if (!dyes[static_cast<size_t>(i)]) continue;
        salon::DumpDye* cup = dyes[static_cast<size_t>(i)];
        // The row is centred on x = 0: three cups stand at 0.15, 0 and -0.15, four at 0.225,
        // 0.075, -0.075 and -0.225.
        engine::Vector3 spot{0.5f * CUP_SPACING * static_cast<float>(n - 1) - CUP_SPACING * static_cast<float>(i),
                             CUP_SHELF_Y, CUP_SHELF_Z};
        cup->transform->localPosition = spot;
        cup->originPoint = spot;
    }

    GameManager* gm = GameManager::Instance();
    const NailData* nailData = gm ? G::dc.gd.FindNailData(gm->curLevelData.nailDataId) : nullptr;
    if (!nailData)
    {
        engine::Log::Error("pouring", "no nail design: the cups have no shares");
        return;
    }
    long total = 0;
    for (int count : nailData->colorCount)
        total += std::max(0, count);
    dumpTotalCount += static_cast<int>(std::min<long>(total, 1'000'000'000L));

    if (gm->gameType == GameType::Game4 && aimNail)
        if (DyeManager* pots = DyeManager::Instance()) aimNail->SetColor("_BaseColor", pots->AimColor());

    dyesProgress.clear();
    for (size_t j = 0; j < dyes.size(); j++)
    {
        if (!dyes[j]) continue;
        int count = j < nailData->colorCount.size() ? std::max(0, nailData->colorCount[j]) : 0;
        if (j >= nailData->colorCount.size())
            engine::Log::Warning("pouring", "cup {} has no dose count in nail design {}; its share is 0", j,
                                 nailData->id);
        // A zero total leaves every share at 0 rather than 0 / 0.
        float aim =
            dumpTotalCount > 0 ? static_cast<float>(count) / static_cast<float>(dumpTotalCount) * FULL_HEIGHT : 0.0f;
        // Doses of 2, 1 and 1 give aims of 0.05, 0.025 and 0.025, which at POUR_RATE take 2 s, 1 s
        // and 1 s to pour.
        dyesProgress[dyes[j]] = DyeHeightData{aim, 0.0f};
    }
}

void DumpDyeManager::Update()
{
    engine::Vector2 pointer{0, 0};
    GameManager* gm = GameManager::Instance();
    // The phase gates presses only; the release and tilt steps below run in any phase, so a stream
    // still stops if the phase changes while the finger is down.
    if (gm && gm->gp == GamePhase::Dump && PointerHeld(pointer)) DumpDye();

    if (PointerReleased() && curDumpDye)
    {
        if (curDumpDye->particleSystem) curDumpDye->particleSystem->Stop();
        isCanDump = true;
    }

    // Between presses the cup eases back to its held tilt; a 0.02 s frame covers 0.1 of the
    // remaining angle. PourFrame clears isCanDump, so this does not pull against the pouring tilt.
    if (curDumpDye && isCanDump)
    {
        engine::Transform* cup = curDumpDye->transform;
        cup->SetLocalEulerAngles(
            EaseAngles(cup->localEulerAngles(), {0, 0, TILT_HELD}, engine::Time::deltaTime * curDyeTiltSpeed));
    }
}

void DumpDyeManager::DumpDye()
{
    if (isDyeMove) return;
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    engine::Vector2 pointer{0, 0};
    PointerHeld(pointer);
    engine::Ray ray = camera->ScreenPointToRay({pointer.x, pointer.y, 0});

    engine::RaycastHit hit;
    // The mask limits the ray to the PAPER layer. A miss falls through to PourFrame, so with a cup
    // raised the player may press on empty space to pour.
    if (engine::Physics::Raycast(ray, hit, RAY_DISTANCE, 1 << G::Layer::PAPER))
    {
        // Only the cups of this level have fill records; anything else on the layer (the bottle, a
        // stray vessel) is no cup and the press does nothing.
        salon::DumpDye* cup = hit.gameObject ? hit.gameObject->GetComponent<salon::DumpDye>() : nullptr;
        if (!cup || !FindProgress(cup)) return;
        // The raised cup is where the player presses to pour: a press on it pours like one beside it.
        if (cup == curDumpDye.Get())
        {
            PourFrame();
            return;
        }
        if (curDumpDye) curDumpDye->MoveToOriginPoint();
        isDyeMove = true;
        cup->MoveToBottle(emptyBottle, 0.2f);
        PlayUI* hud = Hud();
        if (hud) hud->SetDumpDyeNextStepButton(true);
        // Must be set before ShowCupProgress, which reads it. Records outlive a change of cup, so
        // a cup picked again shows what it had already poured.
        curDumpDye = cup;
        if (hud) hud->SetDyeProgressUI(true);
        ShowCupProgress();
        return;
    }

    PourFrame();
}

void DumpDyeManager::PourFrame()
{
    if (!curDumpDye) return;
    // The first frame after a release starts the stream and pours nothing; amounts begin with the
    // next held frame.
    if (isCanDump)
    {
        isCanDump = false;
        if (curDumpDye->particleSystem) curDumpDye->particleSystem->Play();
        return;
    }
    Pour(engine::Time::deltaTime);
    ShowCupProgress();
}

void DumpDyeManager::Pour(float deltaTime)
{
    // A frame of no time pours nothing; the blend below would divide 0 by 0 on the first one.
    if (!(deltaTime > 0) || !curDumpDye || !emptyBottleDumpDye) return;
    salon::DumpDye* cup = curDumpDye;
    salon::DumpDye* bottle = emptyBottleDumpDye;
    if (isFrist)
    {
        isFrist = false;
        bottle->SetColor(cup->color);
    }

    // The bottle's colour is the mean of the poured colours weighted by the time each was poured.
    float delta = deltaTime * POUR_RATE;
    // The amount is added before the total is used as the divisor. Three equal steps of red and
    // one of blue blend by 1, 1/2, 1/3 and 1/4, leaving 3/4 red and 1/4 blue.
    dumpDyeRatio += delta;
    bottle->SetColor(engine::Color::Lerp(bottle->color, cup->color, delta / dumpDyeRatio));

    GameManager* gm = GameManager::Instance();
    if (gm && gm->gameType == GameType::Game1 && aimNail) aimNail->SetColor("_BaseColor", bottle->color);

    if (emptyBottleDemo)
    {
        // The level stops at FULL_HEIGHT, 4 s of pouring from 0, but the mix and the cup's fill
        // keep changing after that.
        emptyBottleDemo->height = std::min(emptyBottleDemo->height + delta, FULL_HEIGHT);
        auto* box = emptyBottle ? emptyBottle->GetComponent<engine::BoxCollider>() : nullptr;
        // The centre is in the bottle's local space, hence the division by its scale, skipped at
        // 0. Level 0.05 at scale 1 puts it at 0.032.
        if (box && emptyBottle->localScale.y != 0)
            box->center =
                engine::Vec3::up * (emptyBottleDemo->height / emptyBottle->localScale.y - BOTTLE_COLLIDER_DROP);
    }

    cup->transform->SetLocalEulerAngles(
        EaseAngles(cup->transform->localEulerAngles(), {0, 0, TILT_POURING}, deltaTime * curDyeTiltSpeed));

    if (DyeHeightData* progress = FindProgress(cup)) progress->curHeight += delta;
}

void DumpDyeManager::ShowCupProgress()
{
    if (!curDumpDye) return;
    DyeHeightData* progress = FindProgress(curDumpDye);
    PlayUI* hud = Hud();
    if (progress && hud) hud->SetDyeProgress(ShareProgress(*progress), curDumpDye->color);
}

DyeHeightData* DumpDyeManager::FindProgress(salon::DumpDye* cup)
{
    if (!cup) return nullptr;
    // RefOrder compares the watched object, so a temporary Ref finds the stored key. The returned
    // pointer lasts until InitDye clears the map.
    auto found = dyesProgress.find(engine::Ref<salon::DumpDye>(cup));
    return found == dyesProgress.end() ? nullptr : &found->second;
}

float DumpDyeManager::ShareProgress(const DyeHeightData& data)
{
    // Not clamped: 0.025 of an aim of 0.05 gives 0.5, and 0.075 gives 1.5.
    if (data.aimHeight > 0) return data.curHeight / data.aimHeight;
    // A cup with no share is done as soon as anything of it is poured.
    return data.curHeight > 0 ? 1.0f : 0.0f;
}

void DumpDyeManager::ShowDumpLine()
{
    PlayUI* hud = Hud();
    engine::Camera* camera = engine::Camera::main();
    if (hud && hud->handImage && camera && transform->childCount() > 1)
    {
        engine::Vector3 target = transform->GetChild(1)->position() - engine::Vec3::up * HINT_BELOW;
        engine::Vector3 screen = camera->WorldToScreenPoint(target);
        hud->handImage->transform->SetPosition({screen.x, screen.y, 0});
        hud->StartCoroutine(hud->ShowHand());
    }

    if (GM::showNail)
    {
        if (hud && hud->aimNailImage)
        {
            if (auto* animation = hud->aimNailImage->GetComponent<UIAnimation>())
            {
                animation->initialV3.y = DEBUG_AIM_NAIL_Y;
                animation->targetV3.y = DEBUG_AIM_NAIL_Y;
            }
            hud->aimNailImage->transform->localScale = engine::Vec3::one * DEBUG_AIM_NAIL_SCALE;
            hud->aimNailImage->gameObject->SetActive(true);
        }
    }
    else if (nailTf)
        engine::Tweens::LocalMove(nailTf, PREVIEW_NAIL_LOCAL, PREVIEW_SECONDS);
}

void DumpDyeManager::HideDumpLine()
{
    if (PlayUI* hud = Hud()) hud->SetDyeProgressUI(false);
}

bool DumpDyeManager::DumpDyeRight()
{
    DyeManager* pots = DyeManager::Instance();
    if (!pots || !emptyBottleDumpDye) return false;
    // Judges the colour alone; level and shares play no part. Above 60 means no RGB channel is off
    // by 0.4 or more.
    return pots->CalculateColorProgress(emptyBottleDumpDye->color) > RIGHT_PROGRESS;
}

} // namespace salon
