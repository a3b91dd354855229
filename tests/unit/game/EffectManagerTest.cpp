/*
 * Covers three ways of showing particle effects: a manager that numbers their drawing order and
 * pools cash bursts, a component that spawns effects by event id, and one that plays an effect
 * backwards. The manager tests share a scene made in SetUp, while the other two build their
 * objects on a bare engine. Time passes only through stepped frames of 1/60 s, so durations are
 * checked by counting frames.
 */
#include "game/effects/EffectManager.h"

#include "../engine/EngineFixture.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "game/effects/AnimationEventSetting.h"
#include "game/effects/RewindParticlesSystem.h"

#include <string>
#include <vector>

using namespace engine;
using salon::EffectManager;

namespace
{
// Nothing plays by itself, and each object carries its authored order on its renderer, which is
// the value the manager rewrites.
GameObject* Effect(const std::string& name, Transform* parent, int authoredOrder)
{
    GameObject* object = GameObject::Create(name, parent);
    object->AddComponent<ParticleSystem>()->playOnAwake = false;
    object->AddComponent<ParticleSystemRenderer>()->sortingOrder = authoredOrder;
    return object;
}
int OrderOf(const std::string& name)
{
    // The cash template is inactive, so an ordinary search could miss it.
    return GameObject::FindIncludingInactive(name)->GetComponent<ParticleSystemRenderer>()->sortingOrder;
}

class EffectManagerTest : public EngineTest
{
protected:
    // Roots: A (a 5, b 1 under a, c 5), an empty root without effects, D (d 0); the cash template last.
    void SetUp() override
    {
        EngineTest::SetUp();
        SceneManager::Register("Fx",
                               [](Scene&)
                               {
                                   GameObject* a = Effect("a", nullptr, 5);
                                   Effect("b", a->transform, 1);
                                   Effect("c", a->transform, 5);
                                   GameObject* nothing = GameObject::Create("nothing");
                                   GameObject* d = Effect("d", nullptr, 0);
                                   GameObject* cash = Effect("cash", nullptr, 0);
                                   cash->SetActive(false);
                                   auto* manager = GameObject::Create("Effects")->AddComponent<EffectManager>();
                                   // The null entry is deliberate: it must be skipped without
                                   // using up a number.
                                   manager->exps = {a->transform, nullptr, nothing->transform, d->transform};
                                   manager->cash = cash;
                               });
        SceneManager::LoadSceneNow("Fx");
        Step();
        manager = EffectManager::Instance();
    }
    EffectManager* manager = nullptr;
};
} // namespace

TEST_F(EffectManagerTest, DrawingOrdersRunGloballyKeepingTheAuthoredOrderInsideARoot)
{
    // Inside A the authored orders 1, 5, 5 become b, a, c; the tie between a and c keeps their
    // hierarchy order. Numbering then runs on to the next root, so d gets 4 although it was
    // authored as 0.
    EXPECT_EQ(OrderOf("b"), 1);
    EXPECT_EQ(OrderOf("a"), 2);
    EXPECT_EQ(OrderOf("c"), 3);
    EXPECT_EQ(OrderOf("d"), 4) << "empty entries and roots without effects leave no gap";
    EXPECT_EQ(OrderOf("cash"), 5) << "the cash template is the last root";
}

TEST_F(EffectManagerTest, CashBurstsComeFromThePoolAndGoBackAfterThreeSeconds)
{
    GameObject* first = manager->GetCashExp();
    // One second lies between the two bursts, so the first copy is still in use and the pool has
    // to supply another.
    Step(60);
    GameObject* second = manager->GetCashExp();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second) << "the first is still showing";
    EXPECT_TRUE(first->activeSelf());

    // Three seconds more make the first burst four seconds old and the second three, so both
    // copies are back in the pool.
    Step(60 * 3);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_FALSE(second->activeSelf());
    GameObject* third = manager->GetCashExp();
    EXPECT_TRUE(third == first || third == second) << "a returned copy is reused";
    EXPECT_TRUE(third->activeSelf());
}

TEST_F(EffectManagerTest, CreateEffectMakesAnActiveRootCopy)
{
    // The template is inactive, so the copy has to be switched on. A null template gives null
    // back.
    GameObject* copy = manager->CreateEffect(manager->cash.Get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform->parent(), nullptr);
    EXPECT_TRUE(copy->activeSelf());
    EXPECT_EQ(manager->CreateEffect(nullptr), nullptr);
}

