/*
 * Drives animators through whole frames and checks clip events, state transitions, parameters and
 * curves bound to child objects. Clips are built in code, added as states and advanced by Step at
 * 60 frames a second; the first state added starts by default. Frame counts are mostly picked a
 * frame or more to either side of the moment under test, so rounding of the summed time does not
 * decide the result. Problems such as unknown names are checked through the log lines they leave.
 */
#include "engine/anim/Animator.h"

#include "../EngineFixture.h"
#include "engine/Time.h"
#include "engine/anim/AnimationEvents.h"

#include <vector>

using namespace engine;

namespace
{
using AnimatorTest = EngineTest;

// Makes a clip without curves, whose length is therefore set by hand instead of coming from
// SetCurve.
AnimationClip Clip(const std::string& name, float length, bool loop)
{
    AnimationClip c;
    c.name = name;
    c.length = length;
    c.loop = loop;
    return c;
}

// A receiver of named events, as a game component would be.
class EffectSpawner : public Component
{
public:
    std::vector<int> ids;
    void CreateEvent(int id) { ids.push_back(id); }
};

// A component type with no registered handler, placed on the animated object so that event
// dispatch has to pass it over.
class Bystander : public Component
{
public:
    int calls = 0;
};

// Returns a count instead of a yes or no, so tests can prove that a message was logged just once.
// A line holding the fragment twice still counts as one.
int LinesContaining(const std::string& fragment)
{
    int n = 0;
    for (const std::string& line : Log::Texts())
        n += line.find(fragment) != std::string::npos;
    return n;
}
} // namespace

TEST_F(AnimatorTest, EventFiresOnceWhenPlaybackPassesItsTime)
{
    Animator* a = GameObject::Create("customer")->AddComponent<Animator>();
    int fired = 0;
    AnimationClip clip = Clip("wave", 1.0f, false);
    clip.AddEvent(0.5f, [&] { fired++; });
    a->AddState("wave", clip);
    // 29 frames end at 0.483 s and two more at 0.517 s, on either side of the event at 0.5 s.
    Step(29);
    EXPECT_EQ(fired, 0);
    Step(2);
    EXPECT_EQ(fired, 1);
    Step(120);
    EXPECT_EQ(fired, 1) << "a clip that does not loop passes its events once";
    EXPECT_GT(a->GetCurrentNormalizedTime(), 1.0f);

    a->Play("wave");
    Step(31);
    EXPECT_EQ(fired, 2) << "playing the state again passes the event again";

    // Half speed reaches the event after twice the time.
    a->speed = 0.5f;
    a->Play("wave");
    // At half speed 58 frames advance the clip by 0.483 s, and four more take it to 0.517 s.
    Step(58);
    EXPECT_EQ(fired, 2);
    Step(4);
    EXPECT_EQ(fired, 3);
}

TEST_F(AnimatorTest, LoopingClipFiresEachEventOncePerPass)
{
    // Half-second loop for 100 frames (1.67 s); one frame of 1.1 s (to 2.77 s) covers more than
    // two passes at once.
    struct Case
    {
        float eventTime;
        int afterFrames;
        int afterLongFrame;
    };
    const Case cases[] = {
        {0.0f, 4, 6},  // at entry, 0.5, 1.0, 1.5; then 2.0, 2.5
        {0.25f, 3, 6}, // 0.25, 0.75, 1.25; then 1.75, 2.25, 2.75
        {0.5f, 3, 5},  // the end of a pass: 0.5, 1.0, 1.5; then 2.0, 2.5
    };
    for (const Case& k : cases)
    {
        // The event callback refers to this pass's `fired`, so the previous case's animator must
        // not live on into the next one.
        Engine::Reset();
        Animator* a = GameObject::Create("spinner")->AddComponent<Animator>();
        int fired = 0;
        AnimationClip clip = Clip("spin", 0.5f, true);
        clip.AddEvent(k.eventTime, [&] { fired++; });
        a->AddState("spin", clip);
        Step(100);
        EXPECT_EQ(fired, k.afterFrames) << "event at " << k.eventTime;
        // One long frame has to fire an event several times, once per pass it crosses, not just
        // once for the frame.
        Engine::Frame(1.1);
        EXPECT_EQ(fired, k.afterLongFrame) << "event at " << k.eventTime;
    }
}

