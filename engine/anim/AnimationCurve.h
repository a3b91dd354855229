#pragma once

#include <initializer_list>
#include <vector>

namespace engine
{

// One key of a curve. Tangents are slopes (value per second) on either side of the key; an infinite
// tangent makes the segment next to it a step.
struct Keyframe
{
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

// What a curve returns before its first key (preWrapMode) or after its last (postWrapMode).
enum class CurveWrapMode
{
    Once,     // holds the end value
    PingPong, // runs back and forth over the keys' time range
    Loop      // repeats the keys' time range
};

// A keyframe curve: cubic Hermite segments between keys sorted by time.
class AnimationCurve
{
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keyList); // sorted by time on the way in

    std::vector<Keyframe> keys; // sorted by time; AddKey keeps the order
    CurveWrapMode preWrapMode = CurveWrapMode::Once;
    CurveWrapMode postWrapMode = CurveWrapMode::Once;

    // 0 without keys, the key's value with one; NaN reads as the first key's time.
    float Evaluate(float time) const;
    // Inserts in time order; returns the key's index, or -1 (nothing added) when a key has that time.
    int AddKey(Keyframe key);
    int AddKey(float time, float value);
    // The number of keys.
    int length() const { return static_cast<int>(keys.size()); }

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // From (t0, v0) to (t1, v1), flat at both ends.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // The value `value` from t0 to t1.
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

private:
    float EvaluateInside(float time) const; // time within the keys' range
};

} // namespace engine
