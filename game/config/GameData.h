#pragma once

#include "engine/Json.h"
#include "game/config/AdsConfig.h"
#include "game/config/LevelData.h"
#include "game/config/NailData.h"
#include "game/config/UnlockData.h"
#include "game/config/UnlockGoods.h"
#include "game/config/UserControl.h"

#include <functional>
#include <map>
#include <vector>

namespace salon
{

// The configuration document "game_data" and the tables derived from it. The maps and the sorted list
// point into the arrays, so a record changed through one (UnlockData::level) is changed for all, as the
// schedule expects. Moving keeps those pointers valid; copying would not, so a GameData is move-only.
class GameData
{
public:
    std::vector<LevelData> levels;                      // in play order
    std::map<int, LevelData*> levelDict;                // derived: levels by id (a repeated id keeps the last)
    AdsConfig adsConfig;                                // advert cadence
    std::vector<UnlockData> unlockDatas;                // the unlock schedule
    std::map<int, UnlockData*> unlockDatasDict;         // derived: by id
    std::vector<NailData> nailDatas;                    // nail designs
    std::map<int, NailData*> nailDatasDict;             // derived: by id
    std::vector<FingerNailData> fingerNailDatas;        // nail shapes
    std::map<int, FingerNailData*> fingerNailDatasDict; // derived: by id
    std::vector<PenTool> penTools;                      // pens
    std::map<int, PenTool*> penToolsDict;               // derived: by id
    std::vector<UnlockData*> unlockDataList;            // derived: unlockDatas by (order, id) ascending
    int maxRetryAdSeqId = 0;                            // derived: max of adsConfig.retryAdSeq, at least 0
    UserControl userControl;                            // economy tables

    GameData() = default;
    GameData(GameData&&) noexcept = default;
    GameData& operator=(GameData&&) noexcept = default;
    GameData(const GameData&) = delete;
    GameData& operator=(const GameData&) = delete;

    // Builds the tables and the unlock order, then starts the unlock schedule. Call once, after reading.
    void Init();
    // The record at position curLevel - 1 (not by id); a blank record past the end. curLevel >= 1.
    LevelData GetLevelData(int curLevel, bool isRange = false) const;
    // A record with every number 0 and every string empty.
    static LevelData FakeLevelData(int curLevel);

    // The selected nail shape or pen by stored id. An id the configuration no longer has falls back to
    // id 1 (the default selection) with a log line; null only when id 1 is missing too (a document that
    // DataCenter::Load refuses).
    const FingerNailData* FindFingerNail(int id) const;
    const PenTool* FindPenTool(int id) const;
    // The design of a level; a missing id falls back to the first design, with a log line. Null when
    // there are no designs.
    const NailData* FindNailData(int id) const;

    // Set by the unlock schedule: runs at the end of Init (UnlockManager::InitUnlockInformation).
    // Unset, Init logs that no schedule is connected.
    static inline std::function<void()> initUnlockInformation;

    static void FromJson(const engine::Json& j, GameData& out, engine::JsonReader& r);
};

} // namespace salon
