/*
 * Plays a curve over time onto one property of the object. The public calls start or schedule
 * sequences; the show and the backward run step a time t each frame, evaluate the curve there and
 * pass the factor to Apply, which turns it into a vector or an alpha and writes it. OnEnable sets
 * the curve's wrap mode and starts the show. Sequences need an active object, so the calls that
 * start one check for that first.
 */
#include "game/ui/UIAnimation.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace salon
{

void UIAnimation::Awake()
{
    localInitialV3 = transform->localPosition;
}

void UIAnimation::OnEnable()
{
    if (!enable) return;
    // Evaluate follows the wrap mode past the last key, so it is set before the show starts.
    switch (animationMoveType)
    {
    case AnimationMoveType::Clamp: animationCurveShow.postWrapMode = engine::CurveWrapMode::Once; break;
    case AnimationMoveType::PingPong: animationCurveShow.postWrapMode = engine::CurveWrapMode::PingPong; break;
    case AnimationMoveType::Loop: animationCurveShow.postWrapMode = engine::CurveWrapMode::Loop; break;
    }
    ShowUIAnimaition();
}

void UIAnimation::ShowAnimation(float waitTime)
{
    if (!gameObject->activeInHierarchy()) return;
    Invoke(&UIAnimation::ShowUIAnimaition, waitTime);
}

void UIAnimation::ShowUIAnimaition()
{
    // A scheduled show may come due while the object is hidden; a sequence cannot run there.
    if (!gameObject->activeInHierarchy()) return;
    StartCoroutine(ShowUIAnimationFromCurve());
}

void UIAnimation::InvertedUIAnimation()
{
    if (!gameObject->activeInHierarchy()) return;
    StartCoroutine(InvertedUIAnimationFromCurve());
}

void UIAnimation::HideUI()
{
    if (!gameObject->activeInHierarchy()) return;
    StartCoroutine(HideUIAnimationFromCurve());
}

// Replaces the wrap mode along with the curve; OnEnable is what sets it to match
// animationMoveType.
void UIAnimation::SetAnimationCurve(engine::AnimationCurve animationCurve, bool play)
{
    animationCurveShow = std::move(animationCurve);
    if (play) ShowAnimation(0);
}

void UIAnimation::SetAnimationCurve(engine::AnimationCurve animationCurve, AnimationType type,
                                    engine::Vector3 initial, engine::Vector3 target, bool play, float delayTime)
{
    animationCurveShow = std::move(animationCurve);
    animationType = type;
    initialV3 = initial;
    targetV3 = target;
    // Scheduled even on a hidden object: the show then starts if it is active when the delay is over.
    if (play) Invoke(&UIAnimation::ShowUIAnimaition, delayTime);
}

engine::Vector3 UIAnimation::ValueAt(float a) const
{
    // Lerp stops at the ends, so the overshoot is added by hand. From 0 to 10, a = 0.5 gives 5, a
    // = 1.2 gives 10 + 2 = 12 and a = -0.2 gives -2.
    engine::Vector3 v = engine::Lerp(initialV3, targetV3, a);
    if (a > 1)
        v += (targetV3 - initialV3) * (a - 1);
    else if (a < 0)
        v = -engine::Lerp(initialV3, targetV3, -a);
    return v;
}

float UIAnimation::AlphaAt(float a) const
{
    return engine::Mathf::Lerp(initialAlpha, targetAlpha, a);
}

void UIAnimation::Apply(float a, bool inverted)
{
    if (animationType == AnimationType::Alpha)
    {
        if (auto* image = GetComponent<engine::Image>()) image->color.a = AlphaAt(a);
        return;
    }
    const engine::Vector3 v = ValueAt(a);
    switch (animationType)
    {
    case AnimationType::AnchoredPosition:
        if (inverted) return; // played backward the anchored position is left alone
        if (auto* rect = dynamic_cast<engine::RectTransform*>(transform)) rect->SetAnchoredPosition({v.x, v.y});
        break;
    case AnimationType::Position: transform->SetPosition(inverted ? initialV3 + v : v); break;
    case AnimationType::LocalPositon: transform->localPosition = v; break;
    case AnimationType::LocalScale: transform->localScale = v; break;
    case AnimationType::LocalRotation: transform->SetEulerAngles(v); break;
    case AnimationType::Alpha: break;
    }
}

engine::Sequence UIAnimation::ShowUIAnimationFromCurve()
{
    // This check also keeps keys.back() from being read on an empty curve.
    if (animationCurveShow.length() < 2) co_return;
    const float end =
        animationMoveType == AnimationMoveType::Clamp ? animationCurveShow.keys.back().time : ENDLESS_SECONDS;
    float t = 0;
    while (t < end)
    {
        t += engine::Time::deltaTime;
        // With a last key at 0.5 and 0.2-second frames, t is 0.2, 0.4 and 0.6: the final step
        // lands at or past the end.
        Apply(animationCurveShow.Evaluate(t), false);
        co_await engine::NextFrame();
    }
    co_await engine::NextFrame();
}

engine::Sequence UIAnimation::HideUIAnimationFromCurve()
{
    co_await engine::NextFrame();
    gameObject->SetActive(false);
}

engine::Sequence UIAnimation::InvertedUIAnimationFromCurve()
{
    if (animationCurveShow.length() < 2)
    {
        engine::Log::Warning("ui", "时间过短");
        co_return;
    }
    // Only a clamped show ends at the last key, where the backward run starts; the other modes run
    // on past it.
    if (animationMoveType != AnimationMoveType::Clamp)
    {
        engine::Log::Warning("ui", "AnimationType类型不对");
        co_return;
    }
    float t = animationCurveShow.keys.back().time;
    while (t > 0)
    {
        t -= engine::Time::deltaTime;
        Apply(animationCurveShow.Evaluate(t), true);
        co_await engine::NextFrame();
    }
    // Deactivated after the final step, which is taken at t <= 0. The next activation plays the
    // show again if `enable` is set.
    gameObject->SetActive(false);
}

} // namespace salon
