#include "platform/web/WebAudioDevice.h"

#include "engine/Log.h"
#include "engine/audio/Mixer.h"

#include <cstring>
#include <emscripten/emscripten.h>

extern "C"
{
    // web_audio.js
    int salon_audio_open(int sampleRate);
    void salon_audio_close();
    void salon_audio_suspend(int suspended);
}

namespace
{
engine::Mixer* playing = nullptr; // the mixer the page's audio context pulls from; null while closed
}

// Called by the audio context for each block: `frames` interleaved stereo frames into `out`.
extern "C" EMSCRIPTEN_KEEPALIVE void salon_audio_mix(float* out, int frames)
{
    if (playing && frames > 0)
        playing->Mix(out, frames);
    else if (frames > 0)
        std::memset(out, 0, static_cast<size_t>(frames) * 2 * sizeof(float));
}

namespace platform
{

WebAudioDevice::~WebAudioDevice()
{
    Close();
}

bool WebAudioDevice::Open(engine::Mixer& mixer)
{
    Close();
    if (!salon_audio_open(engine::Mixer::SAMPLE_RATE))
    {
        engine::Log::Info("audio", "no Web Audio in this browser: playing on the null device");
        return false;
    }
    playing = &mixer;
    engine::Log::Info("audio", "sound on web-audio at {} Hz, from the first touch", engine::Mixer::SAMPLE_RATE);
    return true;
}

void WebAudioDevice::Close()
{
    if (!playing) return;
    salon_audio_close();
    playing = nullptr;
}

void WebAudioDevice::Suspend(bool suspended)
{
    salon_audio_suspend(suspended ? 1 : 0);
}

} // namespace platform
