/*
 * Checks the general helpers of Lin: dictionary lookup, shuffling, sibling order, plane angles,
 * normals, Bezier curves and the walk over child objects. The expected values are small enough to
 * work out by hand. An empty scene is loaded before each test, because several tests create
 * objects in it.
 */
#include "game/core/Lin.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "game/config/LevelData.h"
#include "tests/unit/game/GameFixture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

using salon::Lin;

class LinTest : public GameTest
{
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        engine::SceneManager::Register("T", [](engine::Scene&) {});
        engine::SceneManager::LoadSceneNow("T");
    }
    // Turns a walk's result into names, so that its order can be compared with a plain list.
    static std::vector<std::string> Names(const std::vector<engine::Transform*>& list)
    {
        std::vector<std::string> names;
        for (engine::Transform* t : list)
            names.push_back(t->gameObject->name);
        return names;
    }
};

TEST_F(LinTest, CheckDictionaryMissLogsTheKeyAndInsertsNothing)
{
    salon::LevelData level;
    // The map holds plain pointers and does not own the records, so level must outlive it.
    std::map<int, salon::LevelData*> dict{{1, &level}};
    salon::LevelData* found = nullptr;
    EXPECT_TRUE(Lin::CheckDictionary(dict, 1, found));
    EXPECT_EQ(found, &level);
    EXPECT_FALSE(Lin::CheckDictionary(dict, 12, found));
    // A miss also clears the output, which still pointed at level from the lookup before. The
    // caller cannot go on with a stale record.
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(dict.size(), 1u);
    // The line names both the record type and the missing key.
    EXPECT_TRUE(engine::Log::Contains("配置表LevelData中找不到键值：12"));
}

TEST_F(LinTest, ShuffleCardsKeepsTheElements)
{
    // No elements and a single one are the edge cases: there is nothing to swap, and the list must
    // come back as it was.
    std::vector<int> empty;
    Lin::ShuffleCards(empty);
    EXPECT_TRUE(empty.empty());
    std::vector<int> one{4};
    Lin::ShuffleCards(one);
    EXPECT_EQ(one, std::vector<int>{4});
    std::vector<int> many{1, 2, 3, 4, 5, 6};
    bool moved = false;
    // One shuffle may by chance give back the old order. If all orders are equally likely, that is
    // 1 in 720 for six elements, so ten rounds without a change would point to a shuffle that does
    // nothing.
    for (int round = 0; round < 10; round++)
    {
        std::vector<int> v = many;
        Lin::ShuffleCards(v);
        moved = moved || v != many;
        std::sort(v.begin(), v.end());
        // Equal after sorting means that no element was lost or doubled.
        EXPECT_EQ(v, many);
    }
    EXPECT_TRUE(moved);
}

TEST_F(LinTest, ChildOrderBeyondTheLastSiblingMovesToTheLastPlace)
{
    engine::GameObject* parent = engine::GameObject::Create("parent");
    engine::GameObject* a = engine::GameObject::Create("a", parent->transform);
    engine::GameObject::Create("b", parent->transform);
    engine::GameObject::Create("c", parent->transform);
    // With three children the last index is 2, so 10 is cut down to 2.
    Lin::SetGameObjectChildOrder(a->transform, 10);
    EXPECT_EQ(a->transform->GetSiblingIndex(), 2);
    Lin::SetGameObjectChildOrder(a->transform, 0);
    EXPECT_EQ(a->transform->GetSiblingIndex(), 0);
    Lin::SetGameObjectChildOrder(parent->transform, 1); // a root: logged, nothing moves
}

TEST_F(LinTest, AnglesAndNormals)
{
    EXPECT_NEAR(Lin::PointToAngle({0, 0}, {0, 1}), 90.0f, 1e-4f);
    EXPECT_NEAR(Lin::PointToAngle({0, 0}, {-1, 0}), 180.0f, 1e-4f);
    // The angle belongs to the direction from the first point to the second, in degrees: (1,0) -
    // (1,1) = (0,-1) points straight down, hence -90.
    EXPECT_NEAR(Lin::PointToAngle({1, 1}, {1, 0}), -90.0f, 1e-4f);
    engine::Vector3 n = Lin::GetNormal({2, 0, 0}, {0, 3, 0});
    // This is the cross product of the two vectors, so its length is 2 * 3 = 6. Code that needs a
    // unit normal has to scale it.
    EXPECT_EQ(n, engine::Vector3(0, 0, 6)); // not normalised
}

