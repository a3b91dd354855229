/*
 * Drives voices on the main mixer and keeps only their ids, so a voice may end there without the
 * source being told. Play and PlayDelayed replace the main voice, while PlayOneShot adds ids to a
 * list that is pruned at the next one-shot. Update compares the public fields with the settings
 * last pushed and forwards a difference to the voices. Disabling or destroying the source stops
 * them all.
 */
#include "engine/audio/AudioSource.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/audio/AudioClip.h"

#include <algorithm>

namespace engine
{

// Voice ids are left out on purpose: if two sources held the same id, stopping one would silence
// the other.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other), clip(other.clip), volume(other.volume), pitch(other.pitch), loop(other.loop), mute(other.mute),
      playOnAwake(other.playOnAwake)
{
}

void AudioSource::Play()
{
    PlayDelayed(0);
}

void AudioSource::PlayDelayed(float delay)
{
    Mixer& mixer = Mixer::Main();
    // Stopping comes before the clip check, so Play without a clip still ends the earlier
    // playback. An id of 0 matches no voice.
    mixer.Stop(mainVoice);
    mainVoice = 0;
    paused = false;
    if (!clip)
    {
        Log::Warning("audio", "'{}' has no clip to play", gameObject ? gameObject->name : name);
        return;
    }
    PushSettings();
    mainVoice = mixer.Start({clip, volume, pitch, loop, mute, delay > 0 ? delay : 0.0});
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale)
{
    if (!oneShot)
    {
        Log::Warning("audio", "'{}': PlayOneShot without a clip", gameObject ? gameObject->name : name);
        return;
    }
    Mixer& mixer = Mixer::Main();
    // Forget one-shots that ended so the list stays short.
    std::erase_if(oneShots, [&](const OneShot& s) { return !mixer.IsAlive(s.id); });
    PushSettings();
    float gain = std::clamp(volume * volumeScale, 0.0f, 1.0f);
    if (Mixer::VoiceId id = mixer.Start({oneShot, gain, pitch, false, mute, 0.0}))
    {
        // A one-shot started during a pause is held at its beginning until UnPause.
        if (paused) mixer.SetPaused(id, true);
        oneShots.push_back({id, volumeScale});
    }
}

void AudioSource::Stop()
{
    Mixer& mixer = Mixer::Main();
    mixer.Stop(mainVoice);
    mainVoice = 0;
    for (const OneShot& s : oneShots)
        mixer.Stop(s.id);
    oneShots.clear();
    paused = false;
}

void AudioSource::Pause()
{
    paused = true;
    Mixer& mixer = Mixer::Main();
    mixer.SetPaused(mainVoice, true);
    for (const OneShot& s : oneShots)
        mixer.SetPaused(s.id, true);
}

void AudioSource::UnPause()
{
    paused = false;
    Mixer& mixer = Mixer::Main();
    mixer.SetPaused(mainVoice, false);
    for (const OneShot& s : oneShots)
        mixer.SetPaused(s.id, false);
}

bool AudioSource::isPlaying() const
{
    return !paused && AnyAlive();
}

float AudioSource::time() const
{
    return static_cast<float>(Mixer::Main().Position(mainVoice));
}

bool AudioSource::AnyAlive() const
{
    const Mixer& mixer = Mixer::Main();
    if (mainVoice && mixer.IsAlive(mainVoice)) return true;
    return std::any_of(oneShots.begin(), oneShots.end(), [&](const OneShot& s) { return mixer.IsAlive(s.id); });
}

void AudioSource::PushSettings()
{
    pushedVolume = volume;
    pushedPitch = pitch;
    pushedLoop = loop;
    pushedMute = mute;
}

void AudioSource::OnEnable()
{
    // Without a clip the start is put off to the first Update, which tries once and clears the
    // flag.
    awakePlayPending = playOnAwake && !clip;
    if (playOnAwake && clip) Play();
}

void AudioSource::Update()
{
    if (awakePlayPending)
    {
        awakePlayPending = false;
        // AnyAlive keeps this late start from cutting off a sound the game has started itself
        // since the enable.
        if (clip && playOnAwake && !AnyAlive()) Play();
    }
    if (volume == pushedVolume && pitch == pushedPitch && loop == pushedLoop && mute == pushedMute) return;
    Mixer& mixer = Mixer::Main();
    mixer.Update(mainVoice, volume, pitch, loop, mute);
    // Each one-shot keeps its own scale, so volume 0.5 with a scale of 0.5 gives a gain of 0.25.
    for (const OneShot& s : oneShots)
        mixer.Update(s.id, volume * s.volumeScale, pitch, false, mute);
    PushSettings();
}

void AudioSource::OnDisable()
{
    Stop();
}
void AudioSource::OnDestroy()
{
    Stop();
}

} // namespace engine
