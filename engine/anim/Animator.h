#pragma once

#include "engine/Component.h"
#include "engine/anim/AnimationClip.h"

#include <deque>
#include <string>
#include <vector>

namespace engine
{

// A state of an animator: a clip played at a speed.
struct AnimatorState
{
    std::string name;
    AnimationClip clip;
    float speed = 1.0f; // times the animator's speed
};

enum class AnimatorParameterType
{
    Bool,
    Trigger,
    Float
};

enum class AnimatorConditionMode
{
    IsTrue,  // a bool is true
    IsFalse, // a bool is false
    Trigger, // a trigger is set; the transition consumes it
    Greater, // a float is above the threshold
    Less     // a float is below the threshold
};

struct AnimatorCondition
{
    AnimatorConditionMode mode = AnimatorConditionMode::IsTrue;
    std::string parameter;
    float threshold = 0;
};

// A switch from one state (or from any state) to another, taken when all its conditions hold and, with an
// exit time, once the source state's normalised time has reached it. The switch is immediate (no cross-fade).
// A transition with neither conditions nor exit time is never taken.
struct AnimatorTransition
{
    std::string from; // "" for any state
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;            // normalised time of the source state (1 = the end of its first pass)
    bool canTransitionToSelf = false; // any-state transitions only: may restart the state it leads to

    AnimatorTransition& WhenBool(const std::string& parameter, bool value);
    AnimatorTransition& WhenTrigger(const std::string& parameter);
    AnimatorTransition& WhenGreater(const std::string& parameter, float threshold);
    AnimatorTransition& WhenLess(const std::string& parameter, float threshold);
    AnimatorTransition& SetExitTime(float normalisedTime);
};

// Plays the states of a controller built in code, in scaled time, from its Update. Parameters are declared
// with AddBool/AddTrigger/AddFloat or by naming them in a transition's condition; setting an undeclared
// parameter or playing an unknown state logs once and changes nothing. Enabling the component (and
// activating its object) starts the default state, the first one added, from the beginning.
//     auto& bend = animator->AddState("Bend", bendClip);
//     animator->AddTransition("Bend", "Idle").SetExitTime(1);
class Animator : public Component
{
public:
    float speed = 1.0f; // playback rate of every state; below 0 counts as 0

    // Adds a state (the first one is the default); a second state of the same name replaces the clip.
    AnimatorState& AddState(const std::string& stateName, AnimationClip clip);
    void SetDefaultState(const std::string& stateName);
    AnimatorTransition& AddTransition(const std::string& from, const std::string& to);
    AnimatorTransition& AddAnyStateTransition(const std::string& to);
    void AddBool(const std::string& parameter, bool value = false);
    void AddTrigger(const std::string& parameter);
    void AddFloat(const std::string& parameter, float value = 0);

    // Switches to `stateName` at once, from `normalizedTime` (0 = its start), even if it is playing.
    void Play(const std::string& stateName, float normalizedTime = 0);
    void SetBool(const std::string& parameter, bool value);
    bool GetBool(const std::string& parameter) const; // also reads whether a trigger is set
    void SetTrigger(const std::string& parameter);
    void ResetTrigger(const std::string& parameter);
    void SetFloat(const std::string& parameter, float value);
    float GetFloat(const std::string& parameter) const;

    bool HasState(const std::string& stateName) const;
    bool IsInState(const std::string& stateName) const;
    // "" before any state has played.
    const std::string& GetCurrentStateName() const;
    // Passes of the current state's clip so far: 0.5 halfway through the first, 1.5 halfway through the
    // second of a looping clip; a clip that does not loop goes on counting past 1 while it holds its end.
    float GetCurrentNormalizedTime() const;
    const std::deque<AnimatorState>& States() const { return states; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    struct Parameter
    {
        std::string name;
        AnimatorParameterType type = AnimatorParameterType::Bool;
        bool boolValue = false; // bools and triggers
        float floatValue = 0;
    };
    Parameter* FindParameter(const std::string& parameter, AnimatorParameterType type, const char* use);
    const Parameter* FindParameter(const std::string& parameter) const;
    void Declare(const std::string& parameter, AnimatorParameterType type);
    AnimatorState* FindState(const std::string& stateName);
    void Enter(int stateIndex, float normalizedTime);
    bool TakeTransition();
    bool Holds(const AnimatorTransition& transition) const;
    void Advance(double seconds);
    void FireEvents(double from, double to);
    void Fire(const AnimationEvent& event, const AnimationClip& clip);
    void Sample();
    void WarnOnce(const std::string& key, const std::string& text);

    std::deque<AnimatorState> states; // deques: references handed out stay valid
    std::deque<AnimatorTransition> transitions;
    std::vector<Parameter> parameters;
    int defaultState = -1;
    int current = -1;        // index into states; -1 before the first
    double stateTime = 0;    // clip seconds since the state was entered, unwrapped
    bool fresh = false;      // no Advance in this state yet: events at its start time fire
    uint64_t generation = 0; // counts state entries; events stop when an event switched
    std::vector<EulerRest> restPose;
    std::vector<std::string> warned; // log lines already written once
};

} // namespace engine
