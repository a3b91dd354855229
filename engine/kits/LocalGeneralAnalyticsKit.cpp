/*
 * Turns general analytics calls into entries of the analytics log. The event methods gather their
 * arguments into ordered JSON, so fields keep the order they were added in, and pass it to
 * AnalyticsLog::Append. Events are recorded whether or not Initialize has run; the flag is only
 * reported through IsInitialized.
 */
#include "engine/kits/LocalGeneralAnalyticsKit.h"

#include "engine/kits/AnalyticsLog.h"

namespace engine::kits
{

LocalGeneralAnalyticsKit& LocalGeneralAnalyticsKit::Get()
{
    static LocalGeneralAnalyticsKit kit;
    return kit;
}

void LocalGeneralAnalyticsKit::Initialize()
{
    // A second initialisation is harmless and recorded, so a start-up that runs twice shows in the log.
    initialized = true;
    AnalyticsLog::Append("general", "initialize");
}

void LocalGeneralAnalyticsKit::ProgressionEvent(ProgressionStatus status, const std::string& progression01,
                                                const std::string& progression02, const std::string& progression03)
{
    nlohmann::ordered_json fields = {{"status", ToString(status)}, {"progression01", progression01}};
    // Empty lower levels are left out rather than written as empty strings: ("world1", "", "")
    // records just status and progression01.
    if (!progression02.empty()) fields["progression02"] = progression02;
    if (!progression03.empty()) fields["progression03"] = progression03;
    AnalyticsLog::Append("general", "progression", fields);
}

void LocalGeneralAnalyticsKit::AdEvent(AdAction action, AdType type, const std::string& networkName,
                                       const std::string& placement)
{
    AnalyticsLog::Append("general", "ad",
                         {{"action", ToString(action)},
                          {"adType", ToString(type)},
                          {"networkName", networkName},
                          {"placement", placement}});
}

void LocalGeneralAnalyticsKit::DesignEvent(const std::string& eventName, std::optional<float> value)
{
    nlohmann::ordered_json fields = {{"name", eventName}};
    // Without a value the key is missing, so a recorded 0 means that 0 was passed.
    if (value) fields["value"] = *value;
    AnalyticsLog::Append("general", "design", fields);
}

} // namespace engine::kits
