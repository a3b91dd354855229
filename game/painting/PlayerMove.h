#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "game/painting/MoveType.h"

namespace engine
{
class GameObject;
}

namespace salon
{

// A plane mover driven by knob or drag input: faces and walks the way the finger points. Standalone; no
// part of the play flow uses it.
class PlayerMove : public engine::Component
{
public:
    MoveType moveType = MoveType::Rocker;    // scene
    float radius = 100;                      // screen px: inside it the slow speed applies
    float speedCircleIn = 0;                 // scene: units per second inside radius
    float speedCircleOut = 0;                // scene: units per second outside radius
    engine::Ref<engine::GameObject> player;  // own object
    engine::Vector2 lastMouseClickPos{0, 0}; // screen px the drag is measured from
    engine::Vector3 playerOffsets{0, 0, 0};  // step of the next physics step

    void ControlStart(engine::Vector2 pos);
    void ControlMove(engine::Vector2 pos);
    void ControlEnd(engine::Vector2) {}
    void Limit(engine::GameObject*) {}
    // One physics step: face the step, take it, forget it.
    void FixedStep();

protected:
    void Awake() override;
    void Update() override; // runs the physics steps due this frame

private:
    float fixedTimeOwed = 0; // scaled seconds not yet covered by physics steps
};

} // namespace salon
