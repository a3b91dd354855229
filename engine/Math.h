#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>

namespace engine
{

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

namespace Vec3
{
inline constexpr Vector3 zero{0, 0, 0};
inline constexpr Vector3 one{1, 1, 1};
inline constexpr Vector3 up{0, 1, 0};
inline constexpr Vector3 down{0, -1, 0};
inline constexpr Vector3 right{1, 0, 0};
inline constexpr Vector3 left{-1, 0, 0};
inline constexpr Vector3 forward{0, 0, 1};
inline constexpr Vector3 back{0, 0, -1};
} // namespace Vec3

namespace Mathf
{
inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
inline constexpr float Epsilon = 1.17549435e-38f;

float Clamp(float value, float min, float max);
int Clamp(int value, int min, int max);
float Clamp01(float value);
float Lerp(float a, float b, float t);          // t clamped to [0, 1]
float LerpUnclamped(float a, float b, float t);
float InverseLerp(float a, float b, float value);
float MoveTowards(float current, float target, float maxDelta);
bool Approximately(float a, float b);
float Repeat(float t, float length);
float PingPong(float t, float length);
float DeltaAngle(float current, float target);   // shortest signed difference, degrees
float LerpAngle(float a, float b, float t);
// Saturating float-to-int: NaN gives 0, values beyond the int range clamp to its ends.
int FloorToInt(float value);
int CeilToInt(float value);
int RoundToInt(float value);
int ToIntSaturated(double value);
} // namespace Mathf

// Vector helpers with the conventions the game expects.
Vector3 Lerp(Vector3 a, Vector3 b, float t);        // t clamped
Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t);
Vector2 Lerp(Vector2 a, Vector2 b, float t);
Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistance);
Vector3 Normalized(Vector3 v);                      // a near-zero vector gives the zero vector
Vector2 Normalized(Vector2 v);
float Distance(Vector3 a, Vector3 b);
float Distance(Vector2 a, Vector2 b);
float Magnitude(Vector3 v);
float SqrMagnitude(Vector3 v);
float Angle(Vector3 from, Vector3 to);             // unsigned, degrees
bool Same(Vector3 a, Vector3 b);                    // squared difference below 1e-10
bool Same(Vector2 a, Vector2 b);

// Rotations: Euler angles (degrees) compose as R = Ry * Rx * Rz (z first, then x, then y).
Quaternion Euler(Vector3 eulerDegrees);
Quaternion Euler(float x, float y, float z);
// Euler angles in [0, 360) per axis; a value within a hair of 360 reads as 0.
Vector3 ToEuler(Quaternion q);
Quaternion AngleAxis(float degrees, Vector3 axis);
Quaternion LookRotation(Vector3 forward, Vector3 up = Vec3::up);
Quaternion Slerp(Quaternion a, Quaternion b, float t);
Quaternion Identity();
float Angle(Quaternion a, Quaternion b);            // degrees

} // namespace engine
