/*
 * Checks the static helpers of G against fixed values: number and time formatting, the chance
 * draw, array logging and the constants that name stored data. These tests need no scene, so they
 * run as plain tests without a fixture. The container test creates objects, so it goes through
 * GameTest and loads an empty scene first.
 */
#include "game/core/G.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "tests/unit/game/GameFixture.h"

#include <climits>
#include <gtest/gtest.h>
#include <vector>

using salon::G;

TEST(G, FormatNumSwitchesUnitOnlyPastEachThousand)
{
    struct Case
    {
        int num;
        const char* text;
    };
    // A limit itself still belongs to the smaller unit: 1000 prints in full and 1001 is the first
    // to become 1.0K, just as 1000000 is still 1000.0K. Negative numbers are never shortened, down
    // to INT_MIN.
    const Case cases[] = {
        {0, "0"},
        {1000, "1000"},
        {1001, "1.0K"},
        {1000000, "1000.0K"},
        {1000001, "1.0M"},
        {1000000000, "1000.0M"},
        {1000000001, "1.0B"},
        {-5, "-5"},
        {INT_MIN, "-2147483648"},
        {INT_MAX, "2.1B"},
        {25500, "25.5K"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(G::FormatNum(c.num), c.text) << c.num;
}

TEST(G, FormatTimePadsMinutesAndSecondsToTwoDigits)
{
    EXPECT_EQ(G::FormatTime(65), "01:05");
    EXPECT_EQ(G::FormatTime(3600), "60:00");
    EXPECT_EQ(G::FormatTime(5), "00:05");
    // Minutes do not roll over into hours: 6005 = 100 * 60 + 5, so the minutes grow to three
    // digits.
    EXPECT_EQ(G::FormatTime(6005), "100:05");
}

TEST(G, GuessOfZeroNeverHitsAndOfOneAlwaysHits)
{
    // The fixed seed gives every run the same draws.
    engine::Random::InitState(3);
    int zeroHits = 0, oneHits = 0;
    for (int i = 0; i < 2000; i++)
    {
        zeroHits += G::Guess(0.0f);
        oneHits += G::Guess(1.0f);
    }
    EXPECT_EQ(zeroHits, 0);
    EXPECT_GE(oneHits, 1999); // false only for a draw of exactly 0
}

TEST(G, DebugArrayWritesNameAndElements)
{
    engine::Log::SetEcho(false);
    engine::Log::Clear();
    G::DebugArray(std::vector<int>{1, 2}, "a");
    G::DebugArray(std::vector<int>{});
    EXPECT_TRUE(engine::Log::Contains("a: [ 1 2 ]"));
    // The first array cannot satisfy this check, since "[ 1 2 ]" does not contain "[ ]".
    EXPECT_TRUE(engine::Log::Contains("[ ]"));
    // No fixture restores the echo here, so the test switches it back on itself for the tests that
    // follow.
    engine::Log::SetEcho(true);
}

TEST(G, DataKeysKeepTheirStoredNames)
{
    // Stored progress is read back under these names; renaming one loses players' data.
    EXPECT_EQ(G::MONEY, "Money");
    EXPECT_EQ(G::DATA_CENTER, "data_center");
    EXPECT_EQ(G::SHOP_REWAED_MONEY, "shop_reward_money");
    EXPECT_EQ(G::Scenes::PLAY_SCENE, "PlayScene");
    EXPECT_EQ(G::Layer::PAPER, 9);
}

class GScene : public GameTest
{
};

TEST_F(GScene, CleanContentContainerDestroysChildrenAtEndOfFrame)
{
    engine::SceneManager::Register("T", [](engine::Scene&) {});
    engine::SceneManager::LoadSceneNow("T");
    engine::GameObject* box = engine::GameObject::Create("box");
    engine::GameObject::Create("a", box->transform);
    engine::GameObject::Create("b", box->transform);
    G::CleanContentContainer(box->transform);
    // Both children still count until the frame ends, so code that refills a container in the same
    // frame sees the old ones too.
    EXPECT_EQ(box->transform->childCount(), 2);
    Step();
    EXPECT_EQ(box->transform->childCount(), 0);
    G::CleanContentContainer(nullptr); // logged, no crash
}
