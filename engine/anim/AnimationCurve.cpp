/*
 * Builds and evaluates curves made of cubic Hermite segments. Evaluate settles the degenerate
 * cases and folds a time outside the keys back into their range, then EvaluateInside finds the
 * segment around that time and blends its two ends. The segment search relies on keys being sorted
 * by time, an order that the list constructor and AddKey set up and that code writing to keys
 * directly has to keep.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine
{

namespace
{
// Time within [start, start + length] for a wrap mode; `length` > 0.
float Wrap(float time, float start, float length, CurveWrapMode mode)
{
    // Both modes divide with floor, which rounds down for negative values too, so a time before
    // the start still lands in range: with start 0 and length 2, looping -0.5 gives 1.5.
    float local = time - start;
    if (mode == CurveWrapMode::Loop)
        local = local - std::floor(local / length) * length;
    else
    {
        float period = 2 * length;
        local = local - std::floor(local / period) * period;
        // The second half of the period runs backwards: with length 2, a local time of 3 becomes 4
        // - 3 = 1.
        if (local > length) local = period - local;
    }
    // The clamp absorbs rounding that could push the result just outside the range.
    return start + std::clamp(local, 0.0f, length);
}
} // namespace

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keyList) : keys(keyList)
{
    // Stable, so keys that share a time stay in list order; at that time the last of them starts
    // the segment.
    std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

float AnimationCurve::Evaluate(float time) const
{
    if (keys.empty()) return 0;
    const Keyframe& first = keys.front();
    const Keyframe& last = keys.back();
    if (keys.size() == 1 || std::isnan(time)) return first.value;
    float length = last.time - first.time;
    // With all keys at one time there is no range to wrap or divide by, so the curve is a step
    // from the first value to the last.
    if (!(length > 0) || !std::isfinite(length)) return time < last.time ? first.value : last.value;
    if (time < first.time)
    {
        if (preWrapMode == CurveWrapMode::Once || !std::isfinite(time)) return first.value;
        time = Wrap(time, first.time, length, preWrapMode);
    }
    else if (time > last.time)
    {
        if (postWrapMode == CurveWrapMode::Once || !std::isfinite(time)) return last.value;
        time = Wrap(time, first.time, length, postWrapMode);
    }
    return EvaluateInside(time);
}

float AnimationCurve::EvaluateInside(float time) const
{
    // The segment [keys[i - 1], keys[i]] holding time. A scan, not a binary search: curves have a handful of
    // keys, and keys that a caller left unsorted then give a wrong value instead of undefined behaviour.
    auto it = std::find_if(keys.begin(), keys.end(), [time](const Keyframe& k) { return time < k.time; });
    if (it == keys.begin()) return keys.front().value;
    // The search is strict, so the last key's own time finds no later key and ends here.
    if (it == keys.end()) return keys.back().value;
    const Keyframe& a = *(it - 1);
    const Keyframe& b = *it;
    float dt = b.time - a.time;
    if (!(dt > 0)) return b.value;
    // The step holds a's value until b's time, where the next segment takes over.
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
    float s = (time - a.time) / dt;
    float s2 = s * s;
    float s3 = s2 * s;
    // Hermite weights: s = 0 leaves only a.value and s = 1 only b.value; at s = 0.5 they are 0.5,
    // 0.125, 0.5 and -0.125. Multiplying by dt turns slopes per second into slopes per segment.
    float h00 = 2 * s3 - 3 * s2 + 1;
    float h10 = s3 - 2 * s2 + s;
    float h01 = -2 * s3 + 3 * s2;
    float h11 = s3 - s2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

int AnimationCurve::AddKey(Keyframe key)
{
    // A NaN time has no place in the order, and an infinite one would make the key range infinite.
    if (!std::isfinite(key.time)) return -1;
    auto it =
        std::lower_bound(keys.begin(), keys.end(), key.time, [](const Keyframe& k, float t) { return k.time < t; });
    if (it != keys.end() && it->time == key.time) return -1;
    auto index = it - keys.begin(); // before the insert, which may move the keys
    keys.insert(it, key);
    return static_cast<int>(index);
}

int AnimationCurve::AddKey(float time, float value)
{
    return AddKey(Keyframe{time, value, 0, 0});
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd)
{
    if (timeStart == timeEnd) return AnimationCurve{{timeStart, valueStart, 0, 0}};
    // From (0, 0) to (2, 6) the slope is 3; using it at both inner tangents reduces the cubic to a
    // straight line.
    float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve{{timeStart, valueStart, 0, slope}, {timeEnd, valueEnd, slope, 0}};
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd)
{
    if (timeStart == timeEnd) return AnimationCurve{{timeStart, valueStart, 0, 0}};
    return AnimationCurve{{timeStart, valueStart, 0, 0}, {timeEnd, valueEnd, 0, 0}};
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value)
{
    // Equal ends with flat tangents stay constant, because h00 + h01 is 1 for every s.
    return EaseInOut(timeStart, value, timeEnd, value);
}

} // namespace engine
