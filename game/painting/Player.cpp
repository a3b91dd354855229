/*
 * Moves the pen by the difference between successive touch positions and turns a touch that ends
 * near its start into a dip. ControlStart must come first, since it sets both reference points;
 * ControlMove then moves, clamps and paints according to the game phase, and ControlEnd casts a
 * ray to find a pot. isCanDraw gates painting in Play as well as new dips, and PenDye clears it.
 */
#include "game/painting/Player.h"

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "game/core/G.h"
#include "game/flow/GM.h"
#include "game/flow/GameManager.h"
#include "game/painting/Dye.h"
#include "game/painting/Pen.h"
#include "game/ui/PlayUI.h"

#include <algorithm>

namespace salon
{

namespace
{

// Keeps target's local x and z inside a phase's box; y is left alone.
void ClampLocalXZ(engine::Transform* target, float minX, float maxX, float minZ, float maxZ)
{
    if (!target) return;
    engine::Vector3 p = target->localPosition;
    p.x = std::clamp(p.x, minX, maxX);
    p.z = std::clamp(p.z, minZ, maxZ);
    target->localPosition = p;
}

} // namespace

GameManager* Player::Flow()
{
    // An unsuccessful search is repeated on the next call; only a found controller is cached.
    if (!flow) flow = engine::GameObject::FindObjectOfType<GameManager>(true);
    return flow.Get();
}

void Player::Awake()
{
    player = gameObject;
}

void Player::ControlStart(engine::Vector2 pos)
{
    lastMouseClickPos = originalPos = pos;
    darwOffset = engine::Vector3(0, 0, 0);
}

void Player::ControlMove(engine::Vector2 pos)
{
    const engine::Vector2 d = pos - lastMouseClickPos;
    // At least 1, so a zero screen width cannot divide by zero. At speed 0.2 on a 1080 px wide
    // screen, a 540 px drag moves the pen 0.1 units; screen y becomes world z.
    const float w = static_cast<float>(std::max(1, engine::Screen::width));
    // Both axes over the width, so a drag moves the pen at the same rate either way.
    darwOffset = engine::Vector3(darwSpeed * d.x / w, 0, darwSpeed * d.y / w);

    GameManager* gm = Flow();
    const GamePhase phase = gm ? gm->gp : GamePhase::Play;
    if (pen && phase == GamePhase::Play)
    {
        if (isDeyEnd)
        {
            isDeyEnd = false;
            lastMouseClickPos = pos;
        }
        if (isCanDraw)
        {
            pen->transform->SetPosition(pen->transform->position() + darwOffset);
            // Clamped before Draw, so in Play the pen paints from inside the box.
            LimitPosWithPlayPhase(pen->transform);
            pen->Draw();
        }
    }
    else if (pen && phase == GamePhase::DrawNail)
    {
        // Painting comes before the clamp in this phase.
        pen->transform->SetPosition(pen->transform->position() + darwOffset);
        pen->Draw();
        LimitPosWithDrawNailPhase(pen->transform);
    }
    // Updated even when the pen is held, so finger travel during a dip is not saved up and applied
    // as one jump afterwards.
    lastMouseClickPos = pos;
}

void Player::ControlEnd(engine::Vector2 pos)
{
    // Comes before the early returns, so the drawing animation is switched off wherever the touch
    // ends.
    if (pen) pen->PenDarwAnimation(false);
    engine::Camera* camera = engine::Camera::main();
    if (!camera || !pen) return;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(camera->ScreenPointToRay(engine::Vector3(pos.x, pos.y, 0)), hit, TAP_RAY_DISTANCE))
        return;
    if (!isCanDraw || !hit.gameObject || !hit.gameObject->CompareTag(G::Tag::COLOR)) return;
    // Only the two end points are compared, so a finger that wanders off and comes back still
    // taps; exactly 100 px is already a drag.
    if (engine::Distance(originalPos, pos) >= TAP_MAX_DISTANCE) return; // a drag, not a tap
    if (Dye* dye = hit.gameObject->GetComponent<Dye>()) pen->PenDye(dye);
}

void Player::LimitPosWithPlayPhase(engine::Transform* target)
{
    ClampLocalXZ(target, PLAY_MIN_X, PLAY_MAX_X, PLAY_MIN_Z, PLAY_MAX_Z);
}

void Player::LimitPosWithDrawNailPhase(engine::Transform* target)
{
    ClampLocalXZ(target, NAIL_MIN_X, NAIL_MAX_X, NAIL_MIN_Z, NAIL_MAX_Z);
}

engine::Sequence Player::PenDye(engine::Ref<Dye> dye, float time)
{
    isCanDraw = false;
    GameManager* gm = Flow();
    PlayUI* ui = gm ? gm->playUI.Get() : nullptr;
    engine::Camera* camera = engine::Camera::main();
    // When the hint is shown its 0.6 s comes on top of `time`; if anything it needs is absent, the
    // sequence just waits `time`.
    if (GM::showHand && ui && ui->handImage && dye && camera)
    {
        const engine::Vector3 at =
            dye->transform->position() - engine::Vec3::forward * 0.17f - engine::Vec3::right * 0.01f;
        ui->handImage->gameObject->SetActive(true);
        ui->handImage->transform->SetPosition(camera->WorldToScreenPoint(at));
        co_await engine::Wait(0.6f);
        if (ui && ui->handImage) ui->handImage->gameObject->SetActive(false);
    }
    // isCanDraw returns at the end of the pen's dip animation.
    co_await engine::Wait(time);
}

} // namespace salon
