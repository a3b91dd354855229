/*
 * Sums frame time in doubles and narrows it to the public floats, so small steps are not lost to
 * float rounding as the totals grow. Save copies the doubles and the settings, from which Restore
 * rebuilds the floats.
 */
#include "engine/Time.h"

namespace engine
{

void Time::Advance(double unscaledSeconds)
{
    if (unscaledSeconds < 0)
        unscaledSeconds = 0;
    // A negative scale counts as zero: 0.02 s at scale 0.5 adds 0.01 to timeD, at scale -1
    // nothing.
    double scaled = unscaledSeconds * (timeScale > 0 ? timeScale : 0);
    unscaledD += unscaledSeconds;
    unscaledDeltaD = unscaledSeconds;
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
    timeD = unscaledD = unscaledDeltaD = 0;
}

TimeState Time::Save()
{
    return {timeD, unscaledD, unscaledDeltaD, frameCount, timeScale, fixedDeltaTime};
}

void Time::Restore(const TimeState& state)
{
    timeD = state.time;
    unscaledD = state.unscaledTime;
    // The state's deltaTime is the unscaled length; the scaled one is worked out below from the
    // restored timeScale.
    unscaledDeltaD = state.deltaTime;
    frameCount = state.frameCount;
    timeScale = state.timeScale;
    fixedDeltaTime = state.fixedDeltaTime;
    // The float views as Advance leaves them.
    unscaledDeltaTime = static_cast<float>(unscaledDeltaD);
    deltaTime = static_cast<float>(unscaledDeltaD * (timeScale > 0 ? timeScale : 0));
    time = static_cast<float>(timeD);
    unscaledTime = realtimeSinceStartup = static_cast<float>(unscaledD);
}

} // namespace engine
