/*
 * Writes level starts and completions to the analytics log; both go through Record, so the two
 * events carry the same fields in the same order.
 */
#include "engine/kits/LocalLevelAnalyticsKit.h"

#include "engine/kits/AnalyticsLog.h"

#include <string>

namespace engine::kits
{

namespace
{
void Record(const std::string& event, int level, int attempt, std::optional<int> score)
{
    nlohmann::ordered_json fields = {{"level", level}, {"attempt", attempt}};
    // Without a score the key is missing, so a score of 0 stays distinct from none.
    if (score) fields["score"] = *score;
    AnalyticsLog::Append("level", event, fields);
}
} // namespace

LocalLevelAnalyticsKit& LocalLevelAnalyticsKit::Get()
{
    static LocalLevelAnalyticsKit kit;
    return kit;
}

void LocalLevelAnalyticsKit::LevelStart(int level, int attempt, std::optional<int> score)
{
    Record("level_start", level, attempt, score);
}

void LocalLevelAnalyticsKit::LevelComplete(int level, int attempt, std::optional<int> score)
{
    Record("level_complete", level, attempt, score);
}

} // namespace engine::kits
