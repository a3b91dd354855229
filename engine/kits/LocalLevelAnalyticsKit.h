#pragma once

#include "engine/kits/LevelAnalyticsKit.h"

namespace engine::kits
{

// Our level analytics kit: each event becomes a line of the analytics log (kit "level").
class LocalLevelAnalyticsKit : public LevelAnalyticsKit
{
public:
    static LocalLevelAnalyticsKit& Get();

    void LevelStart(int level, int attempt, std::optional<int> score = std::nullopt) override;
    void LevelComplete(int level, int attempt, std::optional<int> score = std::nullopt) override;
};

} // namespace engine::kits
