/*
 * Steps UIAnimation frame by frame and checks where it leaves an object when played forward,
 * backward, after a delay or past its last key. Objects come inactive from Make, and activating
 * one starts its show unless `enable` is false, so a test finishes its settings before
 * SetActive(true). The step counts rest on frames of 1/60 s, which makes a curve of 0.5 s last 30
 * steps.
 */
#include "game/ui/UIAnimation.h"

#include "../engine/EngineFixture.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"

using namespace salon;
using engine::AnimationCurve;
using engine::GameObject;
using engine::Vector3;

namespace
{
class UIAnimationTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        engine::SceneManager::Register("Anim", [](engine::Scene&) {});
        engine::SceneManager::LoadSceneNow("Anim");
    }
    // An inactive object with an animation of `type` along a linear 0 -> 1 curve over `seconds`.
    static UIAnimation* Make(AnimationType type, Vector3 from, Vector3 to, float seconds = 0.5f, bool ui = false)
    {
        GameObject* object = ui ? engine::ui::CreateUIObject("animated") : GameObject::Create("animated");
        // Deactivated before the component is added, so that no show can start with default fields
        // while the rest is still being filled in.
        object->SetActive(false);
        auto* animation = object->AddComponent<UIAnimation>();
        animation->animationType = type;
        animation->animationCurveShow = AnimationCurve::Linear(0, 0, seconds, 1);
        animation->initialV3 = from;
        animation->targetV3 = to;
        return animation;
    }
};

TEST_F(UIAnimationTest, FactorsOutsideZeroToOneContinueAlongTheLineOrMirror)
{
    struct Case
    {
        Vector3 from, to;
        float factor;
        Vector3 value;
    };
    // Above 1 the line is simply extended: 5 + (10 - 5) * 1.2 = 11. Below 0 the sign of the whole
    // result flips too: -(5 + 5 * 0.2) = -6, where plain extrapolation would give 4. The rows
    // starting at 5 are needed because a start of 0 gives the same value either way.
    const Case cases[] = {
        {{0, 0, 0}, {10, 0, 0}, 1.2f, {12, 0, 0}},  // past the target along the same line
        {{5, 0, 0}, {10, 0, 0}, 1.2f, {11, 0, 0}},
        {{0, 0, 0}, {10, 0, 0}, -0.2f, {-2, 0, 0}}, // the negated interpolation at -a
        {{5, 0, 0}, {10, 0, 0}, -0.2f, {-6, 0, 0}},
        {{5, 0, 0}, {10, 0, 0}, 0.5f, {7.5f, 0, 0}},
        {{0, 2, 0}, {0, 4, 0}, 0, {0, 2, 0}},
    };
    for (const Case& c : cases)
    {
        UIAnimation* animation = Make(AnimationType::Position, c.from, c.to);
        const Vector3 v = animation->ValueAt(c.factor);
        EXPECT_NEAR(v.x, c.value.x, 1e-4f) << "factor " << c.factor;
        EXPECT_NEAR(v.y, c.value.y, 1e-4f) << "factor " << c.factor;
    }
}

TEST_F(UIAnimationTest, ShowRunsOnActivationFromStartToTarget)
{
    UIAnimation* animation = Make(AnimationType::LocalPositon, {0, 0, 0}, {10, 0, 0}, 0.5f);
    Step(); // a frame has passed: the show below starts one frame in at its first step
    animation->gameObject->SetActive(true);
    // One frame is 1/60 s of a 0.5 s curve, so the factor is 1/30 and x is 10/30, already set on
    // activation. After 14 more steps it is 15/30, or 5; the tolerance of 0.5 allows for one frame
    // more or less, which moves x by 0.33.
    EXPECT_NEAR(animation->transform->localPosition.x, 10.0f / 30.0f, 1e-4f);
    Step(14);
    EXPECT_NEAR(animation->transform->localPosition.x, 5.0f, 0.5f);
    Step(30);
    EXPECT_NEAR(animation->transform->localPosition.x, 10.0f, 1e-4f);
}

TEST_F(UIAnimationTest, PositionPlayedBackwardEndsAtTwiceTheStartAndHidesTheObject)
{
    // Forward, the world position starts at the value itself; backward it is added to initialV3, so a
    // curve that starts at 0 ends at initialV3 + initialV3.
    UIAnimation* animation = Make(AnimationType::Position, {3, 1, 0}, {8, 1, 0}, 0.5f);
    // Keeps the activation from starting the forward show, so that only the backward play moves
    // the object.
    animation->enable = false;
    animation->gameObject->SetActive(true);
    animation->InvertedUIAnimation();
    // Ten steps more than the 30 the curve lasts, so the play has ended and hidden the object. The
    // position is still readable on the inactive object: 3 + 3 = 6 and 1 + 1 = 2.
    Step(40);
    EXPECT_FALSE(animation->gameObject->activeSelf());
    const Vector3 p = animation->transform->position();
    EXPECT_NEAR(p.x, 6.0f, 1e-4f);
    EXPECT_NEAR(p.y, 2.0f, 1e-4f);
}

TEST_F(UIAnimationTest, AnchoredPositionIsLeftAloneBackward)
{
    UIAnimation* animation = Make(AnimationType::AnchoredPosition, {0, -300, 0}, {0, -120, 0}, 0.3f, true);
    auto* rect = engine::ui::GetRectTransform(animation->gameObject);
    animation->gameObject->SetActive(true);
    Step(30);
    EXPECT_NEAR(rect->anchoredPosition().y, -120.0f, 1e-3f);
    animation->InvertedUIAnimation();
    Step(30);
    EXPECT_FALSE(animation->gameObject->activeSelf());
    // The backward play runs its time and hides the object, but y stays at the target the forward
    // show reached instead of returning to -300.
    EXPECT_NEAR(rect->anchoredPosition().y, -120.0f, 1e-3f);
}