TEST_F(AnimatorTest, NamedEventsReachRegisteredReceiversOnTheAnimatedObject)
{
    // Binds the event name to a member function; the type of that member decides which components
    // on the object receive it.
    AnimationEvents::Register("CreateEvent", &EffectSpawner::CreateEvent);
    GameObject* go = GameObject::Create("customer");
    auto* spawner = go->AddComponent<EffectSpawner>();
    go->AddComponent<Bystander>();
    auto* elsewhere = GameObject::Create("other")->AddComponent<EffectSpawner>();
    Animator* a = go->AddComponent<Animator>();
    AnimationClip clip = Clip("happy", 1.0f, false);
    clip.AddEvent(0.1f, "CreateEvent", 3);
    clip.AddEvent(0.2f, "CreateEvent", 7);
    clip.AddEvent(0.3f, "NobodyListens");
    a->AddState("happy", clip);
    Step(60);
    // The ids arrive in event time order, each passed on from the number given to AddEvent.
    EXPECT_EQ(spawner->ids, (std::vector<int>{3, 7}));
    EXPECT_TRUE(elsewhere->ids.empty()) << "only the animated object's components receive";
    EXPECT_EQ(LinesContaining("event 'NobodyListens' of clip 'happy' has no receiver"), 1);
    a->Play("happy");
    Step(60);
    EXPECT_EQ(spawner->ids.size(), 4u);
    EXPECT_EQ(LinesContaining("NobodyListens"), 1) << "a missing receiver is logged once";
}

TEST_F(AnimatorTest, EventThatSwitchesStateStopsTheRestOfTheOldClipsEvents)
{
    Animator* a = GameObject::Create("page")->AddComponent<Animator>();
    int late = 0;
    AnimationClip bend = Clip("Bend", 1.0f, false);
    bend.AddEvent(0.5f, [&] { a->Play("Idle"); });
    bend.AddEvent(0.51f, [&] { late++; });
    a->AddState("Bend", bend);
    a->AddState("Idle", Clip("Idle", 1.0f, true));
    // A single frame of 0.8 s covers both events, so the second is already due when the first one
    // switches to Idle. It must be dropped, since its clip is no longer playing.
    Engine::Frame(0.8);
    EXPECT_EQ(a->GetCurrentStateName(), "Idle");
    EXPECT_EQ(late, 0);
}

