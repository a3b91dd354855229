#pragma once

#include <optional>

namespace engine::kits
{

// The level analytics kit: a level's start and completion, with the attempt number.
class LevelAnalyticsKit
{
public:
    virtual ~LevelAnalyticsKit() = default;

    virtual void LevelStart(int level, int attempt, std::optional<int> score = std::nullopt) = 0;
    virtual void LevelComplete(int level, int attempt, std::optional<int> score = std::nullopt) = 0;

    // The kit in use: our local one unless a platform installed another.
    static LevelAnalyticsKit& Instance();
    // Installs `kit` (not owned; it must outlive its use); null goes back to the local kit.
    static void SetInstance(LevelAnalyticsKit* kit);
};

} // namespace engine::kits
