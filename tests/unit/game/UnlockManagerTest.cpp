/*
 * Checks the unlock schedule, the table of unlocked records and the lookups built on both.
 * Configuring the game data runs its Init, whose hook places the scheduled records at their levels
 * and builds the table from Settings, so stored values have to be written before the first
 * Configure call. The table is static state that outlives a second configuration; only Reset,
 * which the fixture also calls around each test, makes it read the store again.
 */
#include "UnlockFixture.h"
#include "engine/Log.h"
#include "engine/Settings.h"

#include <array>
#include <cmath>
#include <optional>
#include <string>

using salon::UnlockData;
using salon::UnlockManager;

namespace
{
using UnlockManagerTest = UnlockTest;
} // namespace

TEST_F(UnlockManagerTest, ConfigurationInitPlacesTheScheduleInOrderAndBuildsTheTable)
{
    ConfigureDefault();
    EXPECT_TRUE(UnlockManager::isInit) << "the configuration's hook builds the table";
    // Levels add up in the order of `order`, starting from level 1: A needs 3 and lands on 1 + 3 =
    // 4, B needs 2 more and lands on 4 + 2 = 6. The records are listed the other way round, so
    // list order must not matter.
    EXPECT_EQ(salon::G::dc.gd.unlockDatasDict.at(A)->level, 4);
    EXPECT_EQ(salon::G::dc.gd.unlockDatasDict.at(B)->level, 6);
}

TEST_F(UnlockManagerTest, EachLevelWorksTowardTheNextScheduledRecordWithItsShareOfTheWay)
{
    ConfigureDefault();
    struct Case
    {
        int level;
        int target; // 0: none
        std::optional<std::array<float, 2>> progress;
        bool allUnlocked;
    };
    // The pair is the share of the way at the start and at the end of the level. At level 3, A has
    // (3 - 1) / 3 = 2/3 behind it and (4 - 1) / 3 = 1 after the level; at level 5, B goes from (5
    // - 4) / 2 = 0.5 to 1.
    const Case cases[] = {
        {1, A, std::array<float, 2>{0.0f, 1.0f / 3}, false},
        {3, A, std::array<float, 2>{2.0f / 3, 1.0f}, false},
        {4, B, std::array<float, 2>{0.0f, 0.5f}, false}, // a record's own level works toward the next one
        {5, B, std::array<float, 2>{0.5f, 1.0f}, false},
        {6, 0, std::nullopt, true},
        {9, 0, std::nullopt, true}, // the shop pen's document level 10 is no target
        {1000000, 0, std::nullopt, true},
    };
    for (const Case& c : cases)
    {
        const UnlockData* target = UnlockManager::GetUnlockDataFromLevel(c.level);
        EXPECT_EQ(target ? target->id : 0, c.target) << "level " << c.level;
        EXPECT_EQ(UnlockManager::IsAllUnlock(c.level), c.allUnlocked) << "level " << c.level;
        std::optional<std::array<float, 2>> progress = UnlockManager::GetCurLevelUnlockProgress(c.level);
        // Stops the test on a mismatch, because the lines below dereference both optionals.
        ASSERT_EQ(progress.has_value(), c.progress.has_value()) << "level " << c.level;
        if (progress)
        {
            EXPECT_FLOAT_EQ((*progress)[0], (*c.progress)[0]) << "level " << c.level;
            EXPECT_FLOAT_EQ((*progress)[1], (*c.progress)[1]) << "level " << c.level;
        }
    }
    EXPECT_TRUE(engine::Log::Contains("没获取倒解锁进度"));
}

TEST_F(UnlockManagerTest, OneLevelUnlockRunsFromNothingToComplete)
{
    Configure({Record(OWNED_NAIL, "nail", 1, 0, 0, 1), Record(A, "nail", 2, 1, 1)});
    std::optional<std::array<float, 2>> progress = UnlockManager::GetCurLevelUnlockProgress(1);
    ASSERT_TRUE(progress);
    EXPECT_FLOAT_EQ((*progress)[0], 0.0f);
    EXPECT_FLOAT_EQ((*progress)[1], 1.0f);
    EXPECT_FALSE(UnlockManager::IsAllUnlock(1));
    EXPECT_TRUE(UnlockManager::IsAllUnlock(2));
}

TEST_F(UnlockManagerTest, WithoutScheduleEverythingCountsAsReached)
{
    // With order 0 the only record is owned and not scheduled. Progress still has a value here,
    // ending at 1.01, whereas a schedule that has been completed gives none.
    Configure({Record(OWNED_NAIL, "nail", 1, 0, 0, 1)});
    EXPECT_TRUE(UnlockManager::IsAllUnlock(1));
    EXPECT_EQ(UnlockManager::GetUnlockDataFromLevel(1), nullptr);
    std::optional<std::array<float, 2>> progress = UnlockManager::GetCurLevelUnlockProgress(1);
    ASSERT_TRUE(progress);
    EXPECT_FLOAT_EQ((*progress)[0], 0.0f);
    EXPECT_FLOAT_EQ((*progress)[1], 1.01f);
}

