/*
 * Scalar, vector and rotation helpers, free of state, so calls may come in any order. Angles go in
 * and out in degrees and turn to radians only around the trigonometry. Much of the code guards the
 * edges: zero lengths, rounding that leaves a function's domain, angles that wrap, and casts that
 * would overflow.
 */
#include "engine/Math.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine
{

namespace Mathf
{
float Clamp(float value, float min, float max)
{
    return value < min ? min : (value > max ? max : value);
}
int Clamp(int value, int min, int max)
{
    return value < min ? min : (value > max ? max : value);
}
float Clamp01(float value)
{
    return Clamp(value, 0.0f, 1.0f);
}
float Lerp(float a, float b, float t)
{
    return a + (b - a) * Clamp01(t);
}
float LerpUnclamped(float a, float b, float t)
{
    return a + (b - a) * t;
}
float InverseLerp(float a, float b, float value)
{
    // An empty range has no position in it; 0 avoids dividing by zero.
    return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
}

float MoveTowards(float current, float target, float maxDelta)
{
    // Lands exactly on the target instead of stepping past it: from 9 towards 10 by at most 3
    // gives 10, not 12.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

bool Approximately(float a, float b)
{
    // The tolerance grows with the larger value. The Epsilon term keeps it above zero, since the
    // comparison is strict and 0 against 0 would otherwise fail.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8);
}

float Repeat(float t, float length)
{
    if (length == 0) return 0;
    // floor, unlike truncation, brings negatives up into the range: -30 over 360 has floor -1 and
    // gives 330. The clamp catches rounding just outside the ends.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float PingPong(float t, float length)
{
    // Folds a sawtooth of twice the length into a triangle: t = 5 with length 3 stays 5 in [0, 6],
    // then 3 - |5 - 3| = 1.
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}

float DeltaAngle(float current, float target)
{
    float delta = Repeat(target - current, 360.0f);
    // Over half a turn is shorter the other way: from 10 to 350 the difference is 340, so -20.
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float LerpAngle(float a, float b, float t)
{
    return a + DeltaAngle(a, b) * Clamp01(t);
}

int ToIntSaturated(double value)
{
    if (std::isnan(value)) return 0;
    // Casting a double outside the int range is undefined, so both ends are tested first; a double
    // holds each of them exactly.
    if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

int FloorToInt(float value)
{
    return ToIntSaturated(std::floor(static_cast<double>(value)));
}
int CeilToInt(float value)
{
    return ToIntSaturated(std::ceil(static_cast<double>(value)));
}
// Halves go to the even neighbour, like the runtime the rules were written for.
int RoundToInt(float value)
{
    // nearbyint follows the current rounding mode, by default to even: 2.5 gives 2 and 3.5 gives
    // 4.
    return ToIntSaturated(std::nearbyint(static_cast<double>(value)));
}
} // namespace Mathf

Vector3 Lerp(Vector3 a, Vector3 b, float t)
{
    return a + (b - a) * Mathf::Clamp01(t);
}
Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t)
{
    return a + (b - a) * t;
}
Vector2 Lerp(Vector2 a, Vector2 b, float t)
{
    return a + (b - a) * Mathf::Clamp01(t);
}

Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistance)
{
    Vector3 d = target - current;
    float len = glm::length(d);
    // The zero test still matters when maxDistance is negative: without it the division below
    // would be by zero.
    if (len <= maxDistance || len == 0.0f) return target;
    return current + d / len * maxDistance;
}

Vector3 Normalized(Vector3 v)
{
    float len = glm::length(v);
    return len > 1e-5f ? v / len : Vector3(0);
}

Vector2 Normalized(Vector2 v)
{
    float len = glm::length(v);
    return len > 1e-5f ? v / len : Vector2(0);
}

float Distance(Vector3 a, Vector3 b)
{
    return glm::length(a - b);
}
float Distance(Vector2 a, Vector2 b)
{
    return glm::length(a - b);
}
float Magnitude(Vector3 v)
{
    return glm::length(v);
}
float SqrMagnitude(Vector3 v)
{
    return glm::dot(v, v);
}

float Angle(Vector3 from, Vector3 to)
{
    float denom = std::sqrt(SqrMagnitude(from) * SqrMagnitude(to));
    if (denom < 1e-15f) return 0;
    // Rounding can push the cosine of parallel vectors just past 1, where acos returns NaN.
    float dot = Mathf::Clamp(glm::dot(from, to) / denom, -1.0f, 1.0f);
    return std::acos(dot) * Mathf::Rad2Deg;
}

bool Same(Vector3 a, Vector3 b)
{
    return SqrMagnitude(a - b) < 1e-10f;
}
bool Same(Vector2 a, Vector2 b)
{
    return glm::dot(a - b, a - b) < 1e-10f;
}

Quaternion Euler(Vector3 e)
{
    Quaternion qy = glm::angleAxis(e.y * Mathf::Deg2Rad, Vector3(0, 1, 0));
    Quaternion qx = glm::angleAxis(e.x * Mathf::Deg2Rad, Vector3(1, 0, 0));
    Quaternion qz = glm::angleAxis(e.z * Mathf::Deg2Rad, Vector3(0, 0, 1));
    return glm::normalize(qy * qx * qz);
}

Quaternion Euler(float x, float y, float z)
{
    return Euler(Vector3(x, y, z));
}

static float WrapDegrees(float a)
{
    a = std::fmod(a, 360.0f);
    if (a < 0) a += 360.0f;
    // Tiny negative angles from rounding, such as -0.0001, became 359.9999 above; they should read
    // as 0.
    if (a > 360.0f - 1e-3f) a = 0.0f;
    return a;
}

Vector3 ToEuler(Quaternion q)
{
    // R = Ry * Rx * Rz; m[col][row] in glm.
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    float sx = Mathf::Clamp(-m[2][1], -1.0f, 1.0f); // row 1, col 2 = -sin(x)
    // cos(x) from the other two entries of that column, so x stays accurate near the poles (asin does
    // not). Below the threshold float noise in y and z costs more than folding z into y (under 0.1 degree).
    float cx = std::sqrt(m[2][0] * m[2][0] + m[2][2] * m[2][2]);
    float x = std::atan2(sx, cx);
    float y, z;
    if (cx > 3e-4f)
    {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    }
    else
    {
        // Gimbal lock: fold z into y.
        y = std::atan2(-m[0][2], m[0][0]);
        // Here only a combination of y and z is fixed. At x = 90 it is y - z, so y = 50, z = 20
        // comes back as y = 30, z = 0: the same rotation.
        z = 0;
    }
    return Vector3(WrapDegrees(x * Mathf::Rad2Deg), WrapDegrees(y * Mathf::Rad2Deg), WrapDegrees(z * Mathf::Rad2Deg));
}

Quaternion AngleAxis(float degrees, Vector3 axis)
{
    return glm::angleAxis(degrees * Mathf::Deg2Rad, Normalized(axis));
}

Quaternion LookRotation(Vector3 forward, Vector3 up)
{
    Vector3 f = Normalized(forward);
    if (SqrMagnitude(f) == 0) return Identity();
    Vector3 r = glm::cross(up, f);
    if (SqrMagnitude(r) < 1e-12f) r = glm::cross(Vector3(0, 0, 1) == f ? Vector3(1, 0, 0) : Vector3(0, 1, 0), f);
    r = Normalized(r);
    Vector3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

Quaternion Slerp(Quaternion a, Quaternion b, float t)
{
    return glm::slerp(a, b, Mathf::Clamp01(t));
}
Quaternion Identity()
{
    return Quaternion(1, 0, 0, 0);
}

float Angle(Quaternion a, Quaternion b)
{
    // q and -q are the same rotation, so the sign of the dot product is dropped.
    float d = std::fabs(glm::dot(a, b));
    // acos is steep near 1 and would turn float noise into a visible angle; differences under
    // about 0.16 degrees therefore read as 0.
    return d > 1.0f - 1e-6f ? 0.0f : 2.0f * std::acos(std::min(d, 1.0f)) * Mathf::Rad2Deg;
}

} // namespace engine
