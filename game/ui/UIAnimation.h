#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Sequence.h"
#include "engine/anim/AnimationCurve.h"

namespace salon
{

// What a UIAnimation animates.
enum class AnimationType
{
    AnchoredPosition = 0, // the interface rectangle's anchored position (x, y)
    Position = 1,         // world position
    LocalPositon = 2,     // local position
    LocalScale = 3,       // local scale
    LocalRotation = 4,    // rotation (Euler, world space)
    Alpha = 5             // alpha of the object's image
};

// How the show curve continues past its last key.
enum class AnimationMoveType
{
    Clamp = 0,
    PingPong = 1,
    Loop = 2
};

// Animates one property of its object along an authored curve (time in seconds -> factor, 0 at
// initialV3, 1 at targetV3). Shown on every activation while `enable` is set: how panels pop in. Played
// backward it ends by deactivating the object. Sequences started while one runs run beside it.
class UIAnimation : public engine::Component
{
public:
    engine::AnimationCurve animationCurveShow;                // drives every animation
    engine::AnimationCurve animationCurveHide;                // held for the scene; unused
    AnimationType animationType = AnimationType::Position;    // the property animated
    AnimationMoveType animationMoveType = AnimationMoveType::Clamp; // past the last key
    engine::Vector3 initialV3{0, 0, 0};                       // value at factor 0
    engine::Vector3 targetV3{0, 0, 0};                        // value at factor 1
    engine::Vector3 localInitialV3{0, 0, 0};                  // local position at creation; unread
    float initialAlpha = 0;                                   // alpha at factor 0
    float targetAlpha = 0;                                    // alpha at factor 1
    bool enable = true;                                       // show on every activation
    bool delay = false;                                       // held for the scene; unused
    float delayTime = 0;                                      // held for the scene; unused

    // Show ends this long after its start in PingPong and Loop (unless deactivated first), seconds.
    static constexpr float ENDLESS_SECONDS = 999.0f;

    // Schedules the show after `waitTime` seconds; nothing when the object is inactive.
    void ShowAnimation(float waitTime = 0);
    void ShowUIAnimaition();   // starts the show sequence
    void InvertedUIAnimation(); // starts the backward sequence (deactivates at its end)
    void HideUI();             // deactivates the object one frame later
    void SetAnimationCurve(engine::AnimationCurve animationCurve, bool play = false);
    // Sets curve, type and both ends; with `play` the show is scheduled after delayTime even when inactive.
    void SetAnimationCurve(engine::AnimationCurve animationCurve, AnimationType type, engine::Vector3 initial,
                           engine::Vector3 target, bool play = false, float delayTime = 0);

    engine::Sequence ShowUIAnimationFromCurve();
    engine::Sequence HideUIAnimationFromCurve();
    engine::Sequence InvertedUIAnimationFromCurve();

    // The value at factor `a`: clamped interpolation inside [0, 1], continued along the line past 1, and
    // the negated interpolation at -a below 0.
    engine::Vector3 ValueAt(float a) const;
    float AlphaAt(float a) const; // lerp(initialAlpha, targetAlpha, a), a clamped

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void Apply(float a, bool inverted);
};

} // namespace salon
