#pragma once

#include "ServicesFixture.h"
#include "game/config/GameData.h"
#include "game/unlock/UnlockManager.h"

#include <string>
#include <vector>

// ServicesTest with a small unlock configuration: two owned items (nail 1, pen 1), the schedule B (pen 2,
// order 2, 2 levels) and A (nail 2, order 1, 3 levels) listed out of order, and a shop-only pen whose
// document level (10) lies inside the schedule's range.
class UnlockTest : public ServicesTest
{
protected:
    static constexpr int OWNED_NAIL = 1;
    static constexpr int OWNED_PEN = 2;
    static constexpr int A = 3; // unlocks at level 4
    static constexpr int B = 4; // unlocks at level 6
    static constexpr int SHOP = 5;

    void SetUp() override
    {
        ServicesTest::SetUp();
        salon::UnlockManager::Reset();
        salon::UnlockManager::Connect();
    }
    void TearDown() override
    {
        salon::UnlockManager::Reset();
        ServicesTest::TearDown();
    }

    static salon::UnlockData Record(int id, const std::string& type, int typeId, int order, int needLevel,
                                    int level = 0)
    {
        salon::UnlockData u;
        u.id = id;
        u.typeName = type;
        u.typeId = typeId;
        u.order = order;
        u.needLevel = needLevel;
        u.level = level;
        return u;
    }
    template <class T> static T Goods(int id, const std::string& text)
    {
        T goods;
        goods.id = id;
        goods.text = text;
        goods.iconName = "icon_" + text;
        goods.mashName = text;
        return goods;
    }
    // Replaces the configuration with `records` (and the goods below) and runs its Init, which builds the
    // unlock table through the connected hook.
    static void Configure(std::vector<salon::UnlockData> records)
    {
        salon::GameData& gd = salon::G::dc.gd;
        gd = salon::GameData{};
        gd.unlockDatas = std::move(records);
        gd.fingerNailDatas = {Goods<salon::FingerNailData>(1, "round"), Goods<salon::FingerNailData>(2, "oval")};
        gd.penTools = {Goods<salon::PenTool>(1, "classic"), Goods<salon::PenTool>(2, "liner"),
                       Goods<salon::PenTool>(3, "gold"), Goods<salon::PenTool>(4, "ruby")};
        gd.Init();
    }
    static void ConfigureDefault()
    {
        Configure({Record(SHOP, "pen", 3, -1, 0, 10), Record(B, "pen", 2, 2, 2), Record(OWNED_NAIL, "nail", 1, 0, 0, 1),
                   Record(A, "nail", 2, 1, 3), Record(OWNED_PEN, "pen", 1, 0, 0, 1)});
    }
};
