#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace engine::kits
{

// One vibration as the kit asked for it.
struct HapticPulse
{
    float intensity = 0.0f; // 0..1
    int milliseconds = 0;

    bool operator==(const HapticPulse&) const = default;
};

// The haptics kit. The platform plugs in a game controller's rumble; without one the pulses are only
// recorded. Both calls do nothing while the stored vibration switch ("Haptics") is 0, so the settings
// panel's switch silences every vibration of the game.
class Haptics
{
public:
    static constexpr const char* SETTINGS_KEY = "Haptics"; // int, 1 on (the default), 0 off
    static constexpr int PULSE_MS = 40;                    // a feedback pulse: a short tick
    static constexpr float VIBRATE_INTENSITY = 1.0f;       // the default vibration
    static constexpr int VIBRATE_MS = 150;
    static constexpr size_t capacity = 32; // pulses kept for tests

    // A feedback pulse; `intensity` is clamped to 0..1.
    static void Pulse(float intensity);
    // The default vibration.
    static void Vibrate();

    // Set by the platform layer to a controller's rumble; an empty handler unplugs it.
    static void SetRumbleHandler(std::function<void(float intensity, int milliseconds)> handler);
    static bool HasRumbleHandler();

    // The last pulses that passed the switch, oldest first (recorded with or without a handler).
    static std::vector<HapticPulse> RecentPulses();
    static void ClearPulses();
};

} // namespace engine::kits
