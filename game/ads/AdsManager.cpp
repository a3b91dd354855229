/*
 * Connects the game to the advertising kit through three request objects, which each component
 * builds once and reuses. The kit's reports only change flags and timers or schedule a banner
 * retry; a reward raises a flag that Update turns into the caller's action. That action is static
 * and shared by all instances, whereas the flag belongs to the instance whose request was
 * rewarded. ShowRewardedVideo clears the action, so a caller must register its own afterwards.
 */
#include "game/ads/AdsManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "engine/kits/AdvertisingKit.h"
#include "game/core/G.h"

#include <utility>

namespace salon
{

namespace
{
using engine::kits::AdRequest;

// The kit's reports as one log line each; the words are the ones our dashboards grep for.
void LogReports(AdRequest& request, const char* format)
{
    // Each callback keeps its own copy of the word, as it runs long after this call has returned.
    std::string kind = format;
    request.onDisplayed.push_back([kind](const std::string& id)
                                  { engine::Log::Info("ads", "Displayed {} Ad :: Ad Unit ID = {}", kind, id); });
    request.onClicked.push_back([kind](const std::string& id)
                                { engine::Log::Info("ads", "Clicked {} Ad :: Ad Unit ID = {}", kind, id); });
    request.onHidden.push_back([kind](const std::string& id)
                               { engine::Log::Info("ads", "Closed {} Ad :: Ad Unit ID = {}", kind, id); });
    request.onFailedToDisplay.push_back(
        [kind](const std::string& id, int code)
        { engine::Log::Error("ads", "Failed To Display {} Ad :: Error = {} :: Ad Unit ID = {}", kind, code, id); });
}
} // namespace

// The three requests are left null, so EnsureRequests builds new ones whose callbacks point at the
// copy. A pending reward is not taken over either, or one advert could pay twice.
AdsManager::AdsManager(const AdsManager& other)
    : engine::Component(other), isSuccessCallback(false), curLevel(other.curLevel),
      aimInterstitialAdTime(other.aimInterstitialAdTime), InterstitialAdTime(other.InterstitialAdTime)
{
}

AdsManager* AdsManager::Instance()
{
    if (instance) return instance.Get();
    // Adopts a component already in the scene before creating one, for calls that come when none
    // is registered.
    if (AdsManager* found = engine::GameObject::FindObjectOfType<AdsManager>(true))
    {
        instance = found;
        return found;
    }
    if (!engine::SceneManager::GetActiveScene())
    {
        engine::Log::Error("ads", "no scene is loaded: no advert manager to ask");
        return nullptr;
    }
    engine::Log::Error("ads", "no AdsManager in the scene; created one");
    AdsManager* created = engine::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
    instance = created;
    return created;
}

void AdsManager::RequestReward(const std::string& placement, std::function<void()> onReward)
{
    AdsManager* ads = Instance();
    if (!ads)
    {
        engine::Log::Error("ads", "rewarded advert for \"{}\" not requested", placement);
        return;
    }
    // The order matters: this call clears successCallback, so assigning first would lose the
    // action. A reward reported during the call is not lost, since it only sets a flag that Update
    // reads later.
    ads->ShowRewardedVideo(placement);
    successCallback = std::move(onReward);
}

// Reads the stored instance directly, because asking Instance() could create a manager just to
// answer a query.
bool AdsManager::IsAnyRewardedPending()
{
    return instance && instance->IsRewardedPending();
}

void AdsManager::Awake()
{
    // The oldest live instance stays the door; a newer one still runs with its own requests and timer.
    if (!instance) instance = this;
}

void AdsManager::Start()
{
    EnsureRequests();
}

void AdsManager::EnsureRequests()
{
    // The rewarded request stands for all three, which are built together. Repeated calls
    // therefore do not register the callbacks twice.
    if (_ShowRewardedAdRequest) return;
    // Reports capture a Ref: a report that outlives this component finds it null and does nothing.
    engine::Ref<AdsManager> self(this);

    _ShowRewardedAdRequest = AdRequest::Create();
    LogReports(*_ShowRewardedAdRequest, "Rewarded");
    _ShowRewardedAdRequest->onHidden.push_back(
        [self](const std::string&)
        {
            if (self) self->rewardedPending = false;
        });
    // A failure must release the pending state too, otherwise the buttons waiting on it would stay
    // locked.
    _ShowRewardedAdRequest->onFailedToDisplay.push_back(
        [self](const std::string&, int)
        {
            if (self) self->rewardedPending = false;
        });
    _ShowRewardedAdRequest->onRewardReceived.push_back(
        [self](const std::string& id, const engine::kits::AdReward& reward)
        {
            engine::Log::Info("ads", "Received Reward :: Reward = {} :: Ad Unit ID = {}", reward.ToString(), id);
            if (self) self->isSuccessCallback = true;
        });
    _ShowRewardedAdRequest->sendAnalyticsEvents = true;

    _ShowInterstitialAdRequest = AdRequest::Create();
    LogReports(*_ShowInterstitialAdRequest, "Interstitial");
    // The timer was already reset when the advert was requested; resetting it again on close makes
    // the interval count from the return to play.
    _ShowInterstitialAdRequest->onHidden.push_back(
        [self](const std::string&)
        {
            if (self) self->InterstitialAdTime = 0.0f;
        });

    _ShowBannerAdRequest = AdRequest::Create();
    LogReports(*_ShowBannerAdRequest, "Banner");
    _ShowBannerAdRequest->onFailedToDisplay.push_back(
        [self](const std::string&, int)
        {
            if (self) self->Invoke(&AdsManager::ShowBannerVideo, 5.0f);
        });
}

void AdsManager::ShowRewardedVideo(std::string placement)
{
    EnsureRequests();
    // The caller registers its action right after this; an action left from an earlier request (whose
    // caller may be gone with its scene) must not answer this advert.
    successCallback = nullptr;
    _ShowRewardedAdRequest->level = curLevel;
    _ShowRewardedAdRequest->placement = placement;
    _ShowRewardedAdRequest->SetEventParameter("Level_", curLevel);
    // Set before the kit is called, so that a failure reported during the call can still clear it.
    rewardedPending = true;
    engine::kits::AdvertisingKit::Instance().ShowRewarded(_ShowRewardedAdRequest, -1);
}

void AdsManager::ShowInterstitialVideo(std::string placement)
{
    // A timer exactly at the aim is not enough: with an aim of 15, 15.0 returns here and 15.1 goes
    // on.
    if (InterstitialAdTime <= aimInterstitialAdTime) return;
    EnsureRequests();
    // Reset before the request, so an advert that fails to display also costs a full interval.
    InterstitialAdTime = 0.0f;
    _ShowInterstitialAdRequest->level = curLevel;
    _ShowInterstitialAdRequest->placement = placement;
    _ShowInterstitialAdRequest->SetEventParameter("Level_", curLevel);
    engine::kits::AdvertisingKit::Instance().ShowInterstitial(_ShowInterstitialAdRequest, -1);
}

void AdsManager::ShowBannerVideo()
{
    EnsureRequests();
    _ShowBannerAdRequest->level = curLevel;
    engine::kits::AdvertisingKit::Instance().ShowBanner(_ShowBannerAdRequest);
}

void AdsManager::InitInterstitialTime()
{
    aimInterstitialAdTime = static_cast<float>(G::dc.gd.adsConfig.interstitialAdTime);
}

void AdsManager::Update()
{
    curLevel = engine::Settings::GetInt(G::LEVEL, 0);
    if (isSuccessCallback)
    {
        // Cleared before the action runs, so one report pays once.
        isSuccessCallback = false;
        // Moved out first: the action may request another advert and register its own successor.
        std::function<void()> action = std::move(successCallback);
        successCallback = nullptr;
        if (action) action();
    }
    // Counts only from level 3 on and stops once past the aim. The <= lets it take the one step
    // beyond that ShowInterstitialVideo needs: at 15.0 a frame of 0.5 s still adds up to 15.5.
    if (curLevel >= 3 && InterstitialAdTime <= aimInterstitialAdTime) InterstitialAdTime += engine::Time::deltaTime;
}

void AdsManager::OnDestroy()
{
    // Only the registered instance clears the entry; destroying a newer duplicate leaves it alone.
    // The next Instance() call then searches again.
    if (instance.Get() == this) instance = nullptr;
}

} // namespace salon
