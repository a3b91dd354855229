/*
 * Records social events in the analytics log and completes initialisation through a callback
 * queue. Initialize only posts Finish; the input-stage hook added by the constructor delivers the
 * queue, and Finish sets the flag before it runs the caller's callback, which can then ask
 * IsInitialized. Events are logged whatever the initialisation state.
 */
#include "engine/kits/LocalSocialKit.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/kits/AnalyticsLog.h"

#include <utility>

namespace engine::kits
{

LocalSocialKit& LocalSocialKit::Get()
{
    static LocalSocialKit kit;
    return kit;
}

LocalSocialKit::LocalSocialKit()
{
    // The kit lives as long as the process; its hook stays with it.
    Engine::AddHook(FrameStage::Input, [this] { callbacks.Deliver(); });
}

void LocalSocialKit::Initialize(std::function<void()> onComplete)
{
    callbacks.Post([this, onComplete = std::move(onComplete)]() mutable { Finish(std::move(onComplete)); });
}

void LocalSocialKit::Finish(std::function<void()> onComplete)
{
    // Once initialised, a further call logs nothing and just runs its callback; after a failure
    // the flag is still false, so the next call tries again.
    if (!initialized)
    {
        initialized = initSucceeds;
        AnalyticsLog::Append("social", "initialize", {{"success", initialized}});
    }
    if (onComplete) onComplete();
}

void LocalSocialKit::ActivateApp()
{
    AnalyticsLog::Append("social", "activate_app");
}

void LocalSocialKit::LogAppEvent(const std::string& name, std::optional<float> valueToSum, const Json& parameters)
{
    nlohmann::ordered_json fields = {{"name", name}};
    if (valueToSum) fields["valueToSum"] = *valueToSum;
    // The record carries a parameters object in every case: null and other types become an empty
    // one.
    if (parameters.is_object())
        fields["parameters"] = nlohmann::ordered_json(parameters);
    else if (parameters.is_null())
        fields["parameters"] = nlohmann::ordered_json::object();
    else
    {
        Log::Warning("social", "app event {}: parameters are not an object; recorded without them", name);
        fields["parameters"] = nlohmann::ordered_json::object();
    }
    AnalyticsLog::Append("social", "app_event", fields);
}

void LocalSocialKit::Reset()
{
    callbacks.Clear();
    initialized = false;
    initSucceeds = true;
}

} // namespace engine::kits
