/*
 * Feeds short sample lists into a mixer and compares the output frame by frame, so gain,
 * resampling, delay and clamping are checked to the exact value. A test starts voices, then calls
 * Mix for a number of stereo frames; that call is what moves the voices and the mixer's clock.
 * Most tests build their own mixer, so time starts at 0 and no voices carry over. The last test
 * runs Skip next to Mix and requires the same state from both.
 */
#include "engine/audio/Mixer.h"

#include "engine/Log.h"
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace engine;

namespace
{
std::shared_ptr<AudioClip> Pcm(const std::string& name, std::vector<int16_t> data, int channels = 1,
                               int frequency = Mixer::SAMPLE_RATE)
{
    // Fills the fields directly instead of going through Create, so no conversion from float
    // touches the samples.
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->channels = channels;
    clip->frequency = frequency;
    clip->data = std::move(data);
    return clip;
}

// Mixes `frames` int16 frames from a fresh mixer.
std::vector<int16_t> MixInt(Mixer& mixer, int frames, std::vector<PlayedClip>* started = nullptr)
{
    // Two values per frame, filled with a number the tests do not expect, so that a frame Mix
    // fails to write shows up instead of passing for silence.
    std::vector<int16_t> out(static_cast<size_t>(frames) * 2, 12345);
    mixer.Mix(out.data(), frames, started);
    return out;
}

// Takes the left channel of interleaved stereo, which is enough where a mono clip goes to both
// sides.
std::vector<int16_t> Left(const std::vector<int16_t>& stereo)
{
    std::vector<int16_t> out;
    for (size_t i = 0; i < stereo.size(); i += 2)
        out.push_back(stereo[i]);
    return out;
}

class MixerTest : public ::testing::Test
{
protected:
    void SetUp() override { Log::SetEcho(false); }
    void TearDown() override { Log::SetEcho(true); }
};
} // namespace

TEST_F(MixerTest, AClipAtVolumeOnePassesUnchangedThenSilence)
{
    Mixer mixer;
    std::vector<int16_t> samples{1000, -2000, 32767, -32768};
    mixer.Start({Pcm("tap", samples)});
    std::vector<int16_t> out = MixInt(mixer, 6);
    EXPECT_EQ(out, (std::vector<int16_t>{1000, 1000, -2000, -2000, 32767, 32767, -32768, -32768, 0, 0, 0, 0}))
        << "mono goes to both channels, full scale included";
    EXPECT_EQ(mixer.VoiceCount(), 0) << "a voice that ran out is gone";

    mixer.Start({Pcm("stereo", {100, -100, 200, -200}, 2)});
    std::vector<float> f(4);
    mixer.Mix(f.data(), 2);
    // Float output is the 16-bit value divided by 32768, so it ranges from -1 to just under 1.
    EXPECT_EQ(f, (std::vector<float>{100 / 32768.0f, -100 / 32768.0f, 200 / 32768.0f, -200 / 32768.0f}));
}

TEST_F(MixerTest, VoicesSumAndSaturateInsteadOfWrapping)
{
    Mixer mixer;
    mixer.Start({Pcm("a", {1000, 2000, 30000})});
    mixer.Start({Pcm("b", {-300, 500, 30000})});
    // The third frame sums to 60000, which would wrap to -5536 in 16 bits; it is held at 32767.
    EXPECT_EQ(Left(MixInt(mixer, 3)), (std::vector<int16_t>{700, 2500, 32767}));

    mixer.Start({Pcm("a", {-30000})});
    mixer.Start({Pcm("b", {-30000})});
    std::vector<float> f(2);
    mixer.Mix(f.data(), 1);
    // Float output is clamped as well: -60000 / 32768 is about -1.83.
    EXPECT_EQ(f[0], -1.0f);
}

TEST_F(MixerTest, VolumePitchDelayAndLoopShapeTheVoice)
{
    struct Case
    {
        const char* what;
        VoiceSettings settings;
        int frequency;
        std::vector<int16_t> expected;
    };
    auto clip = [](int frequency) { return Pcm("c", {0, 1000, 2000}, 1, frequency); };
    // The clip is made per case below, at the case's frequency.
    const Case cases[] = {
        {"half volume", {nullptr, 0.5f}, 48000, {0, 500, 1000, 0, 0, 0}},
        {"muted", {nullptr, 1, 1, false, true}, 48000, {0, 0, 0, 0, 0, 0}},
        {"two frames late", {nullptr, 1, 1, false, false, 2.0 / 48000}, 48000, {0, 0, 0, 1000, 2000, 0}},
        {"looped", {nullptr, 1, 1, true}, 48000, {0, 1000, 2000, 0, 1000, 2000}},
        {"24 kHz clip, interpolated", {}, 24000, {0, 500, 1000, 1500, 2000, 2000}},
        {"double pitch", {nullptr, 1, 2}, 48000, {0, 2000, 0, 0, 0, 0}},
    };
    for (const Case& k : cases)
    {
        Mixer mixer;
        VoiceSettings s = k.settings;
        // The rows leave the clip null, because it depends on the row's frequency.
        s.clip = clip(k.frequency);
        mixer.Start(s);
        EXPECT_EQ(Left(MixInt(mixer, 6)), k.expected) << k.what;
    }

    Mixer mixer;
    mixer.SetMasterVolume(0.5f);
    mixer.Start({clip(48000)});
    EXPECT_EQ(Left(MixInt(mixer, 3)), (std::vector<int16_t>{0, 500, 1000})) << "master volume";
}

