/*
 * Runs tweens on transforms frame by frame and checks their values, completion callbacks and
 * removal. A tween is started through Tweens, shaped by chained calls and then advanced by Step at
 * 60 frames a second, so 30 steps are half a second. Callbacks capture local counters by
 * reference, which is how the tests tell completing from being killed or dropped.
 */
#include "EngineFixture.h"

#include "engine/Tween.h"

using namespace engine;

using TweenTest = EngineTest;

TEST_F(TweenTest, MoveReachesTargetAtDurationAndCompletesOnce)
{
    GameObject* go = GameObject::Create("t");
    int completed = 0;
    Tweens::Move(go->transform, {6, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { completed++; });
    Step(30);
    EXPECT_NEAR(go->transform->position().x, 3.0f, 1e-3f);
    Step(30);
    EXPECT_FLOAT_EQ(go->transform->position().x, 6.0f);
    EXPECT_EQ(completed, 1);
    Step(5);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, EasingsStartAtZeroAndEndAtOne)
{
    // Walks the enum by number up to InOutBounce, so an ease placed after that one would not be
    // covered.
    for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); e++)
    {
        EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 0.0f), 0.0f, 1e-5f) << e;
        EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 1.0f), 1.0f, 1e-5f) << e;
    }
    EXPECT_GT(Evaluate(DEFAULT_EASE, 0.5f), 0.5f) << "the default eases out";
}

TEST_F(TweenTest, DelayKillAndInactiveTargets)
{
    GameObject* go = GameObject::Create("t");
    go->SetActive(false);
    int completed = 0;
    Tweens::Scale(go->transform, 2.0f, 0.5f).SetDelay(0.5f).OnComplete([&] { completed++; });
    // Thirty frames use up just the 0.5 s delay; the next 15 bring the tween halfway through its
    // own 0.5 s.
    Step(30);
    EXPECT_NEAR(go->transform->localScale.x, 1.0f, 1e-4f) << "still in its delay";
    Step(15);
    EXPECT_GT(go->transform->localScale.x, 1.0f) << "runs on an inactive object";
    EXPECT_EQ(KillTweens(go->transform), 1);
    Step(30);
    EXPECT_EQ(completed, 0) << "kill does not complete";
    EXPECT_LT(go->transform->localScale.x, 2.0f);
}

TEST_F(TweenTest, RotateTakesTheShortWayAndDestroyedTargetsAreDropped)
{
    GameObject* go = GameObject::Create("t");
    go->transform->SetLocalEulerAngles({0, 350, 0});
    Tweens::LocalRotate(go->transform, {0, 10, 0}, 1.0f).SetEase(Ease::Linear);
    // Halfway along the 20 degree short way from 350 to 10 is 0, which may read as just under 360
    // or just over 0. The long way round would read about 180.
    Step(30);
    float y = go->transform->localEulerAngles().y;
    EXPECT_TRUE(y > 359.0f || y < 1.0f) << y;
    int completed = 0;
    Tweens::Move(go->transform, {1, 1, 1}, 1.0f).OnComplete([&] { completed++; });
    // The rotation is still half done here, so two tweens lose their target and both must leave
    // the count.
    GameObject::Destroy(go);
    Step(70);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(Tweens::Count(), 0);
}

TEST_F(TweenTest, LaterTweenOnTheSamePropertyWins)
{
    GameObject* go = GameObject::Create("t");
    Tweens::Move(go->transform, {10, 0, 0}, 1.0f);
    Tweens::Move(go->transform, {-10, 0, 0}, 1.0f);
    Step(61);
    EXPECT_FLOAT_EQ(go->transform->position().x, -10.0f);
}
