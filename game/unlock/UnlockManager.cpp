/*
 * Keeps which records are unlocked and answers questions about the unlock schedule.
 * InitUnlockInformation, handed to GameData by Connect, fills the table from the configuration and
 * the stored flags. SetUnlockData updates table and store together, while IsUnlocked reads only
 * the table and so needs it filled first. The schedule questions do not use the table: they
 * compare a level with the scheduled records of the configuration.
 */
#include "game/unlock/UnlockManager.h"

#include "engine/Log.h"
#include "engine/Settings.h"
#include "game/config/GameData.h"
#include "game/core/G.h"

#include <string>
#include <vector>

namespace salon
{

namespace
{
// The scheduled records (order > 0) in schedule order. The document gives off-schedule records a level
// of their own (shop items unlock by level in the shop), so the schedule's questions must not look at
// them: a shop item at level 30 is not what level 1 works toward.
std::vector<const UnlockData*> Schedule()
{
    std::vector<const UnlockData*> scheduled;
    // The list's own order is kept, with no sorting here; IsAllUnlock and the progress below rely
    // on levels rising along it.
    for (const UnlockData* record : G::dc.gd.unlockDataList)
        if (record && record->order > 0) scheduled.push_back(record);
    return scheduled;
}

// Null covers three cases: no such record, a record of a kind without an item, and an item missing
// from its dictionary. The second is silent, the others are logged.
const UnlockGoods* FindGoods(int id)
{
    const GameData& gd = G::dc.gd;
    auto record = gd.unlockDatasDict.find(id);
    if (record == gd.unlockDatasDict.end() || !record->second)
    {
        engine::Log::Warning("unlock", "no unlock record {}", id);
        return nullptr;
    }
    const UnlockData& data = *record->second;
    if (data.typeName == UnlockManager::UNLOCK_TYPE_1)
    {
        auto nail = gd.fingerNailDatasDict.find(data.typeId);
        if (nail != gd.fingerNailDatasDict.end() && nail->second) return nail->second;
    }
    else if (data.typeName == UnlockManager::UNLOCK_TYPE_2)
    {
        auto pen = gd.penToolsDict.find(data.typeId);
        if (pen != gd.penToolsDict.end() && pen->second) return pen->second;
    }
    else
    {
        return nullptr; // another kind of record: no item to name
    }
    engine::Log::Warning("unlock", "unlock record {}: no {} {}", id, data.typeName, data.typeId);
    return nullptr;
}
} // namespace

void UnlockManager::Connect()
{
    GameData::initUnlockInformation = InitUnlockInformation;
}

void UnlockManager::InitUnlockInformation()
{
    // The level is read on each call, the table only on the first call and the first after a
    // Reset.
    curlevel = engine::Settings::GetInt(G::LEVEL, 1);
    if (isInit) return;
    isInit = true;
    for (const UnlockData& record : G::dc.gd.unlockDatas)
        unlockDataDict[record.id] =
            record.order == 0 || engine::Settings::GetString(UNLOCK_ + std::to_string(record.id), "false") == "true";
}

void UnlockManager::SetUnlockData(int id)
{
    unlockDataDict[id] = true;
    engine::Settings::SetString(UNLOCK_ + std::to_string(id), "true");
}

bool UnlockManager::IsUnlocked(int id)
{
    // A find rather than [], which would insert the unknown id as locked.
    auto found = unlockDataDict.find(id);
    if (found != unlockDataDict.end()) return found->second;
    engine::Log::Warning("unlock", "record {} is not in the unlock table; treated as locked", id);
    return false;
}

bool UnlockManager::IsAllUnlock(int level)
{
    std::vector<const UnlockData*> scheduled = Schedule();
    return scheduled.empty() || level >= scheduled.back()->level;
}

// A record at exactly `level` counts as reached: with records at 5 and 10, level 5 returns the one
// at 10. The pointer refers to the configuration, not to the temporary list.
const UnlockData* UnlockManager::GetUnlockDataFromLevel(int level)
{
    for (const UnlockData* record : Schedule())
        if (record->level > level) return record;
    return nullptr;
}

std::optional<std::string> UnlockManager::GetUnlockDataIconName(int id)
{
    const UnlockGoods* goods = FindGoods(id);
    if (!goods) return std::nullopt;
    return "Texture/" + goods->iconName;
}

std::string UnlockManager::GetReadyUnlockDataName(int id)
{
    const UnlockGoods* goods = FindGoods(id);
    return goods ? goods->text : std::string();
}

// Returns the share of the way to the next unlock, now and after one more level. With unlocks at 5
// and 10, the second needing 5, level 7 gives done = 2 and {0.4, 0.6}. At or past the last unlock
// the result is nullopt.
std::optional<std::array<float, 2>> UnlockManager::GetCurLevelUnlockProgress(int level)
{
    std::vector<const UnlockData*> scheduled = Schedule();
    if (scheduled.empty()) return std::array<float, 2>{0.0f, 1.01f};
    for (size_t i = 0; i < scheduled.size(); i++)
    {
        const UnlockData& target = *scheduled[i];
        if (target.level <= level) continue;
        const int need = target.needLevel;
        // Also keeps a zero divisor out of the division below.
        if (need <= 0)
        {
            engine::Log::Error("unlock", "unlock record {} needs {} levels; shown as reached", target.id, need);
            return std::array<float, 2>{1.0f, 1.0f};
        }
        // The way to the first scheduled record starts at level 1; to a later one, at the previous unlock.
        const int from = i == 0 ? 1 : scheduled[i - 1]->level;
        // In double: a wild stored level must not overflow the subtraction.
        const double done = static_cast<double>(level) - static_cast<double>(from);
        const double n = static_cast<double>(need);
        return std::array<float, 2>{static_cast<float>(done / n), static_cast<float>((done + 1.0) / n)};
    }
    engine::Log::Info("unlock", "没获取倒解锁进度");
    return std::nullopt;
}

void UnlockManager::PrintUnlockData()
{
    const std::string stars(57, '*');
    engine::Log::Info("unlock", "{}", stars);
    for (const auto& [id, unlocked] : unlockDataDict)
        engine::Log::Info("unlock", "{}_{}", id, unlocked ? "True" : "False");
    engine::Log::Info("unlock", "{}", stars);
}

void UnlockManager::Reset()
{
    // The store is untouched, so the next InitUnlockInformation rebuilds the table from it.
    isInit = false;
    unlockDataDict.clear();
    curlevel = 0;
}

} // namespace salon
