/*
 * Plays animation clips as a state machine driven by parameters. Each Update takes at most one
 * transition, then Advance moves the state's clock, poses the object and fires the events that the
 * clock passed. Play, OnEnable and transitions all switch through Enter, which resets the clock
 * and raises generation so that a running event loop notices the change. States, parameters and
 * transition targets are looked up by name, and failed lookups that matter are logged once per
 * animator.
 */
#include "engine/anim/Animator.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/anim/AnimationEvents.h"

#include <algorithm>
#include <cmath>

namespace engine
{

namespace
{
// Bounds the work of one frame when a tiny looping clip meets a long frame.
constexpr int MAX_PASSES_PER_UPDATE = 64;

// GetCurrentStateName returns a reference, so the answer for "no state" must be an object that
// outlives the call.
const std::string NO_STATE;

const char* TypeName(AnimatorParameterType type)
{
    switch (type)
    {
    case AnimatorParameterType::Bool:
        return "bool";
    case AnimatorParameterType::Trigger:
        return "trigger";
    case AnimatorParameterType::Float:
        return "float";
    }
    return "?";
}

// The parameter type that a condition mode tests; FindParameter uses it to declare a parameter
// known only from a condition.
AnimatorParameterType TypeOf(AnimatorConditionMode mode)
{
    switch (mode)
    {
    case AnimatorConditionMode::IsTrue:
    case AnimatorConditionMode::IsFalse:
        return AnimatorParameterType::Bool;
    case AnimatorConditionMode::Trigger:
        return AnimatorParameterType::Trigger;
    case AnimatorConditionMode::Greater:
    case AnimatorConditionMode::Less:
        return AnimatorParameterType::Float;
    }
    return AnimatorParameterType::Bool;
}
} // namespace

// --- Transitions ---

AnimatorTransition& AnimatorTransition::WhenBool(const std::string& parameter, bool value)
{
    conditions.push_back({value ? AnimatorConditionMode::IsTrue : AnimatorConditionMode::IsFalse, parameter, 0});
    return *this;
}

AnimatorTransition& AnimatorTransition::WhenTrigger(const std::string& parameter)
{
    conditions.push_back({AnimatorConditionMode::Trigger, parameter, 0});
    return *this;
}

AnimatorTransition& AnimatorTransition::WhenGreater(const std::string& parameter, float threshold)
{
    // Conditions accumulate and Holds requires them all, so WhenGreater("x", 1).WhenLess("x", 3)
    // holds only strictly between 1 and 3.
    conditions.push_back({AnimatorConditionMode::Greater, parameter, threshold});
    return *this;
}

AnimatorTransition& AnimatorTransition::WhenLess(const std::string& parameter, float threshold)
{
    conditions.push_back({AnimatorConditionMode::Less, parameter, threshold});
    return *this;
}

AnimatorTransition& AnimatorTransition::SetExitTime(float normalisedTime)
{
    hasExitTime = true;
    exitTime = normalisedTime;
    return *this;
}

// --- Building ---

AnimatorState& Animator::AddState(const std::string& stateName, AnimationClip clip)
{
    // The clip's name appears in the warning that Fire logs for an event without a receiver.
    if (clip.name.empty()) clip.name = stateName;
    if (AnimatorState* existing = FindState(stateName))
    {
        // Only the clip changes. The state keeps its speed and index, and if it is playing, its
        // clock runs on into the new clip.
        existing->clip = std::move(clip);
        return *existing;
    }
    states.push_back({stateName, std::move(clip), 1.0f});
    if (defaultState < 0) defaultState = 0;
    return states.back();
}

void Animator::SetDefaultState(const std::string& stateName)
{
    for (size_t i = 0; i < states.size(); i++)
        if (states[i].name == stateName)
        {
            // This only records the choice. It takes effect the next time the component is
            // enabled, or in Update if no state has played yet; a playing state is left alone.
            defaultState = static_cast<int>(i);
            return;
        }
    WarnOnce("state:" + stateName,
             fmt::format("'{}' has no state '{}'", gameObject ? gameObject->name : name, stateName));
}

AnimatorTransition& Animator::AddTransition(const std::string& from, const std::string& to)
{
    transitions.push_back({});
    transitions.back().from = from;
    transitions.back().to = to;
    return transitions.back();
}

AnimatorTransition& Animator::AddAnyStateTransition(const std::string& to)
{
    return AddTransition("", to);
}

void Animator::AddBool(const std::string& parameter, bool value)
{
    Declare(parameter, AnimatorParameterType::Bool);
    // Declare has just made sure that the name exists with this type, so the lookup cannot return
    // null here.
    FindParameter(parameter, AnimatorParameterType::Bool, "AddBool")->boolValue = value;
}

void Animator::AddTrigger(const std::string& parameter)
{
    // A new trigger starts unset; declaring one again leaves its current setting as it is.
    Declare(parameter, AnimatorParameterType::Trigger);
}

void Animator::AddFloat(const std::string& parameter, float value)
{
    Declare(parameter, AnimatorParameterType::Float);
    FindParameter(parameter, AnimatorParameterType::Float, "AddFloat")->floatValue = value;
}

void Animator::Declare(const std::string& parameter, AnimatorParameterType type)
{
    for (Parameter& p : parameters)
        if (p.name == parameter)
        {
            // Changes the type but keeps the stored values; bools and triggers share boolValue.
            p.type = type;
            return;
        }
    parameters.push_back({parameter, type, false, 0});
}

// --- Parameters ---

const Animator::Parameter* Animator::FindParameter(const std::string& parameter) const
{
    for (const Parameter& p : parameters)
        if (p.name == parameter) return &p;
    return nullptr;
}

Animator::Parameter* Animator::FindParameter(const std::string& parameter, AnimatorParameterType type, const char* use)
{
    // AddTransition returns before the chained When calls add their conditions, so the names in
    // them can only be collected later, here on first use.
    if (!FindParameter(parameter))
        // A parameter that only a transition's condition names is declared by it.
        for (const AnimatorTransition& t : transitions)
            for (const AnimatorCondition& c : t.conditions)
                if (c.parameter == parameter)
                {
                    Declare(parameter, TypeOf(c.mode));
                    break;
                }
    for (Parameter& p : parameters)
        if (p.name == parameter)
        {
            if (p.type == type) return &p;
            // The key holds only the parameter's name, so further mismatched calls on it stay
            // silent, even from a different setter.
            WarnOnce("type:" + parameter,
                     fmt::format("'{}': {} on {} parameter '{}' ignored", gameObject ? gameObject->name : name, use,
                                 TypeName(p.type), parameter));
            return nullptr;
        }
    WarnOnce("param:" + parameter,
             fmt::format("'{}' has no parameter '{}' ({})", gameObject ? gameObject->name : name, parameter, use));
    return nullptr;
}

void Animator::SetBool(const std::string& parameter, bool value)
{
    if (Parameter* p = FindParameter(parameter, AnimatorParameterType::Bool, "SetBool")) p->boolValue = value;
}

bool Animator::GetBool(const std::string& parameter) const
{
    // The const lookup neither declares nor warns: an unknown parameter simply reads false, or 0
    // in GetFloat.
    const Parameter* p = FindParameter(parameter);
    return p && p->type != AnimatorParameterType::Float && p->boolValue;
}

void Animator::SetTrigger(const std::string& parameter)
{
    if (Parameter* p = FindParameter(parameter, AnimatorParameterType::Trigger, "SetTrigger")) p->boolValue = true;
}

void Animator::ResetTrigger(const std::string& parameter)
{
    if (Parameter* p = FindParameter(parameter, AnimatorParameterType::Trigger, "ResetTrigger")) p->boolValue = false;
}

void Animator::SetFloat(const std::string& parameter, float value)
{
    if (Parameter* p = FindParameter(parameter, AnimatorParameterType::Float, "SetFloat")) p->floatValue = value;
}

float Animator::GetFloat(const std::string& parameter) const
{
    const Parameter* p = FindParameter(parameter);
    return p && p->type == AnimatorParameterType::Float ? p->floatValue : 0.0f;
}

// --- Playing ---

AnimatorState* Animator::FindState(const std::string& stateName)
{
    for (AnimatorState& s : states)
        if (s.name == stateName) return &s;
    return nullptr;
}

bool Animator::HasState(const std::string& stateName) const
{
    return std::any_of(states.begin(), states.end(), [&](const AnimatorState& s) { return s.name == stateName; });
}

bool Animator::IsInState(const std::string& stateName) const
{
    return GetCurrentStateName() == stateName;
}

const std::string& Animator::GetCurrentStateName() const
{
    return current >= 0 ? states[static_cast<size_t>(current)].name : NO_STATE;
}

float Animator::GetCurrentNormalizedTime() const
{
    if (current < 0) return 0;
    float length = states[static_cast<size_t>(current)].clip.length;
    // A clip without length cannot be divided by. It counts as 0 until its first Advance and as
    // finished after that, so an exit time of 1 is met on the following Update.
    if (!(length > 0)) return fresh ? 0.0f : 1.0f;
    return static_cast<float>(stateTime / length);
}

void Animator::Play(const std::string& stateName, float normalizedTime)
{
    for (size_t i = 0; i < states.size(); i++)
        if (states[i].name == stateName)
        {
            Enter(static_cast<int>(i), normalizedTime);
            return;
        }
    WarnOnce("state:" + stateName,
             fmt::format("'{}' has no state '{}'", gameObject ? gameObject->name : name, stateName));
}

void Animator::Enter(int stateIndex, float normalizedTime)
{
    current = stateIndex;
    float length = states[static_cast<size_t>(current)].clip.length;
    // A NaN, infinite or negative start falls back to the beginning, which keeps stateTime finite
    // and not below 0.
    if (!std::isfinite(normalizedTime) || normalizedTime < 0) normalizedTime = 0;
    // Values above 1 are kept unwrapped: 1.5 on a 2 second clip gives 3 seconds, halfway through
    // the second pass of a loop.
    stateTime = length > 0 ? static_cast<double>(normalizedTime) * length : 0.0;
    fresh = true;
    // Raised even when the same state is entered again, a restart that comparing state indices
    // would miss.
    generation++;
    // Poses the object at once, so the new state shows without waiting for the next Update.
    Sample();
}

void Animator::OnEnable()
{
    // With no states yet, nothing starts here; Update enters the default state once one has been
    // added.
    if (defaultState >= 0 && defaultState < static_cast<int>(states.size())) Enter(defaultState, 0);
}

void Animator::Update()
{
    if (states.empty()) return;
    if (current < 0) Enter(defaultState >= 0 ? defaultState : 0, 0);
    // Transitions are tested before time moves, so an exit time reached in this frame's Advance is
    // acted on in the next Update. The state must be fetched afterwards because this call may
    // change current.
    TakeTransition();
    const AnimatorState& state = states[static_cast<size_t>(current)];
    // Each speed is clamped on its own: multiplied first, -1 and -2 would play forwards at 2.
    double rate = std::max(0.0f, speed) * std::max(0.0f, state.speed);
    // An infinite speed, or infinity times 0, which is NaN, would spoil stateTime for good, so the
    // clock stands still instead.
    if (!std::isfinite(rate)) rate = 0;
    Advance(Time::deltaTime * rate);
}

bool Animator::Holds(const AnimatorTransition& transition) const
{
    // Without this test the empty loop below would fall through to true and the transition would
    // be taken on every Update.
    if (transition.conditions.empty() && !transition.hasExitTime) return false;
    // The time compared is unwrapped, so on a looping clip an exit time of 2.5 waits until halfway
    // through the third pass.
    if (transition.hasExitTime && GetCurrentNormalizedTime() < transition.exitTime) return false;
    for (const AnimatorCondition& c : transition.conditions)
    {
        // The type is checked along with the value: a parameter that exists with another type
        // fails the condition, IsFalse included.
        const Parameter* p = FindParameter(c.parameter);
        bool ok = false;
        if (p) switch (c.mode)
            {
            case AnimatorConditionMode::IsTrue:
                ok = p->type == AnimatorParameterType::Bool && p->boolValue;
                break;
            case AnimatorConditionMode::IsFalse:
                ok = p->type == AnimatorParameterType::Bool && !p->boolValue;
                break;
            case AnimatorConditionMode::Trigger:
                ok = p->type == AnimatorParameterType::Trigger && p->boolValue;
                break;
            case AnimatorConditionMode::Greater:
                ok = p->type == AnimatorParameterType::Float && p->floatValue > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                ok = p->type == AnimatorParameterType::Float && p->floatValue < c.threshold;
                break;
            }
        else
            // Never set and never declared: a bool reads false, which satisfies IsFalse.
            ok = c.mode == AnimatorConditionMode::IsFalse;
        if (!ok) return false;
    }
    return true;
}

bool Animator::TakeTransition()
{
    // The name belongs to the state being left; Enter changes current but not this string.
    const std::string& here = GetCurrentStateName();
    // Any-state transitions first, then the current state's, each in the order they were added.
    for (int pass = 0; pass < 2; pass++)
        for (const AnimatorTransition& t : transitions)
        {
            bool anyState = t.from.empty();
            // Pass 0 lets through only any-state transitions, pass 1 only those that leave the
            // current state.
            if (anyState != (pass == 0) || (!anyState && t.from != here)) continue;
            // Otherwise an any-state transition on a bool that stays true would restart its own
            // target on every Update.
            if (anyState && t.to == here && !t.canTransitionToSelf) continue;
            if (!Holds(t)) continue;
            int target = -1;
            for (size_t i = 0; i < states.size(); i++)
                if (states[i].name == t.to) target = static_cast<int>(i);
            // The search goes on after an unknown target, so a later transition can still be
            // taken, and this one's triggers stay set.
            if (target < 0)
            {
                WarnOnce("state:" + t.to, fmt::format("'{}' has no state '{}' (transition from '{}')",
                                                      gameObject ? gameObject->name : name, t.to, here));
                continue;
            }
            // Triggers are consumed only once the transition is certain to be taken. One that is
            // set while another condition fails stays set for a later Update.
            for (const AnimatorCondition& c : t.conditions)
                if (c.mode == AnimatorConditionMode::Trigger)
                    for (Parameter& p : parameters)
                        if (p.name == c.parameter) p.boolValue = false;
            Enter(target, 0);
            // Stopping after one switch keeps states whose transitions lead to each other from
            // cycling within a single Update.
            return true;
        }
    return false;
}

void Animator::Advance(double seconds)
{
    double from = stateTime;
    stateTime += seconds;
    // The pose comes before the events, so callbacks see the objects as they are at the new time.
    Sample();
    FireEvents(from, stateTime);
    fresh = false;
}

void Animator::Sample()
{
    if (current < 0 || !gameObject) return;
    const AnimatorState& state = states[static_cast<size_t>(current)];
    const AnimationClip& clip = state.clip;
    double t = stateTime;
    if (clip.length > 0)
        t = clip.loop ? std::fmod(stateTime, static_cast<double>(clip.length))
                      : std::min(stateTime, static_cast<double>(clip.length));
    else
        t = 0;
    // The time is narrowed to float only after wrapping, so a loop that has run for hours keeps
    // its precision.
    int missing = clip.SampleAnimation(*gameObject, static_cast<float>(t), &restPose);
    if (missing > 0)
        WarnOnce("path:" + state.name, fmt::format("'{}': {} curve(s) of state '{}' bind to objects that are not there",
                                                   gameObject->name, missing, state.name));
}

// Fires the events in (from, to] of the unwrapped state time; [from, to] right after entering the state.
void Animator::FireEvents(double from, double to)
{
    if (current < 0) return;
    const uint64_t entered = generation;
    const AnimationClip& clip = states[static_cast<size_t>(current)].clip;
    const double length = clip.length;
    const bool startInclusive = fresh;
    // The open start keeps an event on a frame boundary from firing twice: at 0.5 it fires in the
    // step from 0.4 to 0.5 but not in the one from 0.5 to 0.6. Just after entry the start counts
    // too, or an event at time 0 would be lost.
    auto due = [&](double at) { return (at > from || (startInclusive && at >= from)) && at <= to; };
    if (!(length > 0))
    {
        // A clip without length passes its events once, when it is entered.
        for (size_t i = 0; startInclusive && i < clip.events.size() && generation == entered; i++)
            Fire(clip.events[i], clip);
        return;
    }
    // A long frame can cross several passes. With length 1, a step from 0.9 to 2.2 covers passes 0
    // to 2; an event at 0.5 is tried at 0.5, 1.5 and 2.5 and fires at 1.5. Within a pass, events
    // fire in list order, not sorted by time.
    int firstPass = 0, lastPass = 0;
    if (clip.loop)
    {
        // The cap of 1e9 keeps the conversion to int in range, with room to add the pass limit
        // below.
        firstPass = static_cast<int>(std::min(std::floor(from / length), 1e9));
        lastPass = static_cast<int>(std::min(std::floor(to / length), 1e9));
        // With length 0.5, a step from 0 to 50 would end in pass 100; it stops after pass 64 and
        // later events are dropped. stateTime itself still moves the full distance.
        lastPass = std::min(lastPass, firstPass + MAX_PASSES_PER_UPDATE);
    }
    else
        to = std::min(to, length);
    for (int pass = firstPass; pass <= lastPass; pass++)
        for (size_t i = 0; i < clip.events.size(); i++)
        {
            if (generation != entered)
                return; // an event switched the state; the rest belong to a state no longer playing
            // An event placed after the clip's end fires at the end, and one with a negative time
            // at the start of the pass.
            double at = pass * length + std::clamp(static_cast<double>(clip.events[i].time), 0.0, length);
            if (due(at)) Fire(clip.events[i], clip);
        }
}

void Animator::Fire(const AnimationEvent& event, const AnimationClip& clip)
{
    // A copy: the callback may change the clip's event list.
    AnimationEvent e = event;
    // A callback takes precedence: the event is then not sent to receivers, even if it also has a
    // function name.
    if (e.callback)
    {
        e.callback();
        return;
    }
    if (e.functionName.empty() || !gameObject) return;
    // Zero covers both a name that nobody registered and a target without a live component of a
    // registered type.
    if (AnimationEvents::Send(*gameObject, e) == 0)
        WarnOnce("event:" + e.functionName, fmt::format("'{}': event '{}' of clip '{}' has no receiver",
                                                        gameObject->name, e.functionName, clip.name));
}

void Animator::WarnOnce(const std::string& key, const std::string& text)
{
    // The key decides what counts as a repeat, not the text: a missing state named both by Play
    // and by a transition is logged once. Prefixes such as "state:" and "param:" keep equal names
    // of different kinds apart.
    if (std::find(warned.begin(), warned.end(), key) != warned.end()) return;
    warned.push_back(key);
    // The text goes in as an argument, not as the format string, so braces in an object or state
    // name are printed as they are.
    Log::Warning("anim", "{}", text);
}

} // namespace engine
