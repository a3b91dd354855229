#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

#include <functional>
#include <memory>
#include <string>

namespace engine::kits
{
class AdRequest;
}

namespace salon
{

// The game's one door to the advertising kit: rewarded adverts with the reward contract, interstitials
// spaced by a cadence timer, and the banner.
//
// Reward contract: call ShowRewardedVideo(placement), then set successCallback (replacing any earlier
// action). When the kit reports the reward, the action runs once in the next frame's Update and is then
// dropped; a close without reward or a failure runs nothing. RequestReward does both steps.
class AdsManager : public engine::Component
{
public:
    static inline std::function<void()> successCallback; // the pending reward action; survives scene loads

    std::shared_ptr<engine::kits::AdRequest> _ShowRewardedAdRequest;     // built in Start
    std::shared_ptr<engine::kits::AdRequest> _ShowInterstitialAdRequest; // built in Start
    std::shared_ptr<engine::kits::AdRequest> _ShowBannerAdRequest;       // built in Start
    bool isSuccessCallback = false;      // set by this instance's reward report, consumed by the next Update
    int curLevel = 0;                    // stored "Level" (default 0), refreshed every frame
    float aimInterstitialAdTime = 15.0f; // seconds of play (level 3 on) that must pass between interstitials
    float InterstitialAdTime = 0.0f;     // cadence timer, seconds; reset when an interstitial is shown or closed

    // The live instance: the oldest one not destroyed. When the scene has none, one is created (logged as
    // a scene fault) so callers never get null while a scene is loaded; null without a scene.
    static AdsManager* Instance();

    AdsManager() = default;
    // A copy keeps the settings and the timer but builds its own requests: the originals report to the
    // original.
    AdsManager(const AdsManager& other);

    // Asks the kit for a rewarded advert at `placement`; register the action in successCallback after it.
    void ShowRewardedVideo(std::string placement);
    // Shows an interstitial only when the cadence timer has passed the aim (strictly); resets the timer.
    void ShowInterstitialVideo(std::string placement);
    // Asks the kit for the banner; a failed display asks again 5 s later.
    void ShowBannerVideo();
    // Copies the configuration's interstitialAdTime (whole seconds) into the aim.
    void InitInterstitialTime();

    // The whole reward contract in one call: request at `placement` and make `onReward` the only pending
    // action. Without an ad manager (no scene) it logs and runs nothing.
    static void RequestReward(const std::string& placement, std::function<void()> onReward);

    // Builds the three requests if Start has not run yet (tests, requests made in the first frame).
    void EnsureRequests();

    // True from a rewarded request until the kit reports that advert hidden or failed. Buttons that start
    // an advert stay unpressable meanwhile, so a second press cannot stack requests.
    // A reward reported but not yet handed to its action counts as pending too: the advert has ended, but
    // a button given back in that frame could pay a second time.
    bool IsRewardedPending() const { return rewardedPending || isSuccessCallback; }
    // The same for the live instance; false without one.
    static bool IsAnyRewardedPending();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<AdsManager> instance; // the live one; null once destroyed
    bool rewardedPending = false;                   // a rewarded advert asked for and not yet ended
};

} // namespace salon
