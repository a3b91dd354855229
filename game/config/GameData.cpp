/*
 * Turns a parsed configuration into lookup tables and answers queries for levels, nail designs,
 * nail shapes and pens. FromJson fills the arrays first; Init then indexes them by id, sorts the
 * unlock records and works out the level at which scheduled ones open. The lookups by id read
 * those tables, so they find nothing before Init has run. A missing id yields a default record
 * with a warning, while levels are fetched by position.
 */
#include "game/config/GameData.h"

#include "engine/Log.h"
#include "game/core/Lin.h"

#include <algorithm>
#include <limits>

namespace salon
{

namespace
{
// Stores addresses of the vector's own elements, so adding to or reordering the vector afterwards
// would invalidate the dictionary until it is rebuilt.
template <class T> void BuildDict(std::vector<T>& records, std::map<int, T*>& dict)
{
    dict.clear();
    for (T& record : records)
        dict[record.id] = &record; // a later record with the same id replaces an earlier one
}
template <class T> T* FindOrDefault(const std::map<int, T*>& dict, int id, const char* what)
{
    T* found = nullptr;
    if (Lin::CheckDictionary(dict, id, found) && found) return found;
    engine::Log::Warning("config", "stored {} {} is not in the configuration; using {} 1", what, id, what);
    auto first = dict.find(1);
    return first == dict.end() ? nullptr : first->second;
}
} // namespace

const FingerNailData* GameData::FindFingerNail(int id) const
{
    return FindOrDefault(fingerNailDatasDict, id, "nail shape");
}

const PenTool* GameData::FindPenTool(int id) const
{
    return FindOrDefault(penToolsDict, id, "pen");
}

// The fallback is the first array element, not id 1 as for shapes and pens, so a non-empty design
// list yields a record whatever its ids are.
const NailData* GameData::FindNailData(int id) const
{
    NailData* found = nullptr;
    if (Lin::CheckDictionary(nailDatasDict, id, found) && found) return found;
    if (nailDatas.empty()) return nullptr;
    engine::Log::Warning("config", "nail design {} is not in the configuration; using the first", id);
    return &nailDatas.front();
}

void GameData::Init()
{
    BuildDict(levels, levelDict);
    BuildDict(unlockDatas, unlockDatasDict);
    BuildDict(nailDatas, nailDatasDict);
    BuildDict(fingerNailDatas, fingerNailDatasDict);
    BuildDict(penTools, penToolsDict);

    for (int seq : adsConfig.retryAdSeq)
        maxRetryAdSeqId = std::max(maxRetryAdSeqId, seq);

    // This list keeps every record, repeated ids included, whereas the dictionary holds just the
    // last record of an id.
    unlockDataList.clear();
    for (UnlockData& record : unlockDatas)
        unlockDataList.push_back(&record);
    // Strict (order, id): equal pairs keep their document order.
    std::stable_sort(unlockDataList.begin(), unlockDataList.end(),
                     [](const UnlockData* a, const UnlockData* b)
                     { return a->order != b->order ? a->order < b->order : a->id < b->id; });

    // Scheduled records unlock after their needLevel more levels; 64-bit sum so a wild document cannot overflow.
    long long level = 1;
    // The sum follows the sorted order: needLevel 2 and then 3 gives levels 3 and 6. Records with
    // order 0 or below are skipped and add nothing.
    for (const UnlockData* record : unlockDataList)
    {
        if (record->order <= 0) continue;
        level += record->needLevel;
        // Writing through the dictionary means that, for a repeated id, the level lands in the
        // last record with that id.
        auto found = unlockDatasDict.find(record->id);
        if (found != unlockDatasDict.end())
            found->second->level = static_cast<int>(
                std::clamp<long long>(level, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    }

    // Runs last so that the hook finds the tables and the derived levels complete.
    if (initUnlockInformation)
        initUnlockInformation();
    else
        engine::Log::Info("config", "no unlock schedule connected");
}

LevelData GameData::GetLevelData(int curLevel, bool) const
{
    // With 60 levels, curLevel 60 returns levels[59] and 61 returns a blank record.
    if (curLevel > static_cast<int>(levels.size())) return FakeLevelData(curLevel);
    if (curLevel < 1)
    {
        engine::Log::Error("config", "GetLevelData({}): levels count from 1", curLevel);
        return FakeLevelData(curLevel);
    }
    return levels[static_cast<size_t>(curLevel - 1)];
}

LevelData GameData::FakeLevelData(int)
{
    return LevelData{};
}

void GameData::FromJson(const engine::Json& j, GameData& out, engine::JsonReader& r)
{
    r.Required(j, "levels", out.levels);
    r.Required(j, "adsConfig", out.adsConfig);
    r.Required(j, "unlockDatas", out.unlockDatas);
    r.Required(j, "nailDatas", out.nailDatas);
    r.Required(j, "fingerNailDatas", out.fingerNailDatas);
    r.Required(j, "penTools", out.penTools);
    r.Required(j, "userControl", out.userControl);
}

} // namespace salon
