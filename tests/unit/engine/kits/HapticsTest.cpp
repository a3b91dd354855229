/*
 * Checks how haptic pulses are clamped, recorded, passed to a rumble handler and silenced by a
 * stored setting. The tests send pulses and then compare the recorded history with the calls the
 * handler received. KitsTest clears the history and the handler, while the setting is removed by
 * the fixture here.
 */
#include "KitsFixture.h"
#include "engine/Settings.h"

#include <cmath>
#include <vector>

using namespace engine;
using namespace engine::kits;

namespace
{
class HapticsTest : public KitsTest
{
protected:
    void TearDown() override
    {
        // Without this, a switch left at 0 could silence the pulses of a later test.
        Settings::DeleteKey(Haptics::SETTINGS_KEY);
        KitsTest::TearDown();
    }
};
} // namespace

TEST_F(HapticsTest, PulsesAreClampedRecordedAndReachTheRumbleHandler)
{
    std::vector<HapticPulse> rumbled;
    Haptics::Pulse(0.5f); // before the handler: recorded only
    Haptics::SetRumbleHandler([&](float intensity, int ms) { rumbled.push_back({intensity, ms}); });
    Haptics::Pulse(2.0f);
    Haptics::Pulse(-1.0f);
    Haptics::Pulse(std::nanf(""));
    Haptics::Vibrate();

    const std::vector<HapticPulse> expected = {{0.5f, Haptics::PULSE_MS},
                                               {1.0f, Haptics::PULSE_MS},
                                               {0.0f, Haptics::PULSE_MS},
                                               {0.0f, Haptics::PULSE_MS},
                                               {Haptics::VIBRATE_INTENSITY, Haptics::VIBRATE_MS}};
    EXPECT_EQ(Haptics::RecentPulses(), expected);
    // The handler was set after the first pulse, so its list matches the history from the second
    // entry on.
    EXPECT_EQ(rumbled, std::vector<HapticPulse>(expected.begin() + 1, expected.end()));
    EXPECT_TRUE(Log::Contains("[haptics] warning: pulse intensity is not a number"));
}

TEST_F(HapticsTest, TheStoredSwitchSilencesPulsesAndTheDefaultVibration)
{
    int rumbles = 0;
    Haptics::SetRumbleHandler([&](float, int) { rumbles++; });
    Settings::SetInt(Haptics::SETTINGS_KEY, 0);
    Haptics::Pulse(0.5f);
    Haptics::Vibrate();
    EXPECT_TRUE(Haptics::RecentPulses().empty());
    EXPECT_EQ(rumbles, 0);

    // The total is 1 afterwards, so the calls silenced above are not made up for once the switch
    // is on.
    Settings::SetInt(Haptics::SETTINGS_KEY, 1);
    Haptics::Vibrate();
    EXPECT_EQ(rumbles, 1);
}

TEST_F(HapticsTest, OnlyTheLastPulsesAreKept)
{
    for (size_t i = 0; i < Haptics::capacity + 5; i++)
        Haptics::Pulse(static_cast<float>(i) / 100.0f);
    // The intensities run 0, 0.01, 0.02 and so on. Five more than fit drops those from 0 to 0.04,
    // which leaves 0.05 as the oldest.
    auto pulses = Haptics::RecentPulses();
    ASSERT_EQ(pulses.size(), Haptics::capacity);
    EXPECT_FLOAT_EQ(pulses.front().intensity, 0.05f);
}
