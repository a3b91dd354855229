#pragma once

#include "engine/Math.h"

namespace engine
{

// The lights of the look: a warm key, a cool fill and a rim over a high ambient (the scene's first two lights
// replace key and fill). A surface turned towards the camera drawing is exposed to show its own colour.
struct LightRig
{
    Vector3 keyDir, keyColor, fillDir, fillColor, rimColor, ambient; // directions are the way the light travels

    static LightRig Current();

    // The light a surface of normal `n` receives: what the lit shaders compute as their irradiance.
    Vector3 Irradiance(Vector3 n) const;
};

} // namespace engine