TEST(AnimationEventSetting, SpawnsTheEffectOfAnIdPlacedUnderItsObjectForFiveSeconds)
{
    Engine::Reset();
    Log::SetEcho(false);
    GameObject* spark = GameObject::Create("spark");
    spark->SetActive(false);
    GameObject* other = GameObject::Create("other");
    other->SetActive(false);
    auto* events = GameObject::Create("customer")->AddComponent<salon::AnimationEventSetting>();
    // Two entries share id 1. The first has another effect and the position (9, 9, 9), so the
    // checks below show which one was used.
    events->effectData = {{1, other, {9, 9, 9}, {0, 0, 0}, {1, 1, 1}},
                          {1, spark, {0, 0.5f, 0}, {0, 90, 0}, {2, 2, 2}}}; // a later repeat wins
    Engine::Frame(1.0 / 60.0);

    events->CreateEvent(7);
    EXPECT_EQ(events->transform->childCount(), 0) << "an unknown id spawns nothing";
    events->CreateEvent(1);
    ASSERT_EQ(events->transform->childCount(), 1);
    Transform* copy = events->transform->GetChild(0);
    EXPECT_EQ(copy->gameObject->name, "spark(Clone)");
    EXPECT_TRUE(copy->gameObject->activeSelf());
    // Position, rotation and scale are local to the object with the component, since the copy is
    // its child.
    EXPECT_EQ(copy->localPosition, Vector3(0, 0.5f, 0));
    EXPECT_NEAR(copy->localEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(copy->localScale, Vector3(2, 2, 2));

    // 299 frames are 4.98 s, just short of the limit. The two frames after the check bring it to
    // 5.02 s, past it.
    for (int i = 0; i < 299; i++)
        Engine::Frame(1.0 / 60.0);
    EXPECT_EQ(events->transform->childCount(), 1);
    Engine::Frame(1.0 / 60.0);
    Engine::Frame(1.0 / 60.0);
    EXPECT_EQ(events->transform->childCount(), 0) << "gone after 5 s";
    Engine::Reset();
    Log::SetEcho(true);
}

TEST(RewindParticlesSystem, ShowsTheEffectRunningBackwardsUntilItIsEmpty)
{
    Engine::Reset();
    // A steady emitter whose particle count grows with its age.
    auto make = [](const std::string& name)
    {
        // At 50 particles a second and a lifetime of 10 s, none dies within the 2 s used here, so
        // the count tells the age: about 75 at 1.5 s. The automatic seed is off to make runs
        // repeatable.
        GameObject* object = GameObject::Create(name);
        auto* system = object->AddComponent<ParticleSystem>();
        system->playOnAwake = false;
        system->rateOverTime = 50;
        system->startLifetime = 10;
        system->useAutoRandomSeed = false;
        return system;
    };
    ParticleSystem* reference = make("reference");
    reference->Simulate(1.5f, true, true, true);
    const int atOnePointFive = reference->particleCount();
    // Switched off once its count is taken, so it does not run alongside the rewound one.
    reference->gameObject->SetActive(false);

    ParticleSystem* rewound = make("rewound");
    // The component is added while the object is inactive, so the rewind begins with the
    // activation below, when the emitter is fully configured.
    rewound->gameObject->SetActive(false);
    rewound->gameObject->AddComponent<salon::RewindParticlesSystem>();
    rewound->gameObject->SetActive(true);
    for (int i = 0; i < 30; i++)
        Engine::Frame(1.0 / 60.0);
    // 30 frames are 0.5 s, and 2 - 0.5 = 1.5 s, the age the reference was simulated to. One
    // particle of difference is allowed at the boundary.
    EXPECT_NEAR(rewound->particleCount(), atOnePointFive, 1) << "half a second back from 2 s";
    // Together with the first 30 this makes 125 frames, about 2.08 s, a little more than the 2 s
    // there are to rewind.
    for (int i = 0; i < 95; i++)
        Engine::Frame(1.0 / 60.0);
    EXPECT_EQ(rewound->particleCount(), 0) << "empty once rewound past 0";
    Engine::Reset();
}
