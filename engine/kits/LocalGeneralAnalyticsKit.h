#pragma once

#include "engine/kits/GeneralAnalyticsKit.h"

namespace engine::kits
{

// Our general analytics kit: every event becomes a line of the analytics log (kit "general").
class LocalGeneralAnalyticsKit : public GeneralAnalyticsKit
{
public:
    static LocalGeneralAnalyticsKit& Get();

    void Initialize() override;
    bool IsInitialized() const override { return initialized; }
    void ProgressionEvent(ProgressionStatus status, const std::string& progression01,
                          const std::string& progression02 = "", const std::string& progression03 = "") override;
    void AdEvent(AdAction action, AdType type, const std::string& networkName, const std::string& placement) override;
    void DesignEvent(const std::string& eventName, std::optional<float> value = std::nullopt) override;

    void Reset() { initialized = false; } // tests

private:
    bool initialized = false;
};

} // namespace engine::kits
