#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine
{

class AudioClip;

// What a voice of the mixer plays and how. Volume and pitch may change while it plays.
struct VoiceSettings
{
    std::shared_ptr<const AudioClip> clip;
    float volume = 1.0f; // linear gain, 0..1 (clamped)
    float pitch = 1.0f;  // playback rate; 0 holds the voice, clamped to 0..8
    bool loop = false;
    bool mute = false; // keeps playing in silence
    double delay = 0;  // seconds of mixed audio before the first sample
};

// A voice that started producing sound (the null device records these for tests).
struct PlayedClip
{
    std::string clipName;
    double time = 0; // mixer time of the first sample, seconds
    float volume = 0;
};

// Sums the playing voices into interleaved stereo frames at SAMPLE_RATE. The audio device calls Mix from
// its own thread while the game starts and stops voices on the main thread; one mutex guards the voices,
// and Mix holds it only for the length of one buffer.
class Mixer
{
public:
    using VoiceId = uint64_t; // 0 is never a voice
    static constexpr int SAMPLE_RATE = 48000;
    static constexpr int MAX_VOICES = 64; // a start beyond this is refused with a log line

    // The game's mixer, which every AudioSource plays on and the audio device pulls from.
    static Mixer& Main();

    VoiceId Start(const VoiceSettings& settings);
    void Stop(VoiceId id);
    void StopAll();
    void SetPaused(VoiceId id, bool paused);
    // Changes volume, pitch, loop and mute of a live voice (clip and delay stay).
    void Update(VoiceId id, float volume, float pitch, bool loop, bool mute);
    // True while the voice waits for its delay or plays, paused or not.
    bool IsAlive(VoiceId id) const;
    // True once the delay has passed and the first sample has been mixed.
    bool HasStarted(VoiceId id) const;
    // Seconds into the clip; 0 for a voice that is gone.
    double Position(VoiceId id) const;
    int VoiceCount() const;

    // Gain over every voice (the listener's volume), 0..1.
    void SetMasterVolume(float volume);
    float GetMasterVolume() const;

    // Seconds of audio mixed so far.
    double time() const;

    // Fills `frames` stereo frames (2 × frames values). Output is clamped to [-1, 1] / the int16 range, so a
    // full-scale clip at volume 1 passes unchanged. Voices that start in this buffer are appended to `started`.
    void Mix(float* out, int frames, std::vector<PlayedClip>* started = nullptr);
    void Mix(int16_t* out, int frames, std::vector<PlayedClip>* started = nullptr);
    // Runs `frames` frames as Mix does, voices starting, moving and ending the same, but makes no samples:
    // for a run that nobody hears.
    void Skip(int frames, std::vector<PlayedClip>* started = nullptr);

private:
    struct Voice
    {
        VoiceId id = 0;
        VoiceSettings settings;
        double position = 0;     // in clip sample frames
        int64_t delayFrames = 0; // output frames still to wait
        bool started = false;
        bool paused = false;
    };
    void MixLocked(float* out, int frames, std::vector<PlayedClip>* started); // out null: no samples
    Voice* FindLocked(VoiceId id);
    const Voice* FindLocked(VoiceId id) const;

    mutable std::mutex mutex;
    std::vector<Voice> voices;
    std::vector<float> scratch; // the int16 path mixes here first
    VoiceId nextId = 1;
    int64_t framesMixed = 0;
    float masterVolume = 1.0f;
};

} // namespace engine
