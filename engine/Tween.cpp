/*
 * Runs timed changes of values. The factory functions pack a start capture and an apply function
 * into a TweenData, append it to one shared list and return a handle to the same data. Update,
 * which has to run once per frame, steps the live entries: Step waits out the delay, captures the
 * start value and feeds eased progress to the apply function. Ending a tween marks it dead first,
 * so handles and loops already under way notice, and Update later sweeps dead entries out of the
 * list.
 */
#include "engine/Tween.h"

#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/Transform.h"

#include <cmath>
#include <vector>

namespace engine
{

float Evaluate(Ease ease, float t)
{
    // The ends are returned exactly because some formulas miss them: InExpo at 0 would give 2^-10,
    // about 0.001.
    if (t <= 0)
        return 0;
    if (t >= 1)
        return 1;
    constexpr float PI = Mathf::PI;
    // c3 is c1 + 1 so that InBack ends at c3 - c1 = 1.
    constexpr float c1 = 1.70158f, c2 = c1 * 1.525f, c3 = c1 + 1.0f;
    constexpr float c4 = 2 * PI / 3, c5 = 2 * PI / 4.5f;
    // Four parabolas of equal steepness, each shifted to its own centre and raised so that its
    // neighbours meet it. For x = 0.5 the second applies: x becomes about -0.045, and the result
    // is about 0.0156 + 0.75 = 0.766.
    auto outBounce = [](float x) {
        constexpr float n1 = 7.5625f, d1 = 2.75f;
        if (x < 1 / d1)
            return n1 * x * x;
        if (x < 2 / d1)
        {
            x -= 1.5f / d1;
            return n1 * x * x + 0.75f;
        }
        if (x < 2.5f / d1)
        {
            x -= 2.25f / d1;
            return n1 * x * x + 0.9375f;
        }
        x -= 2.625f / d1;
        return n1 * x * x + 0.984375f;
    };
    switch (ease)
    {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * PI / 2);
    case Ease::OutSine: return std::sin(t * PI / 2);
    case Ease::InOutSine: return -(std::cos(PI * t) - 1) / 2;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
    // Both halves meet at 0.5: 2 * 0.25 on the left, 1 - 1 / 2 on the right.
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1 - std::pow(1 - t, 3.0f);
    case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: return 1 - std::pow(1 - t, 4.0f);
    case Ease::InOutQuart: return t < 0.5f ? 8 * t * t * t * t : 1 - std::pow(-2 * t + 2, 4.0f) / 2;
    case Ease::InExpo: return std::pow(2.0f, 10 * t - 10);
    case Ease::OutExpo: return 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
        return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
    // Dips below 0 on the way, to about -0.088 at t = 0.5, so appliers must accept progress
    // outside 0..1.
    case Ease::InBack: return c3 * t * t * t - c1 * t * t;
    case Ease::OutBack: return 1 + c3 * std::pow(t - 1, 3.0f) + c1 * std::pow(t - 1, 2.0f);
    case Ease::InOutBack:
        return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((c2 + 1) * 2 * t - c2)) / 2
                        : (std::pow(2 * t - 2, 2.0f) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
    case Ease::InElastic: return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * c4);
    case Ease::OutElastic: return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * c4) + 1;
    case Ease::InOutElastic:
        return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c5)) / 2
                        : (std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c5)) / 2 + 1;
    // The out curve mirrored in both time and value.
    case Ease::InBounce: return 1 - outBounce(1 - t);
    case Ease::OutBounce: return outBounce(t);
    case Ease::InOutBounce: return t < 0.5f ? (1 - outBounce(1 - 2 * t)) / 2 : (1 + outBounce(2 * t - 1)) / 2;
    }
    return t;
}

