#pragma once

#include "engine/Component.h"

namespace engine
{

// The ears of the scene. Sound is not placed in space, so a listener only carries the master volume;
// scenes without one are heard all the same.
class AudioListener : public Component
{
public:
    // Gain over every sound, 0..1.
    static void SetVolume(float volume);
    static float GetVolume();
};

} // namespace engine
