#pragma once

#include <cstdint>
#include <random>

namespace engine
{

// The one seedable generator of the game; tests and headless runs seed it.
class Random
{
public:
    static void InitState(uint32_t seed);
    // [a, b); returns a when b <= a.
    static int Range(int a, int b);
    // [a, b], both ends included.
    static float Range(float a, float b);
    static float value();     // [0, 1]
    static std::mt19937& Engine();
};

} // namespace engine
