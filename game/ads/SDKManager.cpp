/*
 * Forwards the game's advert, level and custom events to three analytics kit singletons and keeps
 * no state of its own. Social start-up has two steps: SocialInit either activates at once or hands
 * InitCallback to the kit, and the callback activates once the kit reports itself initialised.
 * Level progress goes by two separate routes, as text to the general kit and as integers to the
 * level kit, and neither route triggers the other.
 */
#include "game/ads/SDKManager.h"

#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/kits/GeneralAnalyticsKit.h"
#include "engine/kits/LevelAnalyticsKit.h"
#include "engine/kits/SocialKit.h"
#include "game/core/G.h"
#include "game/flow/GameManager.h"

namespace salon
{

using engine::kits::GeneralAnalyticsKit;
using engine::kits::SocialKit;

void SDKManager::SocialInit()
{
    SocialKit& social = SocialKit::Instance();
    // Only an uninitialised kit is given InitCallback; when it is ready already, activation has to
    // happen here.
    if (social.IsInitialized())
        social.ActivateApp();
    else
        social.Initialize(InitCallback);
}

void SDKManager::InitCallback()
{
    SocialKit& social = SocialKit::Instance();
    // The callback receives no result, so the outcome is read back from the kit. A failure is
    // logged and not retried.
    if (social.IsInitialized())
        social.ActivateApp();
    else
        engine::Log::Error("analytics", "the social kit failed to initialise");
}

void SDKManager::LogPlayRewardAdEvent(const std::string& type, int level)
{
    // The type goes into both the name and the parameters: type "bonus" at level 7 gives
    // "playRewardAd_bonus" with level 7.
    SocialKit::Instance().LogAppEvent("playRewardAd_" + type, std::nullopt, {{"type", type}, {"level", level}});
}

void SDKManager::LogPlayInterstitialAdEvent(const std::string& type, int level)
{
    SocialKit::Instance().LogAppEvent("playInterstitialAd_" + type, std::nullopt, {{"type", type}, {"level", level}});
}

void SDKManager::SentEventLog(const std::string& eventName, float value)
{
    GeneralAnalyticsKit::Instance().DesignEvent(eventName, value);
    engine::Json parameters = engine::Json::object();
    // The event name doubles as the parameter key, so ("coins", 5) sends {"coins": 5} to the
    // social kit.
    parameters[eventName] = value;
    SocialKit::Instance().LogAppEvent(eventName, std::nullopt, parameters);
}

void SDKManager::LogLevelStart(const std::string& curLevel)
{
    GeneralAnalyticsKit::Instance().ProgressionEvent(engine::kits::ProgressionStatus::Start, curLevel);
}

void SDKManager::LogLevelComplete(const std::string& curLevel)
{
    GeneralAnalyticsKit::Instance().ProgressionEvent(engine::kits::ProgressionStatus::Complete, curLevel);
}

void SDKManager::LogLevelFail(const std::string& curLevel)
{
    GeneralAnalyticsKit::Instance().ProgressionEvent(engine::kits::ProgressionStatus::Fail, curLevel);
}

void SDKManager::LogRewardAd(const std::string& curlevel, const std::string& placement)
{
    GeneralAnalyticsKit::Instance().AdEvent(engine::kits::AdAction::Show, engine::kits::AdType::RewardedVideo, curlevel,
                                            placement);
}

void SDKManager::LogInterstitial(const std::string& curlevel, const std::string& placement)
{
    GeneralAnalyticsKit::Instance().AdEvent(engine::kits::AdAction::Show, engine::kits::AdType::Interstitial, curlevel,
                                            placement);
}

std::string SDKManager::CurrentLevelText()
{
    if (auto* gm = engine::GameObject::FindObjectOfType<GameManager>(true)) return std::to_string(gm->curLevel);
    // This path is taken only when no GameManager is found; 1 is the default passed for the stored
    // level.
    int stored = engine::Settings::GetInt(G::LEVEL, 1);
    engine::Log::Warning("analytics", "no level controller; reporting the stored level {}", stored);
    return std::to_string(stored);
}

void SDKManager::LevelStart(int level)
{
    engine::kits::LevelAnalyticsKit::Instance().LevelStart(level, 1);
}

void SDKManager::LevelComplete(int level)
{
    engine::kits::LevelAnalyticsKit::Instance().LevelComplete(level, 1);
}

} // namespace salon
