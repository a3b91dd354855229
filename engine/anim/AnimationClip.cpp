/*
 * Stores curves and timed events and applies them to an object tree. The SetCurve and AddEvent
 * overloads funnel into one function each, which keeps a single curve per path and property and
 * the events in time order. SampleAnimation finds each curve's object by path, writes positions
 * and scales directly, gathers Euler angles per object to write them together, and last runs the
 * clip's own callback. Events are only stored here; sampling does not fire them.
 */
#include "engine/anim/AnimationClip.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"

#include <algorithm>
#include <array>
#include <utility>

namespace engine
{

std::optional<AnimatedProperty> ParseAnimatedProperty(const std::string& name)
{
    static const std::array<std::pair<const char*, AnimatedProperty>, 9> NAMES{{
        {"localPosition.x", AnimatedProperty::LocalPositionX},
        {"localPosition.y", AnimatedProperty::LocalPositionY},
        {"localPosition.z", AnimatedProperty::LocalPositionZ},
        {"localEulerAngles.x", AnimatedProperty::LocalEulerAnglesX},
        {"localEulerAngles.y", AnimatedProperty::LocalEulerAnglesY},
        {"localEulerAngles.z", AnimatedProperty::LocalEulerAnglesZ},
        {"localScale.x", AnimatedProperty::LocalScaleX},
        {"localScale.y", AnimatedProperty::LocalScaleY},
        {"localScale.z", AnimatedProperty::LocalScaleZ},
    }};
    for (const auto& [text, property] : NAMES)
        if (name == text) return property;
    return std::nullopt;
}

void AnimationClip::SetCurve(const std::string& path, AnimatedProperty property, AnimationCurve curve)
{
    // Read before the curve is moved away. The length only grows, so replacing a curve with a
    // shorter one leaves it unchanged.
    if (!curve.keys.empty()) length = std::max(length, curve.keys.back().time);
    for (CurveBinding& b : curves)
        if (b.path == path && b.property == property)
        {
            b.curve = std::move(curve);
            return;
        }
    curves.push_back({path, property, std::move(curve)});
}

bool AnimationClip::SetCurve(const std::string& path, const std::string& property, AnimationCurve curve)
{
    auto parsed = ParseAnimatedProperty(property);
    if (!parsed)
    {
        Log::Error("anim", "clip '{}': no animatable property '{}'", name, property);
        return false;
    }
    SetCurve(path, *parsed, std::move(curve));
    return true;
}

void AnimationClip::AddEvent(AnimationEvent event)
{
    // The upper bound places an event after those of equal time, so they keep the order they were
    // added in: adding 2 to times 1, 2, 3 inserts at index 2.
    auto at = std::upper_bound(events.begin(), events.end(), event.time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    events.insert(at, std::move(event));
}

void AnimationClip::AddEvent(float time, std::function<void()> callback)
{
    AnimationEvent e;
    e.time = time;
    e.callback = std::move(callback);
    AddEvent(std::move(e));
}

void AnimationClip::AddEvent(float time, const std::string& functionName, int intParameter)
{
    AnimationEvent e;
    e.time = time;
    e.functionName = functionName;
    e.intParameter = intParameter;
    AddEvent(std::move(e));
}

int AnimationClip::SampleAnimation(GameObject& target, float time, std::vector<EulerRest>* restPose) const
{
    // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
    time = std::clamp(time, 0.0f, std::max(length, 0.0f));
    int missing = 0;
    // Euler angles are written as one rotation per object, so curves on two axes do not fight.
    struct Rotation
    {
        Transform* transform;
        Vector3 euler;
    };
    std::vector<Rotation> rotations;
    // Gives the angles for axes without a curve. With a rest list, the first request for an object
    // records its current angles and later samples get the same ones back; without one, they are
    // read from the rotation each time.
    auto restOf = [restPose](Transform* t)
    {
        if (!restPose) return t->localEulerAngles();
        // Entries whose object is gone are dropped first, so the list does not grow with dead
        // ones.
        std::erase_if(*restPose, [](const EulerRest& r) { return !r.transform; });
        for (const EulerRest& r : *restPose)
            if (r.transform.Get() == t) return r.euler;
        restPose->push_back({Ref<Transform>(t), t->localEulerAngles()});
        return restPose->back().euler;
    };
    for (const CurveBinding& b : curves)
    {
        // Looked up by name on each sample, so renamed or moved children are picked up; a missing
        // one is counted and the other curves still apply.
        Transform* t = b.path.empty() ? target.transform : target.transform->Find(b.path);
        if (!t)
        {
            missing++;
            continue;
        }
        float v = b.curve.Evaluate(time);
        switch (b.property)
        {
        case AnimatedProperty::LocalPositionX:
            t->localPosition.x = v;
            break;
        case AnimatedProperty::LocalPositionY:
            t->localPosition.y = v;
            break;
        case AnimatedProperty::LocalPositionZ:
            t->localPosition.z = v;
            break;
        case AnimatedProperty::LocalScaleX:
            t->localScale.x = v;
            break;
        case AnimatedProperty::LocalScaleY:
            t->localScale.y = v;
            break;
        case AnimatedProperty::LocalScaleZ:
            t->localScale.z = v;
            break;
        case AnimatedProperty::LocalEulerAnglesX:
        case AnimatedProperty::LocalEulerAnglesY:
        case AnimatedProperty::LocalEulerAnglesZ:
        {
            auto it =
                std::find_if(rotations.begin(), rotations.end(), [t](const Rotation& r) { return r.transform == t; });
            // The first angle curve of an object fills all three axes from the rest pose; each
            // curve then replaces its own axis.
            if (it == rotations.end()) it = rotations.insert(rotations.end(), {t, restOf(t)});
            // Relies on the X, Y and Z angle values being consecutive in the enum: Z is 5 and X is
            // 3, giving axis 2.
            int axis = static_cast<int>(b.property) - static_cast<int>(AnimatedProperty::LocalEulerAnglesX);
            it->euler[axis] = v;
            break;
        }
        }
    }
    for (const Rotation& r : rotations)
        r.transform->SetLocalEulerAngles(r.euler);
    // Runs after the curves, so code can adjust or override the pose they made, and gets the
    // clamped time.
    if (sample) sample(target, time);
    return missing;
}

} // namespace engine
