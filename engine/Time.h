#pragma once

#include <cstdint>

namespace engine
{

// Everything Time holds, to put a run back where it was (a replay that starts at a level load).
struct TimeState
{
    double time = 0;         // scaled seconds since start
    double unscaledTime = 0; // unscaled seconds since start
    double deltaTime = 0;    // unscaled seconds of the last frame
    int frameCount = 0;
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
};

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
    // The unscaled length of this frame exactly as the loop gave it (unscaledDeltaTime is its float).
    static double unscaledDeltaTimeAsDouble() { return unscaledDeltaD; }

    // Called by the engine loop at the start of a frame with the frame's unscaled length.
    static void Advance(double unscaledSeconds);
    static void Reset();
    static TimeState Save();
    static void Restore(const TimeState& state);

private:
    static inline double timeD = 0;
    static inline double unscaledD = 0;
    static inline double unscaledDeltaD = 0;
};

} // namespace engine
