#pragma once

#include "engine/Component.h"
#include "engine/audio/Mixer.h"

#include <memory>
#include <vector>

namespace engine
{

class AudioClip;

// Plays clips on the main mixer without position (every sound is heard at full width). The source's own
// playback (Play, PlayDelayed) is one voice that a later Play or PlayDelayed replaces; PlayOneShot adds
// voices that overlap it and each other. Stop and Pause act on all of them.
class AudioSource : public Component
{
public:
    AudioSource() = default;
    AudioSource(const AudioSource& other); // fields only: the copy plays nothing yet

    std::shared_ptr<AudioClip> clip; // what Play plays
    float volume = 1.0f;             // 0..1, applied to voices already playing too
    float pitch = 1.0f;              // playback rate
    bool loop = false;               // the own playback repeats (one-shots never loop)
    bool mute = false;               // voices go on in silence
    bool playOnAwake = true;         // Play when the component becomes enabled (or, when the clip is
                                     // set only after that, at its first Update)

    void Play();
    // Starts the own playback after `delay` seconds of audio; replaces any earlier Play or PlayDelayed.
    void PlayDelayed(float delay);
    // Plays `oneShot` once at volume × volumeScale, overlapping whatever plays.
    void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1.0f);
    void Stop();
    void Pause();
    void UnPause();
    // True while any voice of this source waits for its delay or plays, and it is not paused.
    bool isPlaying() const;
    bool isPaused() const { return paused && AnyAlive(); }
    // Seconds into the own playback's clip.
    float time() const;

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool AnyAlive() const;
    void PushSettings();
    struct OneShot
    {
        Mixer::VoiceId id;
        float volumeScale;
    };
    Mixer::VoiceId mainVoice = 0;
    std::vector<OneShot> oneShots;
    bool paused = false;
    bool awakePlayPending = false; // enabled without a clip; a scene builder sets it just after
    // Settings last given to the mixer; a change is pushed to the live voices.
    float pushedVolume = 1.0f, pushedPitch = 1.0f;
    bool pushedLoop = false, pushedMute = false;
};

} // namespace engine
