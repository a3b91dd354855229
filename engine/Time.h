#pragma once

#include <cstdint>

namespace engine
{

// Frame time, advanced once per frame by the engine loop. Game code reads time only from here.
class Time
{
public:
    static inline float deltaTime = 0;            // scaled seconds of this frame
    static inline float unscaledDeltaTime = 0;
    static inline float time = 0;                 // scaled seconds since start
    static inline float unscaledTime = 0;
    static inline float realtimeSinceStartup = 0;
    static inline int frameCount = 0;
    static inline float fixedDeltaTime = 0.02f;
    static inline float timeScale = 1.0f;

    static double timeAsDouble() { return timeD; }
    static double unscaledTimeAsDouble() { return unscaledD; }

    // Called by the engine loop at the start of a frame with the frame's unscaled length.
    static void Advance(double unscaledSeconds);
    static void Reset();

private:
    static inline double timeD = 0;
    static inline double unscaledD = 0;
};

} // namespace engine
