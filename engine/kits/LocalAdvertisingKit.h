#pragma once

#include "engine/Object.h"
#include "engine/kits/AdOverlay.h"
#include "engine/kits/AdvertisingKit.h"
#include "engine/kits/CallbackQueue.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine::kits
{

class AdOverlayView;

// How the next advert ends, as a test or a headless run scripts it.
enum class AdOutcome
{
    Reward, // displayed; after the countdown (at once when `instant`) the reward (rewarded only); hidden
    Close,  // displayed; closed before the countdown ends: hidden, no reward
    Fail    // failed to display, with the scripted error code
};

// Our own advertising kit: a full-screen test advert over the game (AdOverlay) with a countdown and a close
// button, reporting displayed, clicked, hidden, failed and reward events like a network's kit would.
//
// Unscripted adverts: in a window the player closes them (a rewarded advert pays when closed after its
// countdown); headless, a rewarded advert pays at once. Callbacks are posted and run from an input-stage
// frame hook, so they reach the game in the frame loop, on the main thread, never inside a Show call.
class LocalAdvertisingKit : public AdvertisingKit
{
public:
    static constexpr int ERROR_NO_FILL = 204;         // no advert to give (not available, scripted failure)
    static constexpr int ERROR_ALREADY_SHOWING = 409; // a full-screen advert is on screen already
    static constexpr const char* REWARDED_UNIT = "local-rewarded";
    static constexpr const char* INTERSTITIAL_UNIT = "local-interstitial";
    static constexpr const char* BANNER_UNIT = "local-banner";

    float rewardedSeconds = 3.0f;     // countdown before a rewarded advert may be closed, unscaled seconds
    float interstitialSeconds = 2.0f; // the same for an interstitial
    bool instant = false;             // scripted adverts end without waiting for their countdown
    bool available = true;            // false: nothing to show; every show fails with ERROR_NO_FILL
    AdReward reward;                  // what a rewarded advert pays
    // Sees every script as it is queued (a recording keeps them: they decide the game like input does).
    std::function<void(AdOutcome outcome, int failCode, std::optional<AdFormat> format)> scriptTap;

    static LocalAdvertisingKit& Get();

    void ShowRewarded(const std::shared_ptr<AdRequest>& request, int level = -1) override;
    void ShowInterstitial(const std::shared_ptr<AdRequest>& request, int level = -1) override;
    void ShowBanner(const std::shared_ptr<AdRequest>& request) override;
    bool IsRewardedReady() const override { return available && !overlay.showing(); }
    bool IsInterstitialReady() const override { return available && !overlay.showing(); }

    // Scripts how a coming advert ends; scripts queue up and each serves one show. Without a format the
    // script serves the next rewarded or interstitial advert; with one, the next advert of that format
    // (a banner's Reward or Close both mean displayed).
    void ScriptNext(AdOutcome outcome, int failCode = ERROR_NO_FILL);
    void ScriptNext(AdOutcome outcome, int failCode, AdFormat format);
    size_t ScriptedCount() const { return scripts.size(); }

    // The test advert on screen (or not). Its view (AdOverlayView, object "adOverlay") is built with the
    // first advert shown while a scene is loaded and survives scene loads.
    AdOverlay& Overlay() { return overlay; }
    bool IsBannerShowing() const { return bannerShowing; }
    // Callbacks posted and not yet delivered.
    size_t PendingCallbacks() const { return callbacks.Count(); }

    // Forgets every script, pending callback and shown advert and restores the settings above (tests).
    void Reset();

    LocalAdvertisingKit(const LocalAdvertisingKit&) = delete;
    LocalAdvertisingKit& operator=(const LocalAdvertisingKit&) = delete;

private:
    enum class Report
    {
        Displayed,
        Clicked,
        Hidden,
        Failed,
        Rewarded
    };
    // One show as the kit saw it at the request: later changes to the request do not rewrite its events.
    struct Shown
    {
        AdFormat format = AdFormat::Rewarded;
        std::weak_ptr<AdRequest> request;
        int level = 0;
        std::string placement;
        Json parameters = Json::object();
        bool analytics = false;
    };
    struct Script
    {
        AdOutcome outcome = AdOutcome::Reward;
        int failCode = ERROR_NO_FILL;
        std::optional<AdFormat> format; // none: the next rewarded or interstitial advert
    };
    enum class Ending
    {
        Scripted, // the overlay's closing rule decides; a Reward script pays
        Player    // the player closes; pays when the countdown has ended
    };

    LocalAdvertisingKit();
    void ShowFullScreen(AdFormat format, const std::shared_ptr<AdRequest>& request, int level);
    std::optional<Script> TakeScript(AdFormat format);
    Shown Snapshot(AdFormat format, const std::shared_ptr<AdRequest>& request, int level) const;
    void OnOverlayClosed(bool countdownEnded);
    void Post(const Shown& shown, Report report, int errorCode = 0);
    void Deliver(const Shown& shown, Report report, int errorCode);
    void OnFrame();
    void EnsureView();

    AdOverlay overlay;
    Ref<AdOverlayView> view; // null until built, and again after the engine was reset
    CallbackQueue callbacks;
    std::deque<Script> scripts;
    std::optional<Shown> current; // the full-screen advert on screen
    AdOutcome currentOutcome = AdOutcome::Reward;
    Ending currentEnding = Ending::Scripted;
    bool bannerShowing = false;
};

} // namespace engine::kits
