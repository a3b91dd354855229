/*
 * Plays a mixer's output through SDL's default audio device. Opening prepares the device, which
 * SDL creates paused, then unpauses it; from then on SDL calls back on its own thread for each
 * block of sound. The mixer is held by pointer, so it must outlive the open device.
 */
#include "platform/SdlAudioDevice.h"

#include "engine/Log.h"
#include "engine/audio/Mixer.h"

#include <SDL2/SDL.h>

namespace platform
{

SdlAudioDevice::~SdlAudioDevice()
{
    Close();
}

bool SdlAudioDevice::Open(engine::Mixer& target)
{
    const bool prepared = Prepare(target);
    if (prepared) Start();
    LogPrepared(prepared);
    return prepared;
}

void SdlAudioDevice::LogPrepared(bool prepared) const
{
    if (prepared)
        engine::Log::Info("audio", "sound on {} at {} Hz", deviceName, sampleRate);
    else
        engine::Log::Info("audio", "no sound device ({}): playing on the null device", failureText);
}

bool SdlAudioDevice::Prepare(engine::Mixer& target)
{
    // Reopening starts from a closed state, so a second call leaks neither device nor subsystem
    // reference.
    Close();
    failureText.clear();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    {
        failureText = SDL_GetError();
        return false;
    }
    ownsSubsystem = true;
    mixer = &target;
    SDL_AudioSpec want{};
    want.freq = engine::Mixer::SAMPLE_RATE;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024; // about 21 ms at 48 kHz
    want.callback = &SdlAudioDevice::Pull;
    want.userdata = this;
    SDL_AudioSpec have{};
    // Zero allowed changes makes SDL convert to the hardware's format, so the callback can rely on
    // stereo floats.
    device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0)
    {
        // Copied before Close, whose SDL calls could replace the message.
        failureText = SDL_GetError();
        Close();
        return false;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    deviceName = std::string("sdl/") + (driver ? driver : "?");
    sampleRate = have.freq;
    return true;
}

void SdlAudioDevice::Start()
{
    if (device) SDL_PauseAudioDevice(device, 0);
}

void SdlAudioDevice::Close()
{
    // Must precede clearing the mixer, which the callback reads without a lock.
    if (device) SDL_CloseAudioDevice(device); // waits for the callback to finish
    device = 0;
    mixer = nullptr;
    if (ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    ownsSubsystem = false;
}

void SdlAudioDevice::Pull(void* self, uint8_t* stream, int bytes)
{
    auto* device = static_cast<SdlAudioDevice*>(self);
    // A frame is two 4-byte floats: 8192 bytes give 1024 frames.
    const int frames = bytes / static_cast<int>(2 * sizeof(float));
    if (device->mixer && frames > 0)
        device->mixer->Mix(reinterpret_cast<float*>(stream), frames);
    else
        SDL_memset(stream, 0, static_cast<size_t>(bytes));
}

} // namespace platform