TEST_F(UIAnimationTest, AlphaKeepsTheImageColour)
{
    // The two vectors stay zero because an alpha animation takes its range from initialAlpha and
    // targetAlpha, set below.
    UIAnimation* animation = Make(AnimationType::Alpha, {0, 0, 0}, {0, 0, 0}, 0.2f, true);
    auto* image = animation->gameObject->AddComponent<engine::Image>();
    image->color = engine::Color(0.2f, 0.4f, 0.6f, 1);
    animation->initialAlpha = 0;
    animation->targetAlpha = 0.8f;
    animation->gameObject->SetActive(true);
    Step(20);
    EXPECT_NEAR(image->color.a, 0.8f, 1e-4f);
    EXPECT_FLOAT_EQ(image->color.r, 0.2f);
    EXPECT_FLOAT_EQ(image->color.b, 0.6f);
}

TEST_F(UIAnimationTest, ShowAnimationOnAHiddenObjectDoesNothingButSetCurveWithPlaySchedulesIt)
{
    UIAnimation* quiet = Make(AnimationType::LocalPositon, {0, 0, 0}, {10, 0, 0}, 0.2f);
    quiet->enable = false;
    // The object is still inactive, so this request is dropped and not kept for later. The 30
    // steps after activation outlast the 0.2 s curve many times over, and x has still not moved.
    quiet->ShowAnimation(0.1f);
    quiet->gameObject->SetActive(true);
    Step(30);
    EXPECT_FLOAT_EQ(quiet->transform->localPosition.x, 0.0f);

    // Built with equal start and target, so reaching 10 at the end proves that SetAnimationCurve
    // replaced the values given here.
    UIAnimation* scheduled = Make(AnimationType::LocalPositon, {0, 0, 0}, {0, 0, 0}, 0.2f);
    scheduled->enable = false;
    scheduled->SetAnimationCurve(AnimationCurve::Linear(0, 0, 0.2f, 1), AnimationType::LocalPositon, {0, 0, 0},
                                 {10, 0, 0}, true, 0.2f);
    scheduled->gameObject->SetActive(true); // shown before the delay is over
    // 6 steps are 0.1 s, half of the 0.2 s delay, so nothing may have moved yet. The 30 that
    // follow bring the total to 0.6 s, past delay and curve together (0.4 s).
    Step(6);
    EXPECT_FLOAT_EQ(scheduled->transform->localPosition.x, 0.0f);
    Step(30);
    EXPECT_NEAR(scheduled->transform->localPosition.x, 10.0f, 1e-4f);
}

TEST_F(UIAnimationTest, ShortCurvesAndLoopingBackwardPlaysAreRefused)
{
    UIAnimation* oneKey = Make(AnimationType::LocalPositon, {0, 0, 0}, {10, 0, 0});
    // A single key at time 0 gives the curve no length to play. The show leaves the object where
    // it is, and the backward play logs its refusal without hiding the object.
    oneKey->animationCurveShow = AnimationCurve{{0, 1, 0, 0}};
    oneKey->gameObject->SetActive(true);
    Step(10);
    EXPECT_FLOAT_EQ(oneKey->transform->localPosition.x, 0.0f);
    oneKey->InvertedUIAnimation();
    Step(2);
    EXPECT_TRUE(engine::Log::Contains("时间过短"));
    EXPECT_TRUE(oneKey->gameObject->activeSelf());

    UIAnimation* looping = Make(AnimationType::LocalPositon, {0, 0, 0}, {10, 0, 0});
    looping->animationMoveType = AnimationMoveType::Loop;
    looping->enable = false;
    looping->gameObject->SetActive(true);
    looping->InvertedUIAnimation();
    // A backward play that had been accepted would have ended after 30 steps and hidden the
    // object; still being active after 40 shows it was refused.
    Step(40);
    EXPECT_TRUE(engine::Log::Contains("AnimationType类型不对"));
    EXPECT_TRUE(looping->gameObject->activeSelf());
}

TEST_F(UIAnimationTest, PingPongKeepsRunningPastItsLastKeyUntilHidden)
{
    UIAnimation* animation = Make(AnimationType::LocalPositon, {0, 0, 0}, {10, 0, 0}, 0.5f);
    animation->animationMoveType = AnimationMoveType::PingPong;
    animation->gameObject->SetActive(true);
    Step(30); // at the last key
    Step(15); // halfway back
    EXPECT_NEAR(animation->transform->localPosition.x, 5.0f, 0.5f);
    animation->gameObject->SetActive(false);
    // Moved back by hand so that a play still running would show itself by changing x during the
    // next steps.
    animation->transform->localPosition = {0, 0, 0};
    Step(10);
    EXPECT_FLOAT_EQ(animation->transform->localPosition.x, 0.0f); // stopped with the object
}

TEST_F(UIAnimationTest, HideDeactivatesOneFrameLater)
{
    UIAnimation* animation = Make(AnimationType::LocalPositon, {0, 0, 0}, {0, 0, 0});
    animation->enable = false;
    animation->gameObject->SetActive(true);
    animation->HideUI();
    // The object must survive the call itself and disappear only once frames have run, so code
    // right after HideUI still sees it active.
    EXPECT_TRUE(animation->gameObject->activeSelf());
    Step(2);
    EXPECT_FALSE(animation->gameObject->activeSelf());
}

} // namespace
