#pragma once

#include "engine/Json.h"

#include <vector>

namespace salon
{

// Advert cadence settings of the configuration document.
struct AdsConfig
{
    int masterSwitch = 0;          // carried; not read
    std::vector<int> retryAdSeq;   // only its maximum is taken (GameData::maxRetryAdSeqId)
    int retryAdPeriod = 0;         // carried; not read
    int noNextLevelAdsDays = 0;    // carried; not read
    int nextLevelSafeDuration = 0; // carried; not read
    int interstitialAdTime = 0;    // whole seconds between interstitials (AdsManager::InitInterstitialTime)

    static void FromJson(const engine::Json& j, AdsConfig& out, engine::JsonReader& r)
    {
        r.Optional(j, "masterSwitch", out.masterSwitch);
        r.Required(j, "retryAdSeq", out.retryAdSeq);
        r.Optional(j, "retryAdPeriod", out.retryAdPeriod);
        r.Optional(j, "noNextLevelAdsDays", out.noNextLevelAdsDays);
        r.Optional(j, "nextLevelSafeDuration", out.nextLevelSafeDuration);
        r.Required(j, "interstitialAdTime", out.interstitialAdTime);
    }
};

} // namespace salon
