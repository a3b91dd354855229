/*
 * Checks how a SingleInstance lookup resolves: to an object the scene already holds, or to one
 * created on demand when there is none. The fixture loads a scene that places only a
 * PlacedManager, so MissingManager takes the creating path. Loading the same scene again then
 * shows that neither lookup hands back the instance of the earlier scene.
 */
#include "game/core/SingleInstance.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "tests/unit/game/GameFixture.h"

#include <gtest/gtest.h>

namespace salon
{
// Two managers of our own, so that the cache of the game's managers is left alone.
class PlacedManager : public SingleInstance<PlacedManager>
{
public:
    int initCalls = 0;
    void Init() override { initCalls++; }
};

class MissingManager : public SingleInstance<MissingManager>
{
};
} // namespace salon

using salon::MissingManager;
using salon::PlacedManager;

class SingleInstanceTest : public GameTest
{
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        engine::SceneManager::Register("WithManager", [](engine::Scene&)
                                       { engine::GameObject::Create("placedManager")->AddComponent<PlacedManager>(); });
        engine::SceneManager::LoadSceneNow("WithManager");
    }
};

TEST_F(SingleInstanceTest, FindsThePlacedObjectOnceAndAgainAfterAReload)
{
    PlacedManager* first = PlacedManager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject->name, "placedManager");
    EXPECT_EQ(PlacedManager::Instance(), first);
    EXPECT_EQ(first->initCalls, 1); // Init runs on a found object, not on every request

    engine::SceneManager::LoadSceneNow("WithManager");
    PlacedManager* second = PlacedManager::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->gameObject->scene, engine::SceneManager::GetActiveScene());
    // The counter lives in the object, so 1 here means the newly found manager got an Init of its
    // own.
    EXPECT_EQ(second->initCalls, 1);
}

TEST_F(SingleInstanceTest, AMissingSingletonIsCreatedReturnedAndLoggedOnce)
{
    MissingManager* made = MissingManager::Instance();
    ASSERT_NE(made, nullptr);
    // The id is kept as a number because `made` belongs to the scene that the next load replaces;
    // the comparison below must not read through the old pointer.
    uint64_t madeId = made->GetInstanceID();
    EXPECT_EQ(made->gameObject->name, "Singleton ofMissingManager");
    EXPECT_EQ(MissingManager::Instance(), made);
    EXPECT_TRUE(engine::Log::Contains("no MissingManager in the scene"));

    engine::Log::Clear();
    engine::SceneManager::LoadSceneNow("WithManager");
    MissingManager* again = MissingManager::Instance();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again->GetInstanceID(), madeId);                // a new one for the new scene
    EXPECT_FALSE(engine::Log::Contains("no MissingManager")); // logged once per process
}