TEST_F(UnlockManagerTest, ExtremeStoredLevelsGiveFiniteProgress)
{
    ConfigureDefault();
    // The smallest int, written as a subtraction because 2147483648 does not fit an int literal.
    // Taking a start level of 1 away from it would overflow in int arithmetic, so the progress
    // must come out finite and negative.
    std::optional<std::array<float, 2>> progress = UnlockManager::GetCurLevelUnlockProgress(-2147483647 - 1);
    ASSERT_TRUE(progress);
    EXPECT_TRUE(std::isfinite((*progress)[0]));
    EXPECT_LT((*progress)[0], 0.0f);
}

TEST_F(UnlockManagerTest, TableReadsOnlyTheExactWordTrueAndOwnsOrderZeroWhateverTheStore)
{
    engine::Settings::SetString("unlock_3", "true");
    // Differs from the accepted word only in its capital letter, and B stays locked.
    engine::Settings::SetString("unlock_4", "True");
    engine::Settings::SetString("unlock_1", "false");
    ConfigureDefault();
    EXPECT_TRUE(UnlockManager::IsUnlocked(A));
    EXPECT_FALSE(UnlockManager::IsUnlocked(B));
    EXPECT_TRUE(UnlockManager::IsUnlocked(OWNED_NAIL));
    EXPECT_TRUE(UnlockManager::IsUnlocked(OWNED_PEN));
    // Its order is -1, so it is not owned from the start like the order 0 records, and nothing is
    // stored for it.
    EXPECT_FALSE(UnlockManager::IsUnlocked(SHOP));
    EXPECT_FALSE(UnlockManager::IsUnlocked(99));
    EXPECT_TRUE(engine::Log::Contains("record 99 is not in the unlock table"));
}

TEST_F(UnlockManagerTest, UnlockingPersistsAndTheTableIsBuiltOncePerProcess)
{
    engine::Settings::SetInt(salon::G::LEVEL, 4);
    ConfigureDefault();
    EXPECT_EQ(UnlockManager::curlevel, 4);
    UnlockManager::SetUnlockData(B);
    EXPECT_TRUE(UnlockManager::IsUnlocked(B));
    EXPECT_EQ(engine::Settings::GetString("unlock_4"), "true");

    // A later load (the next level) refreshes only the level; the table keeps what it holds.
    engine::Settings::SetString("unlock_5", "true");
    // The store now says that record 5 is unlocked, but the table already exists, so SHOP stays
    // locked below while `curlevel` moves from 4 to 7.
    engine::Settings::SetInt(salon::G::LEVEL, 7);
    ConfigureDefault();
    EXPECT_EQ(UnlockManager::curlevel, 7);
    EXPECT_FALSE(UnlockManager::IsUnlocked(SHOP));
    EXPECT_TRUE(UnlockManager::IsUnlocked(B));

    // A fresh process reads the store again.
    UnlockManager::Reset();
    ConfigureDefault();
    EXPECT_TRUE(UnlockManager::IsUnlocked(SHOP));
    // B survives the Reset only because SetUnlockData wrote "unlock_4" to the store.
    EXPECT_TRUE(UnlockManager::IsUnlocked(B));
}

TEST_F(UnlockManagerTest, NamesAndIconsComeFromTheItemOfTheRecordsType)
{
    // A and B share the type id 2, so only the type name decides between the nail "oval" and the
    // pen "liner". "hat" has no list of items, and there is no pen 42.
    Configure(
        {Record(A, "nail", 2, 1, 3), Record(B, "pen", 2, 2, 2), Record(7, "hat", 1, 3, 1), Record(8, "pen", 42, 4, 1)});
    struct Case
    {
        int id;
        std::optional<std::string> icon;
        std::string name;
    };
    const Case cases[] = {
        {A, "Texture/icon_oval", "oval"},
        {B, "Texture/icon_liner", "liner"},
        {7, std::nullopt, ""},
        {8, std::nullopt, ""},  // the pen it names is missing
        {99, std::nullopt, ""}, // no such record
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(UnlockManager::GetUnlockDataIconName(c.id), c.icon) << c.id;
        EXPECT_EQ(UnlockManager::GetReadyUnlockDataName(c.id), c.name) << c.id;
    }
}

TEST_F(UnlockManagerTest, DebugDumpFramesOneLinePerRecord)
{
    engine::Settings::SetString("unlock_3", "true");
    ConfigureDefault();
    // Drops what the configuration logged, so the count covers the dump alone: five records and
    // two rows of stars make 7 lines.
    engine::Log::Clear();
    UnlockManager::PrintUnlockData();
    std::vector<std::string> lines = engine::Log::Texts();
    ASSERT_EQ(lines.size(), 7u);
    const std::string stars(57, '*');
    EXPECT_NE(lines.front().find(stars), std::string::npos);
    EXPECT_NE(lines.back().find(stars), std::string::npos);
    // The dump prints the state with a capital letter, unlike the lower-case "true" that the store
    // needs.
    EXPECT_TRUE(engine::Log::Contains("3_True"));
    EXPECT_TRUE(engine::Log::Contains("4_False"));
}
