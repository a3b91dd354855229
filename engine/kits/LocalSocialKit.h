#pragma once

#include "engine/kits/CallbackQueue.h"
#include "engine/kits/SocialKit.h"

namespace engine::kits
{

// Our social kit: events become lines of the analytics log (kit "social"). The initialisation finishes in
// the next frame's input stage, like a kit that had to ask a server.
class LocalSocialKit : public SocialKit
{
public:
    bool initSucceeds = true; // false: the next initialisations fail (tests of the failure path)

    static LocalSocialKit& Get();

    bool IsInitialized() const override { return initialized; }
    void Initialize(std::function<void()> onComplete) override;
    void ActivateApp() override;
    void LogAppEvent(const std::string& name, std::optional<float> valueToSum = std::nullopt,
                     const Json& parameters = Json::object()) override;

    // Back to not initialised, nothing pending, initialisations succeeding (tests).
    void Reset();

    LocalSocialKit(const LocalSocialKit&) = delete;
    LocalSocialKit& operator=(const LocalSocialKit&) = delete;

private:
    LocalSocialKit();
    void Finish(std::function<void()> onComplete);

    bool initialized = false;
    CallbackQueue callbacks;
};

} // namespace engine::kits
