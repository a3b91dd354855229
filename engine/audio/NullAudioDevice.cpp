/*
 * Pulls audio by elapsed time instead of by a sound card. Open ties the device to a mixer and, if
 * asked to, hooks the end of each frame; Advance turns seconds into whole frames and mixes or
 * skips them in chunks.
 */
#include "engine/audio/NullAudioDevice.h"

#include "engine/Time.h"

#include <algorithm>
#include <cmath>

namespace engine
{

NullAudioDevice::~NullAudioDevice()
{
    Close();
}

bool NullAudioDevice::Open(Mixer& target)
{
    // Reopening first drops the old hook, which would otherwise advance the mixer twice per frame.
    Close();
    mixer = &target;
    if (pullEachFrame) hook = Engine::AddHook(FrameStage::EndOfFrame, [this] { Advance(Time::unscaledDeltaTime); });
    return true;
}

void NullAudioDevice::Close()
{
    if (hook) Engine::RemoveHook(hook);
    hook = 0;
    mixer = nullptr;
    pendingFrames = 0;
}

void NullAudioDevice::Advance(double seconds)
{
    // Written as a negation so that NaN is turned away along with zero and negative times.
    if (!mixer || !(seconds > 0)) return;
    pendingFrames += seconds * Mixer::SAMPLE_RATE;
    // Whole frames only, the rest carried over, so 60 frames of 1/60 s pull exactly one second.
    auto frames = static_cast<int64_t>(std::floor(pendingFrames + 1e-6));
    // The small tolerance can round 799.9999999 up to 800 frames; max then keeps the remainder
    // from going negative.
    pendingFrames = std::max(0.0, pendingFrames - static_cast<double>(frames));
    constexpr int64_t CHUNK = 4096;
    buffer.resize(CHUNK * 2);
    while (frames > 0)
    {
        int n = static_cast<int>(std::min(frames, CHUNK));
        if (silent)
        {
            mixer->Skip(n, &played);
            frames -= n;
            continue;
        }
        mixer->Mix(buffer.data(), n, &played);
        for (int i = 0; i < n * 2; i++)
            peak = std::max(peak, std::fabs(buffer[static_cast<size_t>(i)]));
        frames -= n;
    }
}

} // namespace engine
