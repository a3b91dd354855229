/*
 * Sends both kinds of vibration through Play, which checks the stored switch, records the pulse
 * and then calls the handler if one is set. The handler and the recent pulses are shared static
 * state.
 */
#include "engine/kits/Haptics.h"

#include "engine/Log.h"
#include "engine/Settings.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <utility>

namespace engine::kits
{

namespace
{
std::function<void(float, int)>& Handler()
{
    static std::function<void(float, int)> handler;
    return handler;
}
std::deque<HapticPulse>& Recent()
{
    static std::deque<HapticPulse> pulses;
    return pulses;
}

void Play(float intensity, int milliseconds)
{
    // Read on every pulse, so a changed setting applies at once; a missing one counts as on.
    // Returning here also skips the record.
    if (Settings::GetInt(Haptics::SETTINGS_KEY, 1) == 0) return;
    auto& recent = Recent();
    recent.push_back({intensity, milliseconds});
    if (recent.size() > Haptics::capacity) recent.pop_front();
    if (auto& handler = Handler()) handler(intensity, milliseconds);
}
} // namespace

void Haptics::Pulse(float intensity)
{
    // std::clamp would let NaN through, since every comparison with it is false.
    if (std::isnan(intensity))
    {
        Log::Warning("haptics", "pulse intensity is not a number; using 0");
        intensity = 0.0f;
    }
    Play(std::clamp(intensity, 0.0f, 1.0f), PULSE_MS);
}

void Haptics::Vibrate()
{
    Play(VIBRATE_INTENSITY, VIBRATE_MS);
}

void Haptics::SetRumbleHandler(std::function<void(float, int)> handler)
{
    Handler() = std::move(handler);
}

bool Haptics::HasRumbleHandler()
{
    return static_cast<bool>(Handler());
}

std::vector<HapticPulse> Haptics::RecentPulses()
{
    return {Recent().begin(), Recent().end()};
}

void Haptics::ClearPulses()
{
    Recent().clear();
}

} // namespace engine::kits
