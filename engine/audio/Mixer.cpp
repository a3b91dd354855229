/*
 * Keeps the list of voices and turns it into output frames on demand. Start checks and cleans the
 * settings and queues a voice; both Mix forms and Skip then go through MixLocked, which uses up
 * delays, advances positions, adds samples and removes finished voices. The public methods that
 * touch voices, the master volume or the frame count take the one mutex, and the Locked helpers
 * expect it to be held already. Time is counted in mixed frames, so it moves only when someone
 * pulls audio.
 */
#include "engine/audio/Mixer.h"

#include "engine/Log.h"
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace engine
{

namespace
{
// NaN needs its own test because clamp's comparisons are all false for it and would hand it back.
float Sanitize(float value, float low, float high, float fallback)
{
    if (std::isnan(value)) return fallback;
    return std::clamp(value, low, high);
}

VoiceSettings Clean(VoiceSettings s)
{
    s.volume = Sanitize(s.volume, 0.0f, 1.0f, 1.0f);
    s.pitch = Sanitize(s.pitch, 0.0f, 8.0f, 1.0f);
    // An infinite or NaN delay becomes 0, so the voice starts at once instead of waiting forever.
    if (!std::isfinite(s.delay) || s.delay < 0) s.delay = 0;
    return s;
}
} // namespace

Mixer& Mixer::Main()
{
    static Mixer mixer;
    return mixer;
}

Mixer::VoiceId Mixer::Start(const VoiceSettings& settings)
{
    // MixLocked wraps positions by the clip's length and Position divides by its frequency, so
    // neither may be zero once a voice is queued.
    if (!settings.clip || settings.clip->samples() == 0 || settings.clip->frequency <= 0)
    {
        Log::Warning("audio", "nothing to play: {}",
                     settings.clip ? "clip '" + settings.clip->name + "' is empty" : "no clip");
        return 0;
    }
    std::lock_guard lock(mutex);
    if (static_cast<int>(voices.size()) >= MAX_VOICES)
    {
        Log::Warning("audio", "{} voices already play; '{}' dropped", MAX_VOICES, settings.clip->name);
        return 0;
    }
    Voice v;
    v.id = nextId++;
    v.settings = Clean(settings);
    // Seconds to whole output frames; a year of delay stays well inside int64.
    v.delayFrames = static_cast<int64_t>(std::llround(std::min(v.settings.delay, 3.0e7) * SAMPLE_RATE));
    voices.push_back(std::move(v));
    return voices.back().id;
}

void Mixer::Stop(VoiceId id)
{
    std::lock_guard lock(mutex);
    // An id that is 0 or already gone matches nothing, so stopping twice does no harm.
    std::erase_if(voices, [id](const Voice& v) { return v.id == id; });
}

void Mixer::StopAll()
{
    std::lock_guard lock(mutex);
    voices.clear();
}

void Mixer::SetPaused(VoiceId id, bool paused)
{
    std::lock_guard lock(mutex);
    if (Voice* v = FindLocked(id)) v->paused = paused;
}

void Mixer::Update(VoiceId id, float volume, float pitch, bool loop, bool mute)
{
    std::lock_guard lock(mutex);
    if (Voice* v = FindLocked(id))
    {
        v->settings.volume = Sanitize(volume, 0.0f, 1.0f, 1.0f);
        v->settings.pitch = Sanitize(pitch, 0.0f, 8.0f, 1.0f);
        v->settings.loop = loop;
        v->settings.mute = mute;
    }
}

bool Mixer::IsAlive(VoiceId id) const
{
    std::lock_guard lock(mutex);
    return FindLocked(id) != nullptr;
}

bool Mixer::HasStarted(VoiceId id) const
{
    std::lock_guard lock(mutex);
    const Voice* v = FindLocked(id);
    return v && v->started;
}

double Mixer::Position(VoiceId id) const
{
    std::lock_guard lock(mutex);
    const Voice* v = FindLocked(id);
    // Position counts clip frames, not output frames: 22050 in a 44100 Hz clip is 0.5 s whatever
    // the pitch.
    return v ? v->position / v->settings.clip->frequency : 0.0;
}

int Mixer::VoiceCount() const
{
    std::lock_guard lock(mutex);
    return static_cast<int>(voices.size());
}

void Mixer::SetMasterVolume(float volume)
{
    std::lock_guard lock(mutex);
    masterVolume = Sanitize(volume, 0.0f, 1.0f, 1.0f);
}

float Mixer::GetMasterVolume() const
{
    std::lock_guard lock(mutex);
    return masterVolume;
}

double Mixer::time() const
{
    std::lock_guard lock(mutex);
    return static_cast<double>(framesMixed) / SAMPLE_RATE;
}

void Mixer::Mix(float* out, int frames, std::vector<PlayedClip>* started)
{
    if (!out || frames <= 0) return;
    std::lock_guard lock(mutex);
    // Clamping comes after the whole sum, so loud voices may cancel each other before anything is
    // cut.
    MixLocked(out, frames, started);
    for (int i = 0; i < frames * 2; i++)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void Mixer::Mix(int16_t* out, int frames, std::vector<PlayedClip>* started)
{
    if (!out || frames <= 0) return;
    std::lock_guard lock(mutex);
    scratch.resize(static_cast<size_t>(frames) * 2);
    MixLocked(scratch.data(), frames, started);
    // 32768 both ways, so every int16 sample survives the round trip unchanged.
    for (size_t i = 0; i < scratch.size(); i++)
        out[i] = static_cast<int16_t>(std::clamp(std::lround(scratch[i] * 32768.0f), -32768L, 32767L));
}

void Mixer::Skip(int frames, std::vector<PlayedClip>* started)
{
    if (frames <= 0) return;
    std::lock_guard lock(mutex);
    MixLocked(nullptr, frames, started);
}

// Call with the mutex held; it is not recursive, so locking again here would deadlock. `out` is
// added to without clamping, which is left to the callers.
void Mixer::MixLocked(float* out, int frames, std::vector<PlayedClip>* started)
{
    if (out) std::fill(out, out + static_cast<size_t>(frames) * 2, 0.0f);
    for (Voice& v : voices)
    {
        // A paused voice keeps its remaining delay as well as its position.
        if (v.paused) continue;
        const AudioClip& clip = *v.settings.clip;
        const int clipFrames = clip.samples();
        const int channels = clip.channels;
        // Clip frames to move per output frame: a 24000 Hz clip at pitch 1 steps by 0.5, and at
        // pitch 2 by 1.
        const double step = static_cast<double>(clip.frequency) / SAMPLE_RATE * v.settings.pitch;
        const float gain = v.settings.mute ? 0.0f : v.settings.volume * masterVolume;
        int frame = 0;
        if (v.delayFrames > 0)
        {
            // With 100 frames of delay left and a buffer of 256, the voice begins at output frame
            // 100. With 300 left, the whole buffer is waited out and 44 remain.
            int64_t wait = std::min<int64_t>(v.delayFrames, frames);
            v.delayFrames -= wait;
            frame = static_cast<int>(wait);
        }
        // A delay that ends exactly with the buffer leaves frame equal to frames, so the start is
        // recorded in the next call, where the first sample falls.
        if (frame < frames && !v.started)
        {
            v.started = true;
            if (started)
                started->push_back(
                    {clip.name, static_cast<double>(framesMixed + frame) / SAMPLE_RATE, v.settings.volume});
        }
        // Unheard, whole frames from a whole position add up exactly: one sum per pass through the clip reaches
        // the very position the frame by frame loop below would.
        if (!out && step == 1.0)
            while (frame < frames && v.position == std::floor(v.position))
            {
                if (v.position >= clipFrames)
                {
                    // Leaving here keeps the position at the clip's end, which stops the loop
                    // below too and lets the removal at the bottom find the voice.
                    if (!v.settings.loop) break;
                    v.position = std::fmod(v.position, static_cast<double>(clipFrames));
                }
                // Advances to the end of the buffer or of the clip, whichever is nearer: at
                // position 900 of a 1000-frame clip with 256 frames to go, n is 100.
                const int n = static_cast<int>(std::min<double>(frames - frame, clipFrames - v.position));
                v.position += n;
                frame += n;
            }
        for (; frame < frames; frame++)
        {
            if (v.position >= clipFrames)
            {
                if (!v.settings.loop) break;
                // The remainder keeps the overshoot, so a loop does not drift: position 101.5 in a
                // 100-frame clip goes on at 1.5.
                v.position = std::fmod(v.position, static_cast<double>(clipFrames));
            }
            if (!out)
            {
                v.position += step;
                continue;
            }
            // Linear interpolation between neighbouring frames; at an exact frame it is the sample itself.
            int i0 = static_cast<int>(v.position);
            double frac = v.position - i0;
            // The last frame blends towards the first when looping, so the seam is smooth;
            // otherwise it blends with itself and never reads past the data.
            int i1 = i0 + 1 < clipFrames ? i0 + 1 : (v.settings.loop ? 0 : i0);
            for (int c = 0; c < 2; c++)
            {
                // A mono clip feeds its one channel to both outputs.
                int ch = channels == 2 ? c : 0;
                float a = clip.data[static_cast<size_t>(i0) * channels + ch] / 32768.0f;
                float b = clip.data[static_cast<size_t>(i1) * channels + ch] / 32768.0f;
                float s = frac == 0.0 ? a : static_cast<float>(a + (b - a) * frac);
                out[frame * 2 + c] += s * gain;
            }
            v.position += step;
        }
    }
    // Finished voices go only after the loop, since erasing inside it would upset the iteration.
    // Paused ones stay even at their end.
    std::erase_if(voices, [&](const Voice& v)
                  { return !v.paused && v.started && !v.settings.loop && v.position >= v.settings.clip->samples(); });
    // Added last because the start times above count from the first frame of this buffer. It grows
    // without any voices too, so mixer time runs on through silence.
    framesMixed += frames;
}

Mixer::Voice* Mixer::FindLocked(VoiceId id)
{
    for (Voice& v : voices)
        if (v.id == id) return &v;
    return nullptr;
}

const Mixer::Voice* Mixer::FindLocked(VoiceId id) const
{
    for (const Voice& v : voices)
        if (v.id == id) return &v;
    return nullptr;
}

} // namespace engine