// State of one tween, shared by the list and its handles, so a handle stays usable after the list
// has dropped the entry.
struct TweenData
{
    // Null when the tween is tied to no object; such a tween never counts as orphaned.
    std::shared_ptr<ObjectHandle> target;
    float duration = 0;
    float delay = 0;
    // Counts the delay too.
    float elapsed = 0;
    Ease ease = DEFAULT_EASE;
    bool begun = false;
    bool dead = false;
    int createdFrame = 0;
    std::function<void()> begin;         // captures start values when the delay has passed
    std::function<void(float)> apply;    // eased progress 0..1
    std::function<void()> complete;
};

namespace
{
// List order is start order, which decides who writes last when tweens share a property.
std::vector<std::shared_ptr<TweenData>>& All()
{
    static std::vector<std::shared_ptr<TweenData>> list;
    return list;
}

Tween Add(Object* target, float duration, std::function<void()> begin, std::function<void(float)> apply)
{
    auto d = std::make_shared<TweenData>();
    d->target = target ? target->GetHandle() : nullptr;
    d->duration = duration;
    d->begin = std::move(begin);
    d->apply = std::move(apply);
    d->createdFrame = Time::frameCount;
    All().push_back(d);
    return Tween(d);
}

// The handle outlives its object, and its inner pointer is null once the object is gone.
bool TargetGone(const TweenData& d) { return d.target && !d.target->target; }

// Moves a tween by dt; returns true when it reached its end this step.
bool Step(TweenData& d, float dt)
{
    d.elapsed += dt;
    if (d.elapsed < d.delay)
        return false;
    if (!d.begun)
    {
        d.begun = true;
        if (d.begin)
            d.begin();
    }
    // Time beyond the delay counts at once: delay 1, duration 2 and elapsed 1.5 give 0.25. A
    // duration of 0 finishes on the first step after the delay, without dividing.
    float t = d.duration > 0 ? (d.elapsed - d.delay) / d.duration : 1.0f;
    // The tolerance absorbs rounding in the summed frame times; progress is then set to exactly 1
    // so the end value is hit.
    bool done = t >= 1.0f - 1e-5f;
    d.apply(Evaluate(d.ease, done ? 1.0f : t));
    return done;
}

// Each tween kind captures its start lazily, so several tweens of one property chain in start order.
struct Vec3Tween
{
    // A raw pointer: Update and Kill test TargetGone before they run functions that use it.
    Transform* target;
    Vector3 from{0}, to{0};
};
} // namespace

Tween& Tween::SetDelay(float seconds)
{
    if (data)
        data->delay = seconds;
    return *this;
}

Tween& Tween::SetEase(Ease ease)
{
    if (data)
        data->ease = ease;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback)
{
    if (data)
        data->complete = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete)
{
    if (!data || data->dead)
        return;
    // Set before the callbacks, so a completion that kills this tween again returns at once.
    data->dead = true;
    if (complete && !TargetGone(*data))
    {
        // A tween killed during its delay has no start value yet, so it is captured before the
        // jump to the end.
        if (!data->begun && data->begin)
            data->begin();
        data->apply(1.0f);
        if (data->complete)
            data->complete();
    }
}

bool Tween::IsActive() const { return data && !data->dead && !TargetGone(*data); }