TEST_F(LinTest, BezierClampsTimeAndPassesThroughItsControlPoints)
{
    engine::Vector3 p0{0, 0, 0}, p1{1, 2, 0}, p2{2, 0, 0}, p3{3, 3, 3};
    // Times outside 0 to 1 are clamped, so the curve ends exactly at its first and last points and
    // is never extended past them.
    EXPECT_EQ(Lin::Bezier(p0, p1, p2, -1.0f), p0);
    EXPECT_EQ(Lin::Bezier(p0, p1, p2, 2.0f), p2);
    // At 0.5 the weights are 1/4, 1/2 and 1/4: x = 0.5 * 1 + 0.25 * 2 = 1 and y = 0.5 * 2 = 1.
    EXPECT_EQ(Lin::Bezier(p0, p1, p2, 0.5f), engine::Vector3(1, 1, 0));
    EXPECT_EQ(Lin::Bezier(p0, p1, p2, p3, -1.0f), p0);
    EXPECT_EQ(Lin::Bezier(p0, p1, p2, p3, 2.0f), p3);
    engine::Vector3 mid = Lin::Bezier(p0, p1, p2, p3, 0.5f); // (p0 + 3 p1 + 3 p2 + p3) / 8
    // x = (0 + 3 + 6 + 3) / 8 = 1.5, y = (0 + 6 + 0 + 3) / 8 = 1.125 and z = 3 / 8 = 0.375.
    EXPECT_NEAR(mid.x, 1.5f, 1e-6f);
    EXPECT_NEAR(mid.y, 1.125f, 1e-6f);
    EXPECT_NEAR(mid.z, 0.375f, 1e-6f);
}

TEST_F(LinTest, GetAllChildWalksDepthFirstPreOrder)
{
    engine::GameObject* root = engine::GameObject::Create("root");
    engine::GameObject* a = engine::GameObject::Create("a", root->transform);
    engine::GameObject::Create("a1", a->transform);
    engine::GameObject::Create("a2", a->transform);
    engine::GameObject* b = engine::GameObject::Create("b", root->transform);
    engine::GameObject::Create("b1", b->transform);
    std::vector<engine::Transform*> list;
    Lin::GetAllChild(list, root->transform, true);
    // A parent comes before its children, and a whole branch is finished before the next sibling
    // starts. The true argument puts the root itself in the list.
    EXPECT_EQ(Names(list), (std::vector<std::string>{"root", "a", "a1", "a2", "b", "b1"}));
    // The walk appends to the list it is given, so the list is emptied before it is used again.
    list.clear();
    Lin::GetAllChild(list, root->transform);
    // Without the flag the root is left out, which leaves five of the six names.
    EXPECT_EQ(list.size(), 5u);
}

TEST_F(LinTest, GetAllChildStopsDescendingPastAThousandEntries)
{
    engine::GameObject* root = engine::GameObject::Create("root");
    // Ten groups of one parent and 150 leaves make 1510 objects below the root. Seven whole groups
    // already hold 7 * 151 = 1057, so the limit is reached well before the end.
    for (int i = 0; i < 10; i++)
    {
        engine::GameObject* group = engine::GameObject::Create("g", root->transform);
        for (int k = 0; k < 150; k++)
            engine::GameObject::Create("leaf", group->transform);
    }
    std::vector<engine::Transform*> list;
    Lin::GetAllChild(list, root->transform);
    // The limit is checked on entry to each call, so the list ends somewhat above 1000.
    EXPECT_GT(list.size(), 1000u);
    // A full walk would give exactly 1510 entries, so a shorter list proves that the walk stopped
    // early.
    EXPECT_LT(list.size(), 1510u);
}
