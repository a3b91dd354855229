/*
 * Checks what GameData::Init derives from the loaded records: the sorted unlock list, the maps by
 * id, the computed unlock levels and the highest retry id. Each test fills the public vectors by
 * hand, calls Init and then reads the derived tables. These tables hold pointers into the vectors,
 * so several tests compare addresses as well as values. The rest cover the lookups and what they
 * return when a record is absent.
 */
#include "game/config/GameData.h"

#include "engine/Log.h"
#include "tests/unit/game/GameFixture.h"

#include <gtest/gtest.h>
#include <vector>

using salon::GameData;
using salon::UnlockData;

namespace
{
// The level given here counts only for records whose order is 0 or below; Init overwrites it for
// the others.
UnlockData Unlock(int id, int order, int needLevel, int level = 0)
{
    UnlockData u;
    u.id = id;
    u.typeName = "pen";
    u.typeId = 1;
    u.order = order;
    u.needLevel = needLevel;
    u.level = level;
    return u;
}

std::vector<int> ListIds(const GameData& gd)
{
    std::vector<int> ids;
    for (const UnlockData* u : gd.unlockDataList)
        ids.push_back(u->id);
    return ids;
}
} // namespace

class GameDataTest : public GameTest
{
};

TEST_F(GameDataTest, InitSortsUnlocksByOrderThenIdAndAccumulatesLevels)
{
    GameData gd;
    // Orders 0, 1, 2, 2 with needLevel -, 3, 5, 4: the equal orders go by id (7 before 9).
    gd.unlockDatas = {Unlock(9, 2, 4), Unlock(3, 1, 3), Unlock(1, 0, 0, 42), Unlock(7, 2, 5), Unlock(20, -1, 0, 6)};
    gd.Init();
    // Id 20 comes first because its order of -1 sorts below 0.
    EXPECT_EQ(ListIds(gd), (std::vector<int>{20, 1, 3, 7, 9}));
    EXPECT_EQ(gd.unlockDatasDict.at(1)->level, 42); // order 0 keeps the document value
    EXPECT_EQ(gd.unlockDatasDict.at(20)->level, 6); // so does a shop-only record
    // The running sum starts at 1 and adds each needLevel in list order: 1 + 3 = 4, 4 + 5 = 9, 9 +
    // 4 = 13. The levels 42 and 6 of the records before them do not enter it.
    EXPECT_EQ(gd.unlockDatasDict.at(3)->level, 4);
    EXPECT_EQ(gd.unlockDatasDict.at(7)->level, 9);
    EXPECT_EQ(gd.unlockDatasDict.at(9)->level, 13);
    // The list and the map share the records.
    EXPECT_EQ(gd.unlockDataList.back(), gd.unlockDatasDict.at(9));
}

TEST_F(GameDataTest, AllOrderZeroRecordsKeepIdOrderAndTheirLevels)
{
    GameData gd;
    gd.unlockDatas = {Unlock(5, 0, 2, 1), Unlock(2, 0, 3, 1), Unlock(4, 0, 9, 1)};
    gd.Init();
    EXPECT_EQ(ListIds(gd), (std::vector<int>{2, 4, 5}));
    // The needLevels 2, 3 and 9 have no effect here, because order 0 takes no part in the sum.
    for (const UnlockData& u : gd.unlockDatas)
        EXPECT_EQ(u.level, 1);
}

TEST_F(GameDataTest, RepeatedIdKeepsTheLastRecordInTheMap)
{
    GameData gd;
    gd.levels.resize(2);
    gd.levels[0].id = 1;
    gd.levels[0].skyIndex = 3;
    gd.levels[1].id = 1;
    gd.levels[1].skyIndex = 5;
    gd.Init();
    ASSERT_EQ(gd.levelDict.size(), 1u);
    EXPECT_EQ(gd.levelDict.at(1)->skyIndex, 5);
}

