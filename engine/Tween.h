#pragma once

#include "engine/Math.h"

#include <functional>
#include <memory>

namespace engine
{

class Object;
class Transform;
struct ObjectHandle;

enum class Ease
{
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce
};

// The one easing of every tween that names none.
inline constexpr Ease DEFAULT_EASE = Ease::OutQuad;

// Eased progress for t in [0, 1]; 0 maps to 0 and 1 to 1 for every easing.
float Evaluate(Ease ease, float t);

struct TweenData;

// A handle to a running tween; setters chain. Dropping the handle does not stop the tween.
class Tween
{
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenData> d) : data(std::move(d)) {}
    Tween& SetDelay(float seconds);
    Tween& SetEase(Ease ease);
    Tween& OnComplete(std::function<void()> callback);
    // Stops the tween; with complete, it first jumps to its end and calls its completion.
    void Kill(bool complete = false);
    bool IsActive() const;

private:
    std::shared_ptr<TweenData> data;
};

// Tweens of transforms (and of any value through To). They advance once per frame in scaled time,
// whether or not their target is active; a tween whose target was destroyed is dropped silently.
// Tweens on one property all write, in start order, so the latest started wins.
namespace Tweens
{
Tween Move(Transform* target, Vector3 to, float duration);
Tween LocalMove(Transform* target, Vector3 to, float duration);
Tween MoveY(Transform* target, float to, float duration);
Tween LocalMoveY(Transform* target, float to, float duration);
Tween Rotate(Transform* target, Vector3 eulerTo, float duration);        // shortest way
Tween LocalRotate(Transform* target, Vector3 eulerTo, float duration);   // shortest way
Tween Scale(Transform* target, Vector3 to, float duration);
Tween Scale(Transform* target, float to, float duration);
// A float from `from` to `to`, applied through `setter`; `target` ties it to an object for Kill.
Tween To(Object* target, float from, float to, float duration, std::function<void(float)> setter);
// Stops every tween of `target` (without completing them, unless asked). Returns how many.
int Kill(const Object* target, bool complete = false);
int Count();
// Frame step.
void Update();
void KillAll();
} // namespace Tweens

inline int KillTweens(const Object* target, bool complete = false) { return Tweens::Kill(target, complete); }

} // namespace engine
