#pragma once

#include "engine/Json.h"

#include <functional>
#include <optional>
#include <string>

namespace engine::kits
{

// The social kit: initialisation, app activation and named app events.
class SocialKit
{
public:
    virtual ~SocialKit() = default;

    virtual bool IsInitialized() const = 0;
    // Starts the initialisation; `onComplete` runs once it has finished, successfully or not (ask
    // IsInitialized), from the frame loop, never inside this call.
    virtual void Initialize(std::function<void()> onComplete) = 0;
    virtual void ActivateApp() = 0;
    // `valueToSum` is the amount the kit adds up over events of this name; `parameters` an object.
    virtual void LogAppEvent(const std::string& name, std::optional<float> valueToSum = std::nullopt,
                             const Json& parameters = Json::object()) = 0;

    // The kit in use: our local one unless a platform installed another.
    static SocialKit& Instance();
    // Installs `kit` (not owned; it must outlive its use); null goes back to the local kit.
    static void SetInstance(SocialKit* kit);
};

} // namespace engine::kits
