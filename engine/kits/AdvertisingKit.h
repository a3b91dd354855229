#pragma once

#include "engine/Json.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine::kits
{

enum class AdFormat
{
    Rewarded,
    Interstitial,
    Banner
};

// What a rewarded advert pays, as the kit reports it.
struct AdReward
{
    std::string label = "Reward"; // the reward's name in the kit's configuration
    int amount = 1;

    std::string ToString() const; // "1 Reward"
};

// One show request: what the game asks for and who hears back. The game keeps a request per format and
// reuses it; the kit reads level, placement and parameters when a show is asked for, and the callback
// lists when it reports. The kit holds a request only weakly: a request whose owner let go hears nothing.
class AdRequest
{
public:
    using UnitCallback = std::function<void(const std::string& adUnitId)>;
    using FailedCallback = std::function<void(const std::string& adUnitId, int errorCode)>;
    using RewardCallback = std::function<void(const std::string& adUnitId, const AdReward& reward)>;

    static std::shared_ptr<AdRequest> Create() { return std::make_shared<AdRequest>(); }

    bool sendAnalyticsEvents = false;      // the kit records its own life-cycle events for this request
    int level = 0;                         // the game's level, carried into the kit's events
    std::string placement;                 // where in the game the advert is asked for
    Json eventParameters = Json::object(); // named values carried into the kit's events

    std::vector<UnitCallback> onDisplayed;
    std::vector<UnitCallback> onClicked;
    std::vector<UnitCallback> onHidden;
    std::vector<FailedCallback> onFailedToDisplay;
    std::vector<RewardCallback> onRewardReceived;

    void SetEventParameter(const std::string& name, Json value) { eventParameters[name] = std::move(value); }
};

// The advertising kit as the game sees it. Every callback reaches the game on the main thread from the
// frame loop's input stage, never from inside a Show call.
class AdvertisingKit
{
public:
    virtual ~AdvertisingKit() = default;

    // `level` >= 0 overrides the request's level in the kit's own events; -1 keeps the request's.
    virtual void ShowRewarded(const std::shared_ptr<AdRequest>& request, int level = -1) = 0;
    virtual void ShowInterstitial(const std::shared_ptr<AdRequest>& request, int level = -1) = 0;
    virtual void ShowBanner(const std::shared_ptr<AdRequest>& request) = 0;
    virtual bool IsRewardedReady() const = 0;
    virtual bool IsInterstitialReady() const = 0;

    // The kit in use: our local one unless a platform installed another.
    static AdvertisingKit& Instance();
    // Installs `kit` (not owned; it must outlive its use); null goes back to the local kit.
    static void SetInstance(AdvertisingKit* kit);
};

const char* ToString(AdFormat format); // "rewarded", "interstitial", "banner"

} // namespace engine::kits