TEST_F(AnimatorTest, TriggerTakesItsTransitionOnceAndIsConsumed)
{
    Animator* a = GameObject::Create("coinText")->AddComponent<Animator>();
    a->AddState("Idle", Clip("Idle", 1.0f, true));
    a->AddState("Blow", Clip("Blow", 0.5f, false));
    a->AddTransition("Idle", "Blow").WhenTrigger("Blow");
    // Exit time is a fraction of the clip's length: 1.0 of the 0.5 s Blow clip is about 30 frames.
    // After 20 frames the state is still Blow, and after 35 it has gone back to Idle.
    a->AddTransition("Blow", "Idle").SetExitTime(1.0f);
    Step();
    EXPECT_EQ(a->GetCurrentStateName(), "Idle");

    a->SetTrigger("Blow");
    EXPECT_TRUE(a->GetBool("Blow"));
    Step();
    EXPECT_EQ(a->GetCurrentStateName(), "Blow");
    EXPECT_FALSE(a->GetBool("Blow")) << "the transition consumes its trigger";
    Step(20);
    EXPECT_EQ(a->GetCurrentStateName(), "Blow");
    Step(15);
    EXPECT_EQ(a->GetCurrentStateName(), "Idle") << "leaves at its exit time";

    // A trigger set where no transition wants it waits for one.
    a->Play("Blow");
    a->SetTrigger("Blow");
    // Blow ends after about 30 frames and returns to Idle, where the waiting trigger starts Blow
    // again. At frame 40 that second run is still short of its exit time.
    Step(40);
    EXPECT_EQ(a->GetCurrentStateName(), "Blow") << "back in Idle, the waiting trigger fired again";
    EXPECT_FALSE(a->GetBool("Blow"));
    a->SetTrigger("Blow");
    // With the trigger withdrawn, Blow runs out into Idle and nothing takes it away again.
    a->ResetTrigger("Blow");
    Step(40);
    EXPECT_EQ(a->GetCurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, BoolAndAnyStateTransitionsAndUnknownNames)
{
    Animator* a = GameObject::Create("customer")->AddComponent<Animator>();
    a->AddState("idle", Clip("idle", 1.0f, true));
    a->AddState("reach", Clip("reach", 1.0f, false));
    a->AddState("angry", Clip("angry", 1.0f, false));
    // The parameter starts as true so that the transition, which wants false, does not fire on the
    // first frame. Parameter names and state names are separate: 'Idle' is the bool and 'idle' the
    // state.
    a->AddBool("Idle", true);
    a->AddTransition("idle", "reach").WhenBool("Idle", false);
    a->AddAnyStateTransition("angry").WhenGreater("Anger", 0.5f);
    Step();
    EXPECT_EQ(a->GetCurrentStateName(), "idle");
    a->SetBool("Idle", false);
    Step();
    EXPECT_EQ(a->GetCurrentStateName(), "reach");
    a->SetFloat("Anger", 0.9f); // declared by the transition's condition
    Step();
    EXPECT_EQ(a->GetCurrentStateName(), "angry");
    // Anger stays at 0.9, so the condition holds on each of these frames. If the state could
    // re-enter itself, its time would keep going back to 0 and stay under 0.1.
    Step(10);
    EXPECT_EQ(a->GetCurrentStateName(), "angry") << "an any-state transition does not restart its own state";
    EXPECT_GT(a->GetCurrentNormalizedTime(), 0.1f);

    // Played twice to show that the missing state is logged once and that the current state stays
    // as it was.
    a->Play("female_idle_on_chair@nope");
    a->Play("female_idle_on_chair@nope");
    a->SetBool("Nope", true);
    a->SetTrigger("Idle"); // a bool, not a trigger
    EXPECT_EQ(a->GetCurrentStateName(), "angry");
    EXPECT_TRUE(a->GetBool("Idle") == false);
    EXPECT_EQ(LinesContaining("has no state 'female_idle_on_chair@nope'"), 1);
    EXPECT_EQ(LinesContaining("has no parameter 'Nope'"), 1);
    EXPECT_EQ(LinesContaining("SetTrigger on bool parameter 'Idle'"), 1);
}

TEST_F(AnimatorTest, EnablingStartsTheDefaultStateAgain)
{
    GameObject* go = GameObject::Create("coinText");
    Animator* a = go->AddComponent<Animator>();
    a->AddState("Enter", Clip("Enter", 1.0f, false));
    a->AddState("Blow", Clip("Blow", 1.0f, false));
    a->Play("Blow");
    Step(10);
    a->SetEnabled(false);
    Step(10);
    EXPECT_EQ(a->GetCurrentStateName(), "Blow");
    // Disabling keeps the state, but enabling goes back to the first one at time 0 at once,
    // without waiting for a frame.
    a->SetEnabled(true);
    EXPECT_EQ(a->GetCurrentStateName(), "Enter");
    EXPECT_EQ(a->GetCurrentNormalizedTime(), 0.0f);
}

TEST_F(AnimatorTest, CurvesDriveTransformsOfDescendantsAndCodeClipsGetClipTime)
{
    GameObject* root = GameObject::Create("pen");
    GameObject* arm = GameObject::Create("arm", root->transform);
    GameObject::Create("tip", arm->transform);
    Animator* a = root->AddComponent<Animator>();
    // The length starts at 0 and grows to 1 s with the curves added below.
    AnimationClip clip = Clip("Draw", 0, false);
    clip.SetCurve("arm", "localPosition.x", AnimationCurve::Linear(0, 0, 1, 10));
    clip.SetCurve("arm/tip", AnimatedProperty::LocalScaleY, AnimationCurve::Linear(0, 1, 1, 3));
    // One axis past 90 degrees: the untouched axes must not flip with the read-back.
    clip.SetCurve("", "localEulerAngles.x", AnimationCurve::Linear(0, 0, 1, 180));
    clip.SetCurve("missing/child", "localPosition.y", AnimationCurve::Linear(0, 0, 1, 1));
    // An unsupported property name is reported by the return value when the curve is set, unlike a
    // missing object, which shows up when the clip plays.
    EXPECT_FALSE(clip.SetCurve("", "color.r", AnimationCurve::Linear(0, 0, 1, 1)));
    float lastTime = -1;
    clip.sample = [&](GameObject& target, float t)
    {
        EXPECT_EQ(&target, root);
        lastTime = t;
    };
    EXPECT_FLOAT_EQ(clip.length, 1.0f) << "SetCurve stretches the clip to its curves";
    a->AddState("Draw", clip);

    // 45 frames are 0.75 s: x is 7.5, the tip's scale is 1 + 2 * 0.75 = 2.5, and the angle is 135
    // degrees.
    Step(45);
    EXPECT_NEAR(arm->transform->localPosition.x, 7.5f, 1e-3f);
    EXPECT_NEAR(arm->transform->Find("tip")->localScale.y, 2.5f, 1e-3f);
    // Compares rotations instead of Euler angles, because the same rotation can read back as
    // another set of three angles once x passes 90.
    EXPECT_NEAR(Angle(root->transform->localRotation, Euler(135, 0, 0)), 0.0f, 0.05f);
    EXPECT_NEAR(lastTime, 0.75f, 1e-3f);
    EXPECT_EQ(LinesContaining("1 curve(s) of state 'Draw' bind to objects that are not there"), 1);
    Step(60);
    EXPECT_NEAR(Angle(root->transform->localRotation, Euler(180, 0, 0)), 0.0f, 0.05f);
    EXPECT_FLOAT_EQ(lastTime, 1.0f) << "a clip that does not loop holds its end";
}
