#pragma once

#include "engine/audio/AudioDevice.h"

namespace platform
{

// Web Audio: the page's audio context pulls float stereo frames from the mixer (web_audio.js). Browsers let a
// page make sound only after the player touched it, so the context starts on the first touch, click or key.
class WebAudioDevice : public engine::AudioDevice
{
public:
    WebAudioDevice() = default;
    ~WebAudioDevice() override;
    WebAudioDevice(const WebAudioDevice&) = delete;
    WebAudioDevice& operator=(const WebAudioDevice&) = delete;

    // False, with a log line, when the browser has no Web Audio.
    bool Open(engine::Mixer& mixer) override;
    void Close() override;
    std::string name() const override { return "web-audio"; }

    // Stops and restarts the sound while the page is hidden.
    static void Suspend(bool suspended);
};

} // namespace platform