namespace Tweens
{

namespace
{
// An axis of -1 writes the whole vector. With 0 to 2, only that component is written and the
// others are reread at each step, so a MoveY can run beside a tween that changes x.
Tween MoveImpl(Transform* t, Vector3 to, float duration, bool local, int axis)
{
    auto s = std::make_shared<Vec3Tween>();
    s->target = t;
    s->to = to;
    return Add(
        t, duration, [s, local] { s->from = local ? s->target->localPosition : s->target->position(); },
        [s, local, axis](float k) {
            Vector3 v = LerpUnclamped(s->from, s->to, k);
            Vector3 cur = local ? s->target->localPosition : s->target->position();
            if (axis >= 0)
            {
                cur[axis] = v[axis];
                v = cur;
            }
            if (local)
                s->target->localPosition = v;
            else
                s->target->SetPosition(v);
        });
}

Tween RotateImpl(Transform* t, Vector3 eulerTo, float duration, bool local)
{
    struct Rot
    {
        Transform* target;
        Quaternion from{1, 0, 0, 0}, to{1, 0, 0, 0};
    };
    auto s = std::make_shared<Rot>();
    s->target = t;
    s->to = Euler(eulerTo);
    return Add(
        t, duration, [s, local] { s->from = local ? s->target->localRotation : s->target->rotation(); },
        [s, local](float k) {
            // At k = 1 or above, including the overshoot of some eases, the end rotation is used
            // as is.
            Quaternion q = k >= 1.0f ? s->to : glm::slerp(s->from, s->to, k);   // slerp takes the short arc
            if (local)
                s->target->localRotation = q;
            else
                s->target->SetRotation(q);
        });
}
} // namespace

Tween Move(Transform* target, Vector3 to, float duration) { return MoveImpl(target, to, duration, false, -1); }
Tween LocalMove(Transform* target, Vector3 to, float duration) { return MoveImpl(target, to, duration, true, -1); }
Tween MoveY(Transform* target, float to, float duration)
{
    return MoveImpl(target, Vector3(0, to, 0), duration, false, 1);
}
Tween LocalMoveY(Transform* target, float to, float duration)
{
    return MoveImpl(target, Vector3(0, to, 0), duration, true, 1);
}
Tween Rotate(Transform* target, Vector3 eulerTo, float duration) { return RotateImpl(target, eulerTo, duration, false); }
Tween LocalRotate(Transform* target, Vector3 eulerTo, float duration)
{
    return RotateImpl(target, eulerTo, duration, true);
}

Tween Scale(Transform* target, Vector3 to, float duration)
{
    auto s = std::make_shared<Vec3Tween>();
    s->target = target;
    s->to = to;
    return Add(
        target, duration, [s] { s->from = s->target->localScale; },
        [s](float k) { s->target->localScale = LerpUnclamped(s->from, s->to, k); });
}

Tween Scale(Transform* target, float to, float duration) { return Scale(target, Vector3(to), duration); }

Tween To(Object* target, float from, float to, float duration, std::function<void(float)> setter)
{
    // No start capture is needed, since the caller gives the start value.
    return Add(target, duration, nullptr,
               [from, to, setter = std::move(setter)](float k) { setter(from + (to - from) * k); });
}

int Kill(const Object* target, bool complete)
{
    if (!target)
        return 0;
    int n = 0;
    // Copy: completion callbacks may start or kill tweens.
    auto list = All();
    // The dead flag is tested at each entry because an earlier completion may have killed a later
    // one.
    for (auto& d : list)
        if (!d->dead && d->target && d->target->target == target)
        {
            Tween(d).Kill(complete);
            n++;
        }
    return n;
}

int Count()
{
    int n = 0;
    for (auto& d : All())
        if (!d->dead && !TargetGone(*d))
            n++;
    return n;
}

void Update()
{
    float dt = Time::deltaTime;
    // Tweens started during this step begin next frame.
    auto list = All();
    for (auto& d : list)
    {
        if (d->dead)
            continue;
        if (TargetGone(*d))
        {
            d->dead = true;
            continue;
        }
        // Also holds back tweens made earlier in this frame, so they are not charged for time
        // before they existed.
        if (d->createdFrame == Time::frameCount)
            continue;
        if (Step(*d, dt))
        {
            // Marked before the callback, so the tween's handle already reads as inactive inside
            // it.
            d->dead = true;
            if (d->complete)
                d->complete();
        }
    }
    // Sweeps the live list, not the copy, so tweens that callbacks have added stay.
    std::erase_if(All(), [](auto& d) { return d->dead; });
}

void KillAll()
{
    // Clearing alone is not enough: handles, and an Update in progress with its copy, still hold
    // the data and must see it as dead.
    for (auto& d : All())
        d->dead = true;
    All().clear();
}

} // namespace Tweens
} // namespace engine
