/*
 * Turns WAV bytes or float samples into clips of 16-bit PCM. Load fetches the resource's bytes and
 * hands them to FromWav, which walks the chunks, gathers the format and a view of the sample
 * bytes, and judges them only once the walk is over. Create starts from samples already in memory.
 * Both drop a trailing partial frame, so the data they store holds whole frames only.
 */
#include "engine/audio/AudioClip.h"

#include "engine/Log.h"
#include "engine/Resources.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine
{

namespace
{
constexpr int MAX_FREQUENCY = 384000;

// Builds the value from little-endian bytes by shifts, so the host's byte order does not matter:
// 80 BB 00 00 reads as 48000. Nothing is checked here; the caller must know that four bytes exist
// at `at`.
uint32_t ReadU32(std::span<const uint8_t> b, size_t at)
{
    return static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8 |
           static_cast<uint32_t>(b[at + 2]) << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

uint16_t ReadU16(std::span<const uint8_t> b, size_t at)
{
    return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
}

bool Tag(std::span<const uint8_t> b, size_t at, const char* tag)
{
    return std::memcmp(&b[at], tag, 4) == 0;
}
} // namespace

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path)
{
    auto bytes = Resources::LoadBytes(path, {".wav"});
    if (!bytes) return nullptr; // Resources logged the miss
    // "Sound/tap" yields the clip name "tap"; a path without a slash is used whole.
    size_t slash = path.find_last_of('/');
    return FromWav(*bytes, slash == std::string::npos ? path : path.substr(slash + 1));
}

std::shared_ptr<AudioClip> AudioClip::FromWav(std::span<const uint8_t> bytes, const std::string& clipName)
{
    if (bytes.size() < 12 || !Tag(bytes, 0, "RIFF") || !Tag(bytes, 8, "WAVE"))
    {
        Log::Error("audio", "'{}' is not a WAV file", clipName);
        return nullptr;
    }
    int channels = 0, frequency = 0, bits = 0, format = 0;
    bool haveFormat = false;
    std::span<const uint8_t> samples;
    bool haveData = false;
    // Chunks are padded to even sizes; a chunk that claims more than the file holds is cut to the file.
    for (size_t at = 12; at + 8 <= bytes.size();)
    {
        uint32_t size = ReadU32(bytes, at + 4);
        size_t body = at + 8;
        // The loop condition guarantees the eight header bytes, so body never passes the end and
        // this subtraction cannot wrap.
        size_t available = std::min<size_t>(size, bytes.size() - body);
        // Sixteen bytes reach just past the bits field at body + 14. A shorter chunk is passed
        // over and leaves haveFormat false.
        if (Tag(bytes, at, "fmt ") && available >= 16)
        {
            format = ReadU16(bytes, body);
            channels = ReadU16(bytes, body + 2);
            // Capped so that a huge unsigned rate cannot turn negative as an int; the range check
            // below still refuses it.
            frequency = static_cast<int>(std::min<uint32_t>(ReadU32(bytes, body + 4), 0x7fffffffu));
            bits = ReadU16(bytes, body + 14);
            // WAVE_FORMAT_EXTENSIBLE keeps the real format in the first two bytes of its sub-format GUID.
            if (format == 0xFFFE && available >= 26) format = ReadU16(bytes, body + 24);
            haveFormat = true;
        }
        else if (Tag(bytes, at, "data") && !haveData)
        {
            // The first data chunk wins. This is only a view into the caller's bytes, copied into
            // the clip at the end.
            samples = bytes.subspan(body, available);
            haveData = true;
        }
        // An odd body is followed by one pad byte: a chunk at 12 with size 5 has its body at 20,
        // and the next chunk starts at 26.
        at = body + available + (available & 1u);
    }
    if (!haveFormat || !haveData)
    {
        Log::Error("audio", "'{}' has no {} chunk", clipName, haveFormat ? "data" : "fmt");
        return nullptr;
    }
    if (format != 1 || bits != 16 || (channels != 1 && channels != 2) || frequency <= 0 || frequency > MAX_FREQUENCY)
    {
        Log::Error("audio", "'{}' is format {}, {} bits, {} channels at {} Hz; only 16-bit PCM mono or stereo plays",
                   clipName, format, bits, channels, frequency);
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->name = clipName;
    clip->channels = channels;
    clip->frequency = frequency;
    size_t frameBytes = 2u * static_cast<size_t>(channels);
    // Division drops an incomplete last frame: 10 bytes of stereo make 2 frames, so 4 samples are
    // copied.
    size_t frames = samples.size() / frameBytes;
    clip->data.resize(frames * static_cast<size_t>(channels));
    for (size_t i = 0; i < clip->data.size(); i++)
        clip->data[i] = static_cast<int16_t>(ReadU16(samples, i * 2));
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Create(const std::string& clipName, std::span<const float> samples,
                                             int channelCount, int sampleRate)
{
    if ((channelCount != 1 && channelCount != 2) || sampleRate <= 0 || sampleRate > MAX_FREQUENCY)
    {
        Log::Error("audio", "clip '{}': {} channels at {} Hz cannot be made", clipName, channelCount, sampleRate);
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->name = clipName;
    clip->channels = channelCount;
    clip->frequency = sampleRate;
    size_t frames = samples.size() / static_cast<size_t>(channelCount);
    clip->data.resize(frames * static_cast<size_t>(channelCount));
    for (size_t i = 0; i < clip->data.size(); i++)
    {
        // NaN is replaced first because clamp would let it through to lround, which has no
        // meaningful result for it.
        float s = std::isnan(samples[i]) ? 0.0f : std::clamp(samples[i], -1.0f, 1.0f);
        // 1.0 scales to 32768, one above the int16 range, and is cut to 32767; -1.0 fits exactly
        // as -32768.
        clip->data[i] = static_cast<int16_t>(std::clamp(std::lround(s * 32768.0f), -32768L, 32767L));
    }
    return clip;
}

} // namespace engine
