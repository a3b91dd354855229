/*
 * Plays sources through the shared main mixer and checks timing, overlap, pausing and volume
 * without any sound hardware. Step runs engine frames, and on each one the null device pulls the
 * mixer and records which clips started, when, and the loudest level. Times are exact to a small
 * tolerance because the mixer's clock moves with the frames and not with real time.
 */
#include "engine/audio/AudioSource.h"

#include "../EngineFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/NullAudioDevice.h"

#include <vector>

using namespace engine;

namespace
{
// The game's mixer pulled once per frame by the null device, as in a headless run.
class AudioSourceTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // The main mixer outlives a test, so voices left over from before are cleared before the
        // device opens. Its clock is not taken to be 0, which is why the start time is noted.
        Mixer::Main().StopAll();
        device.Open(Mixer::Main());
        start = Mixer::Main().time();
    }
    void TearDown() override
    {
        // The device is closed first so that it no longer pulls the mixer while the engine is
        // taken down.
        device.Close();
        EngineTest::TearDown();
        Mixer::Main().StopAll();
    }
    // A clip of `seconds` at a constant level.
    static std::shared_ptr<AudioClip> Tone(const std::string& name, float seconds, float level = 0.25f)
    {
        // The mono clip is at the mixer's 48000 Hz, so 0.1 s is 4800 samples. The constant level
        // lets a test predict the peak by adding up levels.
        std::vector<float> samples(static_cast<size_t>(seconds * 48000), level);
        return AudioClip::Create(name, samples, 1, 48000);
    }
    static AudioSource* Source(const std::string& name = "AudioManager")
    {
        auto* s = GameObject::Create(name)->AddComponent<AudioSource>();
        // Switched off before the first frame, so a source sounds just when the test asks it to.
        s->playOnAwake = false;
        return s;
    }
    NullAudioDevice device;
    double start = 0; // mixer time when the test began
};
} // namespace

TEST_F(AudioSourceTest, ALaterDelayedPlayReplacesOneNotYetStarted)
{
    AudioSource* sfx = Source();
    sfx->clip = Tone("c", 0.1f);
    sfx->PlayDelayed(0.5f);
    EXPECT_TRUE(sfx->isPlaying()) << "waiting counts as playing";
    Step(12); // 0.2 s
    sfx->clip = Tone("d", 0.1f);
    sfx->PlayDelayed(0.5f);
    // The second call comes at 0.2 s and waits 0.5 s, hence the start at 0.7 s. By the end 1.2 s
    // have passed, so the first clip would have shown up at 0.5 s had it not been replaced.
    Step(60);
    ASSERT_EQ(device.played.size(), 1u);
    EXPECT_EQ(device.played[0].clipName, "d");
    EXPECT_NEAR(device.played[0].time - start, 0.7, 1e-4);
}

TEST_F(AudioSourceTest, OneShotsOverlapEachOtherAndTheSourcesOwnPlayback)
{
    AudioSource* sfx = Source();
    sfx->clip = Tone("music", 1.0f, 0.125f);
    sfx->Play();
    sfx->PlayOneShot(Tone("tap", 0.2f), 1.0f);
    sfx->PlayOneShot(Tone("tap", 0.2f), 0.5f);
    // Voices are counted as soon as they are requested, before any frame has mixed them.
    EXPECT_EQ(Mixer::Main().VoiceCount(), 3);
    Step();
    ASSERT_EQ(device.played.size(), 3u);
    EXPECT_EQ(device.played[1].time, device.played[2].time) << "both taps start together";
    EXPECT_FLOAT_EQ(device.played[2].volume, 0.5f);
    EXPECT_NEAR(device.peak, 0.125f + 0.25f + 0.125f, 1e-4f) << "all three are heard at once";
    // Half a second is longer than the 0.2 s taps and shorter than the 1 s music.
    Step(30);
    EXPECT_EQ(Mixer::Main().VoiceCount(), 1) << "the taps ended, the music plays on";
    EXPECT_TRUE(sfx->isPlaying());

    sfx->PlayOneShot(nullptr);
    EXPECT_TRUE(Log::Contains("PlayOneShot without a clip"));
}

TEST_F(AudioSourceTest, PauseKeepsThePlaceAndStopEndsEverything)
{
    AudioSource* music = Source("music");
    music->clip = Tone("bgm", 2.0f);
    music->Play();
    Step(30);
    EXPECT_NEAR(music->time(), 0.5f, 1e-3f);
    music->Pause();
    Step(30);
    EXPECT_FALSE(music->isPlaying());
    EXPECT_TRUE(music->isPaused());
    EXPECT_NEAR(music->time(), 0.5f, 1e-3f);
    music->UnPause();
    // The 30 paused frames add nothing: 0.5 s before the pause and 15 frames after it make 0.75 s.
    Step(15);
    EXPECT_NEAR(music->time(), 0.75f, 1e-3f);
    music->PlayOneShot(Tone("tap", 1.0f));
    // Stop also cuts the one-shot, which had a second left to play.
    music->Stop();
    EXPECT_FALSE(music->isPlaying());
    EXPECT_EQ(Mixer::Main().VoiceCount(), 0);

    music->Play();
    music->gameObject->SetActive(false);
    EXPECT_EQ(Mixer::Main().VoiceCount(), 0) << "deactivation stops the source";
}

TEST_F(AudioSourceTest, PlayOnAwakeWaitsForAClipSetRightAfterTheComponent)
{
    // A scene builder adds the source to an active object, then sets its clip.
    auto* music = GameObject::Create("music")->AddComponent<AudioSource>();
    music->clip = Tone("bgm", 1.0f);
    music->loop = true;
    Step();
    EXPECT_TRUE(music->isPlaying());
    Step(89); // 1.5 s in all
    EXPECT_TRUE(music->isPlaying()) << "loops";
    // 90 frames are 1.5 s, so the 1 s clip is half a second into its second pass.
    EXPECT_NEAR(music->time(), 0.5f, 1e-3f);

    // Volume changes reach a voice that is already playing.
    float before = device.peak;
    EXPECT_NEAR(before, 0.25f, 1e-4f);
    music->volume = 0.2f;
    // Put back to 0 so that the earlier 0.25 does not hide the new level, which is 0.25 * 0.2 =
    // 0.05.
    device.peak = 0;
    Step(2);
    EXPECT_NEAR(device.peak, 0.05f, 1e-4f);
}
