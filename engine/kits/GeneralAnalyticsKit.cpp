/*
 * Selects the analytics kit in use and names its enum values as text. Instance falls back to the
 * local kit while nothing is installed, so callers always get a usable reference without a null
 * check.
 */
#include "engine/kits/GeneralAnalyticsKit.h"

#include "engine/kits/LocalGeneralAnalyticsKit.h"

namespace engine::kits
{

namespace
{
GeneralAnalyticsKit* installed = nullptr; // null: the local kit
} // namespace

GeneralAnalyticsKit& GeneralAnalyticsKit::Instance()
{
    // The local kit's Get is called only when nothing is installed. The pointer is read each time,
    // so a reference a caller has kept does not follow a later SetInstance.
    return installed ? *installed : LocalGeneralAnalyticsKit::Get();
}

void GeneralAnalyticsKit::SetInstance(GeneralAnalyticsKit* kit)
{
    installed = kit;
}

const char* ToString(ProgressionStatus status)
{
    switch (status)
    {
    case ProgressionStatus::Start:
        return "start";
    case ProgressionStatus::Complete:
        return "complete";
    case ProgressionStatus::Fail:
        return "fail";
    }
    // The switch has no default; only a value cast from outside the enum gets here.
    return "unknown";
}

const char* ToString(AdAction action)
{
    switch (action)
    {
    case AdAction::Show:
        return "show";
    case AdAction::Click:
        return "click";
    case AdAction::FailedShow:
        return "failed_show";
    case AdAction::RewardReceived:
        return "reward_received";
    }
    return "unknown";
}

const char* ToString(AdType type)
{
    switch (type)
    {
    case AdType::RewardedVideo:
        return "rewarded_video";
    case AdType::Interstitial:
        return "interstitial";
    case AdType::Banner:
        return "banner";
    }
    return "unknown";
}

} // namespace engine::kits
