#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine
{

// A sound held in memory as 16-bit PCM, mono or stereo (interleaved). Shared by the sources that play it.
class AudioClip
{
public:
    std::string name;          // for logs and the null device's record
    int channels = 1;          // 1 or 2
    int frequency = 48000;     // sample frames per second
    std::vector<int16_t> data; // interleaved samples, channels per frame

    // Sample frames (a stereo frame is two samples).
    int samples() const { return channels > 0 ? static_cast<int>(data.size() / static_cast<size_t>(channels)) : 0; }
    // Seconds.
    float length() const { return frequency > 0 ? static_cast<float>(samples()) / static_cast<float>(frequency) : 0; }

    // Loads a WAV resource, e.g. "Sound/tap" (resolved under assets/ as a .wav). Null, with a log line, when
    // the resource is missing or is not mono/stereo 16-bit PCM.
    static std::shared_ptr<AudioClip> Load(const std::string& path);
    // Parses the bytes of a WAV file; `clipName` names the clip and the log lines.
    static std::shared_ptr<AudioClip> FromWav(std::span<const uint8_t> bytes, const std::string& clipName);
    // A clip from samples in [-1, 1] (interleaved when stereo; values beyond the range are clamped).
    // Null, with a log line, for a channel count other than 1 or 2 or a frequency outside 1..384000.
    static std::shared_ptr<AudioClip> Create(const std::string& clipName, std::span<const float> samples,
                                             int channelCount, int sampleRate);
};

} // namespace engine
