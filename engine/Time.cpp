#include "engine/Time.h"

namespace engine
{

void Time::Advance(double unscaledSeconds)
{
    if (unscaledSeconds < 0)
        unscaledSeconds = 0;
    double scaled = unscaledSeconds * (timeScale > 0 ? timeScale : 0);
    unscaledD += unscaledSeconds;
    timeD += scaled;
    unscaledDeltaTime = static_cast<float>(unscaledSeconds);
    deltaTime = static_cast<float>(scaled);
    time = static_cast<float>(timeD);
    unscaledTime = static_cast<float>(unscaledD);
    realtimeSinceStartup = unscaledTime;
    frameCount++;
}

void Time::Reset()
{
    deltaTime = unscaledDeltaTime = time = unscaledTime = realtimeSinceStartup = 0;
    frameCount = 0;
    timeScale = 1.0f;
    fixedDeltaTime = 0.02f;
    timeD = unscaledD = 0;
}

} // namespace engine
