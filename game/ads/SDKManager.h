#pragma once

#include <string>

namespace salon
{

// Thin static wrapper over the analytics kits (general, social) for the game's fixed events. Nothing is
// stored or retried here: delivery is the kits' business.
class SDKManager
{
public:
    // App activation on the social kit, initialising the kit first when it is not yet.
    static void SocialInit();
    // Completion of the social kit's initialisation: activation, or a log line when it failed.
    static void InitCallback();

    // Social app event "playRewardAd_" + type with "type" and "level".
    static void LogPlayRewardAdEvent(const std::string& type, int level);
    // Social app event "playInterstitialAd_" + type with "type" and "level".
    static void LogPlayInterstitialAdEvent(const std::string& type, int level);
    // A design event, then a social app event of the same name with one parameter of that name.
    static void SentEventLog(const std::string& eventName, float value);

    // Progression events of the general kit; the level as text is the first progression name.
    static void LogLevelStart(const std::string& curLevel);
    static void LogLevelComplete(const std::string& curLevel);
    static void LogLevelFail(const std::string& curLevel);

    // Advert "show" events of the general kit; the level text goes in the advert-network field.
    static void LogRewardAd(const std::string& curlevel, const std::string& placement);
    static void LogInterstitial(const std::string& curlevel, const std::string& placement);

    // The level controller's current level in decimal digits, as the advert events carry it (the stored
    // level, with a log line, when the scene has no level controller).
    static std::string CurrentLevelText();

    // Level analytics kit: level start / complete with attempt 1 (what the level flow reports).
    static void LevelStart(int level);
    static void LevelComplete(int level);
};

} // namespace salon
