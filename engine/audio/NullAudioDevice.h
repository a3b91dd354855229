#pragma once

#include "engine/Engine.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/Mixer.h"

#include <string>
#include <vector>

namespace engine
{

// A device without sound for headless runs and tests: it pulls the mixer by each frame's unscaled time at the
// end of the frame (or by Advance) and records which clips started when, in mixer time.
class NullAudioDevice : public AudioDevice
{
public:
    explicit NullAudioDevice(bool pullEachFrame = true) : pullEachFrame(pullEachFrame) {}
    ~NullAudioDevice() override;
    NullAudioDevice(const NullAudioDevice&) = delete;
    NullAudioDevice& operator=(const NullAudioDevice&) = delete;

    bool Open(Mixer& mixer) override;
    void Close() override;
    std::string name() const override { return "null"; }

    // Pulls `seconds` of audio from the mixer at once.
    void Advance(double seconds);

    std::vector<PlayedClip> played; // every voice that started, oldest first
    float peak = 0;                 // largest absolute sample pulled so far (stays 0 when silent)
    bool silent = false;            // voices run as heard but no samples are made: nobody listens

private:
    bool pullEachFrame;
    Mixer* mixer = nullptr;
    Engine::HookId hook = 0;
    double pendingFrames = 0; // fractions of a frame carried to the next pull
    std::vector<float> buffer;
};

} // namespace engine
