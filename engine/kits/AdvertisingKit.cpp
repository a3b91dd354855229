/*
 * Holds one process-wide kit pointer that Instance reads on each call, so a kit installed by
 * SetInstance serves from the next call on.
 */
#include "engine/kits/AdvertisingKit.h"

#include "engine/kits/LocalAdvertisingKit.h"

#include <fmt/format.h>

namespace engine::kits
{

namespace
{
AdvertisingKit* installed = nullptr; // null: the local kit
} // namespace

std::string AdReward::ToString() const
{
    return fmt::format("{} {}", amount, label);
}

AdvertisingKit& AdvertisingKit::Instance()
{
    return installed ? *installed : LocalAdvertisingKit::Get();
}

void AdvertisingKit::SetInstance(AdvertisingKit* kit)
{
    installed = kit;
}

const char* ToString(AdFormat format)
{
    switch (format)
    {
    case AdFormat::Rewarded:
        return "rewarded";
    case AdFormat::Interstitial:
        return "interstitial";
    case AdFormat::Banner:
        return "banner";
    }
    // Reached only by a value outside the three enumerators, for example one cast from an integer.
    return "unknown";
}

} // namespace engine::kits
