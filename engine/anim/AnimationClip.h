#pragma once

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/anim/AnimationCurve.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine
{

class GameObject;
class Transform;

// A transform value that a curve drives.
enum class AnimatedProperty
{
    LocalPositionX,
    LocalPositionY,
    LocalPositionZ,
    LocalEulerAnglesX,
    LocalEulerAnglesY,
    LocalEulerAnglesZ,
    LocalScaleX,
    LocalScaleY,
    LocalScaleZ
};

// "localPosition.x", "localEulerAngles.y", "localScale.z" and so on; nullopt for any other name.
std::optional<AnimatedProperty> ParseAnimatedProperty(const std::string& name);

// A curve driving one property of the object at `path`, relative to the animated object.
struct CurveBinding
{
    std::string path; // "" is the animated object itself; "a/b" a descendant
    AnimatedProperty property = AnimatedProperty::LocalPositionX;
    AnimationCurve curve; // clip seconds to value (degrees for angles)
};

// A call made when playback passes `time` in a clip: `callback` when set, otherwise `functionName` on
// the components of the animated object that registered it (AnimationEvents).
struct AnimationEvent
{
    float time = 0; // clip seconds; clamped to the clip
    std::string functionName;
    std::function<void()> callback;
    int intParameter = 0; // handed to receivers that take an int
    float floatParameter = 0;
    std::string stringParameter;
};

// The Euler angles an object had when an animator first rotated it. Axes that a clip has no curve for keep
// these values: reading them back from the rotation instead would flip (x past 90 degrees reads back as
// 180 - x with y and z turned by 180).
struct EulerRest
{
    Ref<Transform> transform;
    Vector3 euler{0, 0, 0};
};

// A piece of animation: curves on transform properties and/or a code callback, plus events.
class AnimationClip
{
public:
    std::string name;  // for logs
    float length = 0;  // seconds; SetCurve raises it to the curve's last key
    bool loop = false; // repeats; otherwise holds the last pose
    std::vector<CurveBinding> curves;
    // Poses the animated object in code: `time` is clip seconds in [0, length].
    std::function<void(GameObject& target, float time)> sample;
    std::vector<AnimationEvent> events; // in time order (AddEvent keeps it)

    void SetCurve(const std::string& path, AnimatedProperty property, AnimationCurve curve);
    // With the property by name; an unknown name is logged and ignored (false).
    bool SetCurve(const std::string& path, const std::string& property, AnimationCurve curve);
    void AddEvent(AnimationEvent event);
    // Event calling `callback` at `time`.
    void AddEvent(float time, std::function<void()> callback);
    // Event calling `functionName` on the receivers, with an int parameter.
    void AddEvent(float time, const std::string& functionName, int intParameter = 0);

    // Applies the pose at `time` (clip seconds, clamped to [0, length]) to `target` and its descendants.
    // Returns the number of curves whose object was not found (the animator logs them once). `restPose`
    // remembers each rotated object's first Euler angles; without it they are read back every time.
    int SampleAnimation(GameObject& target, float time, std::vector<EulerRest>* restPose = nullptr) const;
};

} // namespace engine
