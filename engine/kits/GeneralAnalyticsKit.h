#pragma once

#include <optional>
#include <string>

namespace engine::kits
{

enum class ProgressionStatus
{
    Start,
    Complete,
    Fail
};

enum class AdAction
{
    Show,
    Click,
    FailedShow,
    RewardReceived
};

enum class AdType
{
    RewardedVideo,
    Interstitial,
    Banner
};

// The general analytics kit: progression, advert and design events.
class GeneralAnalyticsKit
{
public:
    virtual ~GeneralAnalyticsKit() = default;

    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;
    // A progression step; the first name is the level, the others (optional) refine it.
    virtual void ProgressionEvent(ProgressionStatus status, const std::string& progression01,
                                  const std::string& progression02 = "", const std::string& progression03 = "") = 0;
    // An advert event; `networkName` is the field the kit reserves for the advert network's name.
    virtual void AdEvent(AdAction action, AdType type, const std::string& networkName,
                         const std::string& placement) = 0;
    virtual void DesignEvent(const std::string& eventName, std::optional<float> value = std::nullopt) = 0;

    // The kit in use: our local one unless a platform installed another.
    static GeneralAnalyticsKit& Instance();
    // Installs `kit` (not owned; it must outlive its use); null goes back to the local kit.
    static void SetInstance(GeneralAnalyticsKit* kit);
};

const char* ToString(ProgressionStatus status); // "start", "complete", "fail"
const char* ToString(AdAction action);          // "show", "click", "failed_show", "reward_received"
const char* ToString(AdType type);              // "rewarded_video", "interstitial", "banner"

} // namespace engine::kits
