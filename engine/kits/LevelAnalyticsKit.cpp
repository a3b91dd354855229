/*
 * Keeps the installed level kit in one shared pointer, with the local kit answering whenever that
 * pointer is null.
 */
#include "engine/kits/LevelAnalyticsKit.h"

#include "engine/kits/LocalLevelAnalyticsKit.h"

namespace engine::kits
{

namespace
{
LevelAnalyticsKit* installed = nullptr; // null: the local kit
} // namespace

LevelAnalyticsKit& LevelAnalyticsKit::Instance()
{
    return installed ? *installed : LocalLevelAnalyticsKit::Get();
}

void LevelAnalyticsKit::SetInstance(LevelAnalyticsKit* kit)
{
    installed = kit;
}

} // namespace engine::kits
