#pragma once

#include "game/config/UnlockData.h"

#include <array>
#include <map>
#include <optional>
#include <string>

namespace salon
{

// The unlock schedule of nail shapes and pens over the configuration's unlock records: which are owned
// (persisted per record as "unlock_" + id = "true"), which record a level works toward and how far.
// Records of order 0 are owned from the start, order > 0 unlock along the levels, order < 0 are shop only.
class UnlockManager
{
public:
    static constexpr const char* UNLOCK_TYPE_1 = "nail";
    static constexpr const char* UNLOCK_TYPE_2 = "pen";
    static constexpr const char* UNLOCK_ = "unlock_";             // + record id: "true" once unlocked
    static constexpr const char* UNLOCK_SELECT = "unlock_select"; // declared; no key uses it

    static inline bool isInit = false;                // the table has been built (once per process)
    static inline std::map<int, bool> unlockDataDict; // record id -> unlocked
    static inline int curlevel = 0;                   // stored "Level" at the last InitUnlockInformation

    // Connects InitUnlockInformation to the end of GameData::Init (idempotent).
    static void Connect();
    // Builds the table once; refreshes curlevel on every call.
    static void InitUnlockInformation();
    // Marks the record unlocked and persists it.
    static void SetUnlockData(int id);
    // True when `level` has reached the last scheduled unlock.
    static bool IsAllUnlock(int level);
    // The first scheduled record whose level is above `level`; null when none.
    static const UnlockData* GetUnlockDataFromLevel(int level);
    // "Texture/" + the item's icon name; nullopt for an unknown record or type.
    static std::optional<std::string> GetUnlockDataIconName(int id);
    // The item's display name; empty for an unknown record or type.
    static std::string GetReadyUnlockDataName(int id);
    // Share of the way to the next unlock before and after winning `level`; nullopt past the schedule.
    static std::optional<std::array<float, 2>> GetCurLevelUnlockProgress(int level);
    // Whether the record is unlocked; false (logged) for an id the table does not have.
    static bool IsUnlocked(int id);
    // Writes the table to the log.
    static void PrintUnlockData();

    // Forgets the table (tests; a fresh process).
    static void Reset();
};

} // namespace salon
