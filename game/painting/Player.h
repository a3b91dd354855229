#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Sequence.h"

namespace engine
{
class GameObject;
class Transform;
} // namespace engine

namespace salon
{

class Dye;
class GameManager;
class Pen;

// Turns finger drags into pen movement in the Play and DrawNail phases, and a short tap on a pot into a
// dip. Sits at the world origin unrotated: the pen is moved in world and clamped in local numbers.
class Player : public engine::Component
{
public:
    engine::Ref<engine::GameObject> player;  // own object, taken at creation
    engine::Ref<Pen> pen;                    // scene: the pen it moves
    float darwSpeed = 0.2f;                  // world units per full screen width of drag
    engine::Vector3 darwOffset{0, 0, 0};     // pen displacement of the latest move
    bool isCanDraw = true;                   // false from a dip until the dip animation ends
    bool isDeyEnd = false;                   // a dip animation has just ended; consumed by the next move
    engine::Vector2 lastMouseClickPos{0, 0}; // screen px of the previous touch event
    engine::Vector2 originalPos{0, 0};       // screen px where the current touch began

    static constexpr float TAP_MAX_DISTANCE = 100.0f; // screen px: a touch ending closer dips
    static constexpr float TAP_RAY_DISTANCE = 10.0f;  // tap ray length
    static constexpr float PLAY_MIN_X = -0.35f, PLAY_MAX_X = 0.3f, PLAY_MIN_Z = -0.5f, PLAY_MAX_Z = 0.35f;
    static constexpr float NAIL_MIN_X = 6.8f, NAIL_MAX_X = 7.05f, NAIL_MIN_Z = 1.15f, NAIL_MAX_Z = 1.45f;

    void ControlStart(engine::Vector2 pos);
    // Also used for stationary touches.
    void ControlMove(engine::Vector2 pos);
    void ControlEnd(engine::Vector2 pos);
    // Clamps local x to [-0.35, 0.3] and z to [-0.5, 0.35]; y kept.
    void LimitPosWithPlayPhase(engine::Transform* target);
    // Clamps local x to [6.8, 7.05] and z to [1.15, 1.45]; y kept.
    void LimitPosWithDrawNailPhase(engine::Transform* target);
    // The dip's hold on the pen: no new dip, no movement, for `time` s (and the debug hand hint).
    engine::Sequence PenDye(engine::Ref<Dye> dye, float time);

protected:
    void Awake() override;

private:
    // The level controller, found once (never created): without one the Player moves as in Play.
    GameManager* Flow();

    engine::Ref<GameManager> flow; // cache of Flow()
};

} // namespace salon
