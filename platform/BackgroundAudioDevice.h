#pragma once

#include "engine/audio/AudioDevice.h"
#include "engine/audio/NullAudioDevice.h"
#include "platform/SdlAudioDevice.h"

#include <atomic>
#include <thread>

namespace platform
{

// The SDL sound device, opened on a thread of its own: where there is no device, SDL takes about a tenth of a
// second to say so (it waits for its device-watching thread to stop), and a start should not wait for that.
// Until the device is open the null device keeps the mixer going; Poll, on the main thread once a frame,
// hands the mixer over, or logs why there is no sound.
//
// SDL's subsystem counts are not guarded: nothing else may init or quit an SDL subsystem between Open and
// the first Poll that settles (or Close).
class BackgroundAudioDevice : public engine::AudioDevice
{
public:
    BackgroundAudioDevice() = default;
    ~BackgroundAudioDevice() override;
    BackgroundAudioDevice(const BackgroundAudioDevice&) = delete;
    BackgroundAudioDevice& operator=(const BackgroundAudioDevice&) = delete;

    // Starts opening and plays on the null device meanwhile: always true.
    bool Open(engine::Mixer& mixer) override;
    // Waits for an opening still under way, then closes whichever device plays.
    void Close() override;
    std::string name() const override;

    // On the main thread: once the opening has finished, the SDL device takes over (or the null one stays).
    void Poll();

private:
    void Settle();

    engine::NullAudioDevice fallback;
    SdlAudioDevice device;
    std::thread opener;
    std::atomic<bool> finished{false}; // set by the opener when it is done, either way
    bool opened = false;               // what the opener found; read after it has finished
    bool settled = true;               // the opener's result has been taken (or there is none)
    bool onDevice = false;             // the SDL device pulls the mixer
};

} // namespace platform
