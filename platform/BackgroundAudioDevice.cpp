/*
 * Prepares the SDL device on a worker thread while the null device plays, then swaps them on the
 * thread that calls Poll.
 */
#include "platform/BackgroundAudioDevice.h"

namespace platform
{

BackgroundAudioDevice::~BackgroundAudioDevice()
{
    Close();
}

bool BackgroundAudioDevice::Open(engine::Mixer& mixer)
{
    Close();
    fallback.Open(mixer);
    finished = false;
    settled = false;
    opener = std::thread(
        [this, &mixer]
        {
            opened = device.Prepare(mixer);
            finished.store(true, std::memory_order_release);
        });
    return true;
}

void BackgroundAudioDevice::Poll()
{
    // The acquire load pairs with the opener's release store, which makes the plain bool opened
    // readable here.
    if (!settled && finished.load(std::memory_order_acquire)) Settle();
}

void BackgroundAudioDevice::Settle()
{
    if (opener.joinable()) opener.join();
    settled = true;
    device.LogPrepared(opened);
    if (!opened) return;
    // Handed over between two pulls: the null device pulls only at the end of a frame, on this thread.
    fallback.Close();
    device.Start();
    onDevice = true;
}

void BackgroundAudioDevice::Close()
{
    // The opener still uses device and the mixer, so it must end before either device is closed.
    if (opener.joinable()) opener.join();
    settled = true;
    device.Close();
    fallback.Close();
    onDevice = false;
}

std::string BackgroundAudioDevice::name() const
{
    return onDevice ? device.name() : fallback.name();
}

} // namespace platform
