/*
 * Checks which effects and music start, overlap, get replaced or stay silent, by reading the list
 * of clips that a null audio device saw the mixer start. The fixture loads a small scene with two
 * audio sources and a manager, then steps a frame before it reads the static instance. Each test
 * calls the manager, steps frames so that the mixer is pulled, and compares clip names in order.
 * The mixer, the sound setting and the manager instance are global, so the fixture stops the mixer
 * before and after each test.
 */
#include "game/effects/AudioManager.h"

#include "GameFixture.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Settings.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/NullAudioDevice.h"

#include <functional>
#include <string>
#include <vector>

using namespace engine;
using salon::AudioManager;

namespace
{
std::shared_ptr<AudioClip> Tone(const std::string& name, float seconds = 0.1f)
{
    // Mono at 48000 samples a second, so the default 0.1 s gives about 4800 samples of constant
    // level.
    std::vector<float> samples(static_cast<size_t>(seconds * 48000), 0.2f);
    return AudioClip::Create(name, samples, 1, 48000);
}

// A scene with the audio manager as the play scene has it (music source, effects source, clips), the
// mixer pulled each frame by the null device, which records every clip that started.
class AudioManagerTest : public GameTest
{
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        Mixer::Main().StopAll();
        device.Open(Mixer::Main());
        start = Mixer::Main().time();
        SceneManager::Register("Sound",
                               [](Scene&)
                               {
                                   // The order of the components matters: the manager takes the
                                   // first source for music and the second for effects, and the
                                   // reload test checks this. Neither source plays on awake, so a
                                   // recorded clip can only come from a call made by a test.
                                   GameObject* root = GameObject::Create("AudioManager");
                                   root->AddComponent<AudioSource>()->playOnAwake = false;
                                   root->AddComponent<AudioSource>()->playOnAwake = false;
                                   auto* audio = root->AddComponent<AudioManager>();
                                   audio->tap = Tone("tap");
                                   audio->no = Tone("no");
                                   audio->polish_1 = Tone("polish_1");
                               });
        SceneManager::LoadSceneNow("Sound");
        Step();
        audio = AudioManager::instance.Get();
    }
    void TearDown() override
    {
        device.Close();
        GameTest::TearDown();
        Mixer::Main().StopAll();
    }
    std::vector<std::string> Played() const
    {
        // Names come in the order the clips started. A delayed effect that is replaced before its
        // time never appears.
        std::vector<std::string> names;
        for (const PlayedClip& p : device.played)
            names.push_back(p.clipName);
        return names;
    }

    NullAudioDevice device;
    double start = 0;
    AudioManager* audio = nullptr;
};
} // namespace

TEST_F(AudioManagerTest, SoundOffSilencesEveryEffectButNotOneAlreadyPlaying)
{
    ASSERT_NE(audio, nullptr);
    // One second is 60 frames, so this clip is still sounding after the 31 frames stepped before
    // the isPlaying check.
    audio->PlaySfx(Tone("long", 1.0f));
    Step();
    ASSERT_EQ(Played(), std::vector<std::string>{"long"});

    Settings::SetInt(salon::G::AUDIO, 0);
    // The last call has a delay of 0.2 s, or 12 frames. The 30 frames stepped afterwards are
    // enough for it to show up if the setting were ignored for delayed effects.
    const std::vector<std::function<void()>> calls{[&] { audio->Tap(); }, [&] { audio->NO(); },
                                                   [&] { audio->Polish1(); },
                                                   [&] { audio->PlaySfx(Tone("delayed"), 0.2f); }};
    for (const auto& call : calls)
        call();
    Step(30);
    EXPECT_EQ(Played(), std::vector<std::string>{"long"});
    EXPECT_TRUE(audio->srcSfx->isPlaying()) << "switching off does not stop what plays";

    Settings::SetInt(salon::G::AUDIO, 1); // read afresh for every sound
    audio->Tap();
    Step();
    EXPECT_EQ(Played().back(), "tap");
}

TEST_F(AudioManagerTest, AbsentSettingMeansSoundOn)
{
    ASSERT_FALSE(Settings::HasKey(salon::G::AUDIO));
    EXPECT_TRUE(AudioManager::IsAudioOn());
    audio->Tap();
    Step();
    EXPECT_EQ(Played(), std::vector<std::string>{"tap"});
}

TEST_F(AudioManagerTest, TwoTapsInOneFrameOverlap)
{
    audio->Tap();
    audio->Tap();
    Step();
    ASSERT_EQ(Played().size(), 2u);
    // Equal start times show that the second tap neither waits for the first nor is dropped.
    EXPECT_EQ(device.played[0].time, device.played[1].time);
}

TEST_F(AudioManagerTest, ALaterDelayedEffectReplacesOneNotYetStarted)
{
    // "c" is due at 0.5 s, but at 0.2 s "d" takes its place and is due at 0.2 + 0.5 = 0.7 s. The
    // 72 frames in total reach 1.2 s, well past both times. The tolerance of 0.02 s is slightly
    // more than one frame.
    const double called = Mixer::Main().time();
    audio->PlaySfx(Tone("c"), 0.5f);
    Step(12); // 0.2 s
    audio->PlaySfx(Tone("d"), 0.5f);
    Step(60);
    ASSERT_EQ(Played(), std::vector<std::string>{"d"});
    EXPECT_NEAR(device.played[0].time - called, 0.7, 0.02);
    EXPECT_FLOAT_EQ(audio->srcSfx->volume, 1.0f);
}

TEST_F(AudioManagerTest, MusicPausesWhenPlayedWithSoundOff)
{
    // A long looping clip cannot end by itself during the test, so a change of state must come
    // from PlayBgm.
    audio->srcBgm->clip = Tone("music", 5.0f);
    audio->srcBgm->loop = true;
    audio->PlayBgm();
    Step();
    EXPECT_TRUE(audio->srcBgm->isPlaying());
    Settings::SetInt(salon::G::AUDIO, 0);
    audio->PlayBgm();
    // There is no Step after the second PlayBgm: the pause has to take effect inside the call.
    EXPECT_TRUE(audio->srcBgm->isPaused());
}

TEST_F(AudioManagerTest, AReloadKeepsExactlyTheFirstManager)
{
    AudioManager* first = audio;
    EXPECT_EQ(first->srcBgm.Get(), first->gameObject->GetComponents<AudioSource>()[0]);
    EXPECT_EQ(first->srcSfx.Get(), first->gameObject->GetComponents<AudioSource>()[1]);
    for (int load = 0; load < 2; load++)
    {
        // Each load runs the scene builder again and so adds another manager. Three frames later
        // only the first one may be left, and the static instance must still point to it.
        SceneManager::LoadScene("Sound");
        Step(3);
        EXPECT_EQ(AudioManager::instance.Get(), first);
        EXPECT_EQ(GameObject::FindObjectsOfType<AudioManager>(true).size(), 1u) << "after load " << load + 1;
    }
    first->Tap();
    Step();
    EXPECT_EQ(Played(), std::vector<std::string>{"tap"}) << "the survivor still plays";
}
