#pragma once

#include "engine/audio/AudioDevice.h"

#include <cstdint>
#include <string>

namespace platform
{

// The SDL audio device: SDL's audio thread pulls float stereo frames at the mixer's rate (SDL converts to
// what the hardware wants).
class SdlAudioDevice : public engine::AudioDevice
{
public:
    SdlAudioDevice() = default;
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // On failure one log line names the reason and says that the game plays on the null device.
    bool Open(engine::Mixer& mixer) override;
    void Close() override;
    std::string name() const override { return deviceName; }

    // Open in two halves, for a caller that opens on another thread: Prepare opens the device paused and
    // logs nothing; LogPrepared, back on the main thread, logs what Open logs for that outcome; Start lets the
    // device pull from the mixer.
    bool Prepare(engine::Mixer& mixer);
    void LogPrepared(bool prepared) const;
    void Start();

private:
    static void Pull(void* self, uint8_t* stream, int bytes);

    engine::Mixer* mixer = nullptr;
    uint32_t device = 0; // SDL_AudioDeviceID; 0 while closed
    bool ownsSubsystem = false;
    std::string deviceName = "sdl";
    std::string failureText; // why the last Prepare failed
    int sampleRate = 0;      // what the device plays at, once prepared
};

} // namespace platform
