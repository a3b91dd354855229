/*
 * Stores one step per touch move and spends it in fixed time steps. ControlMove sets the direction
 * and length, Update converts frame time into due steps, and FixedStep applies the stored step
 * once, so standing still needs no further input.
 */
#include "game/painting/PlayerMove.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace salon
{

void PlayerMove::Awake()
{
    player = gameObject;
}

void PlayerMove::ControlStart(engine::Vector2 pos)
{
    lastMouseClickPos = pos;
}

void PlayerMove::ControlMove(engine::Vector2 pos)
{
    const engine::Vector2 d = pos - lastMouseClickPos;
    const float length = engine::Distance(pos, lastMouseClickPos);
    const float speed = (length <= radius ? speedCircleIn : speedCircleOut) * engine::Time::fixedDeltaTime;
    playerOffsets = engine::Normalized(engine::Vector3(d.x, 0, d.y)) * speed;
    // Rrag measures from the previous event; otherwise the origin stays at the touch start.
    if (moveType == MoveType::Rrag) lastMouseClickPos = pos;
}

void PlayerMove::Update()
{
    const float step = engine::Time::fixedDeltaTime;
    // A step of zero would keep the loop below running forever.
    if (step <= 0) return;
    fixedTimeOwed += engine::Time::deltaTime;
    while (fixedTimeOwed >= step)
    {
        fixedTimeOwed -= step;
        FixedStep();
    }
}

void PlayerMove::FixedStep()
{
    if (!player) return;
    engine::Transform* t = player->transform;
    // A zero step gives no direction to face.
    if (engine::SqrMagnitude(playerOffsets) > 0) t->LookAt(t->position() + playerOffsets);
    t->SetPosition(t->position() + playerOffsets);
    playerOffsets = engine::Vector3(0, 0, 0);
}

} // namespace salon
