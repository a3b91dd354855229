/*
 * Checks how GameObjectPool hands out copies of a template and takes them back. A copy moves
 * between two lists, livePool while in use and deathPool once returned, and the tests read both
 * directly. They cover reuse, a double return, cleaning, copies destroyed from outside and a pool
 * without a template.
 */
#include "game/core/GameObjectPool.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "tests/unit/game/GameFixture.h"

#include <gtest/gtest.h>

using salon::GameObjectPool;

class GameObjectPoolTest : public GameTest
{
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        engine::SceneManager::Register("T", [](engine::Scene&) {});
        engine::SceneManager::LoadSceneNow("T");
        original = engine::GameObject::Create("spark");
        // The template is inactive, so a copy that comes out active was switched on by the pool.
        original->SetActive(false);
    }
    engine::GameObject* original = nullptr;
};

TEST_F(GameObjectPoolTest, AReturnedCopyIsHandedOutAgainActive)
{
    GameObjectPool pool(original);
    engine::GameObject* g = pool.GetGameObject();
    ASSERT_NE(g, nullptr);
    EXPECT_NE(g, original);
    EXPECT_TRUE(g->activeSelf());
    pool.RemoveGameObject(g);
    EXPECT_FALSE(g->activeSelf());
    EXPECT_TRUE(pool.livePool.empty());
    // The same pointer shows that the returned copy was reused and no second one made.
    EXPECT_EQ(pool.GetGameObject(), g);
    EXPECT_TRUE(g->activeSelf());
    EXPECT_TRUE(pool.deathPool.empty());
}

TEST_F(GameObjectPoolTest, ReturningACopyTwiceDoesNotHandItOutTwice)
{
    GameObjectPool pool(original);
    engine::GameObject* g = pool.GetGameObject();
    pool.RemoveGameObject(g);
    pool.RemoveGameObject(g);
    EXPECT_EQ(pool.deathPool.size(), 1u);
    EXPECT_EQ(pool.GetGameObject(), g);
    // The second return added no entry, so the pool is empty again and must make a new copy.
    // Otherwise two callers would share one object.
    EXPECT_NE(pool.GetGameObject(), g);
}

TEST_F(GameObjectPoolTest, CleanDestroysEveryCopyAndEmptiesBothLists)
{
    GameObjectPool pool(original);
    engine::GameObject* a = pool.GetGameObject();
    engine::GameObject* b = pool.GetGameObject();
    engine::GameObject* c = pool.GetGameObject();
    pool.RemoveGameObject(c);
    // Taken before Clean, because a Ref turns false once its object is destroyed, while a raw
    // pointer gives no sign of it. One of the three copies is in deathPool, so both lists are
    // covered.
    engine::Ref<engine::GameObject> ra(a), rb(b), rc(c);
    pool.Clean();
    EXPECT_TRUE(pool.livePool.empty());
    EXPECT_TRUE(pool.deathPool.empty());
    // The objects go at the end of the frame, so the Refs are checked only after a step.
    Step();
    EXPECT_FALSE(ra);
    EXPECT_FALSE(rb);
    EXPECT_FALSE(rc);
    EXPECT_TRUE(engine::Ref<engine::GameObject>(original)); // the template stays
}

TEST_F(GameObjectPoolTest, CopiesDestroyedWithTheirSceneAreNotHandedOut)
{
    GameObjectPool pool(original);
    engine::GameObject* g = pool.GetGameObject();
    pool.RemoveGameObject(g);
    // Destroyed without telling the pool, as happens when a scene unloads. The entry in deathPool
    // now refers to a dead object, which the next request has to pass over.
    engine::GameObject::Destroy(g);
    Step();
    engine::GameObject* fresh = pool.GetGameObject();
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->activeSelf());
    // Only the new copy is listed as live. The test does not compare it with g, whose object no
    // longer exists.
    EXPECT_EQ(pool.livePool.size(), 1u);
}

TEST_F(GameObjectPoolTest, WithoutATemplateNothingIsMade)
{
    GameObjectPool pool;
    EXPECT_EQ(pool.GetGameObject(), nullptr);
    EXPECT_TRUE(engine::Log::Contains("no template"));
}
