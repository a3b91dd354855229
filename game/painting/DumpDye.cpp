#include "game/painting/DumpDye.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/painting/DumpDyeManager.h"
#include "game/painting/demo_20.h"

#include <algorithm>

namespace salon
{

namespace
{
constexpr float MOVE_SECONDS = 0.5f;       // cup flights and turns
constexpr float ABOVE_BOTTLE = 0.3f;       // over the bottle's pivot, world up
constexpr float BESIDE_BOTTLE = 0.18f;     // along the bottle's right, so the lip sits over the mouth
constexpr float AUTO_HOLD_SECONDS = 3.0f;  // one automatic pour, from flight to stream end
constexpr float AUTO_START_SECONDS = 0.5f; // stream running before the level rises
constexpr float AUTO_BACK_WAIT = 0.2f;     // stream stopped before the flight home
constexpr float TOP_PALER = 0.4f;          // saturation taken off the surface colour
constexpr float TRANSITION_PALER = 0.2f;   // saturation taken off the band below the surface
constexpr float BOTTLE_COLLIDER_DROP = 0.018f;

engine::Vector3 OverBottle(const engine::Transform* bottle)
{
    return bottle->position() + engine::Vec3::up * ABOVE_BOTTLE + bottle->right() * BESIDE_BOTTLE;
}
} // namespace

void DumpDye::Awake()
{
    if (particleSystem) particleSystem->Stop(true, true);
}

std::shared_ptr<engine::Material> DumpDye::LiquidMaterial()
{
    // The liquid is drawn by the vessel itself or, when its drawn body hangs off the pivot, by the object
    // its liquid surface sits on.
    if (!material)
    {
        engine::Renderer* renderer = GetComponent<engine::Renderer>();
        if (!renderer && demo_20) renderer = demo_20->GetComponent<engine::Renderer>();
        if (renderer) material = renderer->material();
    }
    return material;
}

void DumpDye::InitDye(std::string value)
{
    if (!demo_20) demo_20 = GetComponent<salon::demo_20>();
    engine::Color parsed = color;
    if (!engine::Color::TryParseHtmlString(value, parsed))
        engine::Log::Warning("pouring", "cup colour \"{}\" does not parse; the cup keeps its colour", value);
    SetColor(parsed);
    if (particleSystem) particleSystem->startColor = color;
}

void DumpDye::SetColor(engine::Color value)
{
    if (auto liquid = LiquidMaterial())
    {
        float h = 0, s = 0, v = 0;
        engine::Color::RGBToHSV(value, h, s, v);
        liquid->SetColor("_Color", value);
        liquid->SetColor("_TopColor", engine::Color::HSVToRGB(h, std::max(0.0f, s - TOP_PALER), v));
        // Unclamped on purpose: a pale liquid gets a band brighter than itself; the shader clamps.
        liquid->SetColor("_TransitionColor", engine::Color::HSVToRGB(h, s - TRANSITION_PALER, v));
    }
    color = value;
}

void DumpDye::MoveToBottle(engine::Transform* bottle, float time)
{
    if (!bottle) return;
    engine::Ref<DumpDyeManager> manager = DumpDyeManager::Instance();
    engine::Tweens::Move(transform, OverBottle(bottle), MOVE_SECONDS).SetDelay(time);
    engine::Tweens::LocalRotate(transform, {0, 0, DumpDyeManager::TILT_HELD}, MOVE_SECONDS)
        .SetDelay(time)
        .OnComplete(
            [manager]
            {
                if (manager) manager->isDyeMove = false;
            });
}

void DumpDye::MoveToOriginPoint()
{
    engine::Tweens::LocalMove(transform, originPoint, MOVE_SECONDS);
    engine::Tweens::LocalRotate(transform, {0, 0, 0}, MOVE_SECONDS);
}

void DumpDye::DumpDyeToBottle(engine::Transform* bottle)
{
    if (!bottle) return;
    StartCoroutine(DumpDyeToBottleSequence(bottle));
}

engine::Color DumpDye::GetColor(engine::Color value)
{
    if (isEmpty)
    {
        isEmpty = false;
        return value;
    }
    return color;
}

engine::Sequence DumpDye::DumpDyeToBottleSequence(engine::Ref<engine::Transform> bottle)
{
    if (!bottle) co_return;
    engine::Ref<DumpDyeManager> manager = DumpDyeManager::Instance();
    engine::Vector3 oldPos = transform->position();
    engine::Tweens::Move(transform, OverBottle(bottle), MOVE_SECONDS);
    engine::Tweens::LocalRotate(transform, {0, 0, DumpDyeManager::TILT_POURING}, MOVE_SECONDS);
    co_await engine::Wait(MOVE_SECONDS);

    if (particleSystem) particleSystem->Play();
    co_await engine::Wait(AUTO_START_SECONDS);

    engine::Ref<DumpDye> vessel = bottle ? bottle->GetComponent<DumpDye>() : nullptr;
    engine::Ref<salon::demo_20> surface = bottle ? bottle->GetComponent<salon::demo_20>() : nullptr;
    if (manager && vessel && surface)
    {
        // Each automatic pour is one more share: the colour moves by 1/n toward the cup's, the level by a share.
        manager->dumpCount++;
        engine::Color startColor = vessel->GetColor(color);
        float weight = manager->dumpCount > 0 ? 1.0f / static_cast<float>(manager->dumpCount) : 1.0f;
        engine::Color aimColor = engine::Color::Lerp(vessel->color, color, weight);
        float share = manager->dumpTotalCount > 0
                          ? static_cast<float>(manager->dumpCount) / static_cast<float>(manager->dumpTotalCount)
                          : 1.0f;
        float aimLevel = std::min(1.0f, share) * DumpDyeManager::FULL_HEIGHT;
        float startLevel = surface->height;
        const float span = AUTO_HOLD_SECONDS - MOVE_SECONDS - AUTO_START_SECONDS;
        float remaining = span;
        while (remaining > 0 && bottle && vessel && surface)
        {
            surface->height = engine::Mathf::Lerp(startLevel, aimLevel, 1 - remaining / span);
            if (auto* box = bottle->GetComponent<engine::BoxCollider>(); box && bottle->localScale.y != 0)
                box->center = engine::Vec3::up * (surface->height / bottle->localScale.y - BOTTLE_COLLIDER_DROP);
            remaining -= engine::Time::deltaTime;
            vessel->SetColor(engine::Color::Lerp(startColor, aimColor, 1 - remaining / span));
            co_await engine::NextFrame();
        }
    }

    if (particleSystem) particleSystem->Stop();
    co_await engine::Wait(AUTO_BACK_WAIT);
    engine::Tweens::Move(transform, oldPos, MOVE_SECONDS);
    engine::Tweens::LocalRotate(transform, {0, 0, 0}, MOVE_SECONDS);
    co_await engine::Wait(MOVE_SECONDS);
}

} // namespace salon