TEST_F(MixerTest, PausedVoicesKeepTheirPlaceAndStartsAreReported)
{
    Mixer mixer;
    std::vector<PlayedClip> started;
    // Moves the clock to frame 10, so the reported start shows mixer time and not time since the
    // voice was requested: 10 + 4 frames of delay = 14.
    MixInt(mixer, 10);
    Mixer::VoiceId id = mixer.Start({Pcm("hello", {1, 2, 3, 4}), 1, 1, false, false, 4.0 / 48000});
    EXPECT_TRUE(mixer.IsAlive(id));
    EXPECT_FALSE(mixer.HasStarted(id));
    EXPECT_EQ(Left(MixInt(mixer, 5, &started)), (std::vector<int16_t>{0, 0, 0, 0, 1}));
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].clipName, "hello");
    EXPECT_DOUBLE_EQ(started[0].time, 14.0 / 48000) << "mixer time of the first sample";
    mixer.SetPaused(id, true);
    // One sample had been played, so the position stays at 1 frame while paused and the output is
    // silent.
    EXPECT_EQ(Left(MixInt(mixer, 2)), (std::vector<int16_t>{0, 0}));
    EXPECT_DOUBLE_EQ(mixer.Position(id), 1.0 / 48000);
    mixer.SetPaused(id, false);
    EXPECT_EQ(Left(MixInt(mixer, 4, &started)), (std::vector<int16_t>{2, 3, 4, 0}));
    EXPECT_EQ(started.size(), 1u) << "a resumed voice does not start again";
    EXPECT_FALSE(mixer.IsAlive(id));
}

TEST_F(MixerTest, RefusesEmptyClipsAndVoicesBeyondTheLimit)
{
    Mixer mixer;
    // Start returns 0 when it refuses a voice, so 0 is not a usable id.
    EXPECT_EQ(mixer.Start({nullptr}), 0u);
    EXPECT_EQ(mixer.Start({Pcm("empty", {})}), 0u);
    for (int i = 0; i < Mixer::MAX_VOICES; i++)
        ASSERT_NE(mixer.Start({Pcm("v", {1}), 1, 1, true}), 0u);
    EXPECT_EQ(mixer.Start({Pcm("one too many", {1})}), 0u);
    EXPECT_TRUE(Log::Contains("'one too many' dropped"));
    mixer.StopAll();
    EXPECT_EQ(mixer.VoiceCount(), 0);
    MixInt(mixer, 0); // no frames, nothing written
    // A null buffer with frames requested must return without writing.
    mixer.Mix(static_cast<float*>(nullptr), 16);
}

// A skipped stretch leaves every voice where mixing it would have: positions, starts, ends and the clock.
TEST_F(MixerTest, SkippingRunsTheVoicesExactlyAsMixingDoes)
{
    Mixer heard, unheard;
    std::vector<PlayedClip> heardStarts, unheardStarts;
    std::vector<Mixer::VoiceId> ids;
    // 1000 samples are long enough to cross several chunk borders below, and short enough for the
    // clips that do not loop to end.
    const std::vector<int16_t> tone(1000, 3000);
    const VoiceSettings voices[] = {
        {Pcm("short", tone)},
        {Pcm("looped, odd pitch", tone), 0.7f, 1.37f, true},
        {Pcm("looped", tone), 1, 1, true},
        {Pcm("late", tone, 2, 22050), 1, 0.9f, false, false, 0.01},
    };
    for (const VoiceSettings& v : voices)
    {
        ids.push_back(heard.Start(v));
        // Two fresh mixers given the same voices in the same order hand out the same ids, so one
        // list serves both.
        EXPECT_EQ(unheard.Start(v), ids.back());
    }
    // The uneven sizes put events inside chunks: the late voice starts at frame 480 and the short
    // one ends at frame 1000, both within the second chunk, which covers frames 300 to 1035.
    for (int chunk : {300, 735, 1, 4096, 735})
    {
        MixInt(heard, chunk, &heardStarts);
        unheard.Skip(chunk, &unheardStarts);
        for (Mixer::VoiceId id : ids)
        {
            EXPECT_EQ(unheard.IsAlive(id), heard.IsAlive(id)) << chunk;
            EXPECT_EQ(unheard.HasStarted(id), heard.HasStarted(id)) << chunk;
            // Compared exactly, without a tolerance: Skip has to reach the very same position,
            // also for voices that have wrapped or ended.
            EXPECT_EQ(unheard.Position(id), heard.Position(id)) << chunk;
        }
        EXPECT_EQ(unheard.time(), heard.time());
    }
    ASSERT_EQ(unheardStarts.size(), heardStarts.size());
    for (size_t i = 0; i < heardStarts.size(); i++)
    {
        EXPECT_EQ(unheardStarts[i].clipName, heardStarts[i].clipName);
        EXPECT_EQ(unheardStarts[i].time, heardStarts[i].time);
    }
    EXPECT_EQ(unheard.VoiceCount(), 2) << "the loops play on; the others ended";
}
