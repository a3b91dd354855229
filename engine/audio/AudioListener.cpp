/*
 * Passes the listener's volume straight to the main mixer, which clamps and keeps it.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/Mixer.h"

namespace engine
{

void AudioListener::SetVolume(float volume)
{
    Mixer::Main().SetMasterVolume(volume);
}
float AudioListener::GetVolume()
{
    return Mixer::Main().GetMasterVolume();
}

} // namespace engine