TEST_F(GameDataTest, MaxRetryAdSeqIdIsAtLeastZero)
{
    GameData negative;
    negative.adsConfig.retryAdSeq = {-3, -1};
    negative.Init();
    // The maximum starts from 0, so a sequence of only negative ids does not give -1.
    EXPECT_EQ(negative.maxRetryAdSeqId, 0);
    GameData mixed;
    mixed.adsConfig.retryAdSeq = {2, 7, -1};
    mixed.Init();
    EXPECT_EQ(mixed.maxRetryAdSeqId, 7);
}

TEST_F(GameDataTest, GetLevelDataGoesByPositionWithABlankRecordPastTheEnd)
{
    GameData gd;
    gd.levels.resize(2);
    gd.levels[0].id = 17;
    gd.levels[0].gameType = 3;
    gd.levels[1].id = 2;
    gd.Init();
    // Positions count from 1, so 1 means the first record, whatever its id; here that id is 17.
    EXPECT_EQ(gd.GetLevelData(1).id, 17);
    salon::LevelData blank = gd.GetLevelData(3);
    EXPECT_EQ(blank.id, 0);
    EXPECT_EQ(blank.gameType, 0);
    EXPECT_TRUE(blank.nailName.empty());
    EXPECT_EQ(gd.GetLevelData(0).id, 0); // outside the domain: logged, blank
}

TEST_F(GameDataTest, InitStartsTheUnlockScheduleAfterTheLevelsAreComputed)
{
    GameData gd;
    gd.unlockDatas = {Unlock(1, 0, 0), Unlock(2, 1, 3)};
    int seenLevel = -1;
    // The hook is static and captures locals by reference, so it must not outlive this test; the
    // fixture's TearDown replaces it. The -1 would remain if Init never called the hook, and 4 = 1
    // + 3 shows that the levels were ready when it ran.
    GameData::initUnlockInformation = [&gd, &seenLevel] { seenLevel = gd.unlockDatasDict.at(2)->level; };
    gd.Init();
    EXPECT_EQ(seenLevel, 4);
}

TEST_F(GameDataTest, MovingKeepsTheTablesPointingAtTheMovedRecords)
{
    GameData gd;
    gd.unlockDatas = {Unlock(1, 0, 0), Unlock(2, 1, 3)};
    gd.Init();
    GameData moved = std::move(gd);
    // Moving a vector hands over its buffer, so pointers to its elements stay valid. A member-wise
    // copy would leave the tables pointing into the source object.
    EXPECT_EQ(moved.unlockDatasDict.at(2), &moved.unlockDatas[1]);
    EXPECT_EQ(moved.unlockDataList[1], &moved.unlockDatas[1]);
}

TEST_F(GameDataTest, AStoredSelectionThatIsGoneFallsBackToIdOneWithALogLine)
{
    GameData gd;
    gd.penTools.resize(2);
    gd.penTools[0].id = 1;
    gd.penTools[1].id = 4;
    gd.fingerNailDatas.resize(1);
    gd.fingerNailDatas[0].id = 1;
    gd.nailDatas.resize(2);
    gd.nailDatas[0].id = 8;
    gd.nailDatas[1].id = 3;
    gd.Init();
    EXPECT_EQ(gd.FindPenTool(4), &gd.penTools[1]);
    // Cleared so that the line checked below can only come from the lookup of pen 9.
    engine::Log::Clear();
    EXPECT_EQ(gd.FindPenTool(9), &gd.penTools[0]);
    EXPECT_TRUE(engine::Log::Contains("stored pen 9 is not in the configuration; using pen 1"));
    EXPECT_EQ(gd.FindFingerNail(0), &gd.fingerNailDatas[0]);
    EXPECT_EQ(gd.penToolsDict.size(), 2u); // nothing inserted by the misses
    // A missing design falls back to the first in the document, not the lowest id.
    EXPECT_EQ(gd.FindNailData(5), &gd.nailDatas[0]);
    // With no designs at all there is nothing to fall back to, so callers must be ready for null.
    EXPECT_EQ(GameData().FindNailData(1), nullptr);
}
