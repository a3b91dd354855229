#include "engine/Random.h"

namespace engine
{

namespace
{
std::mt19937 generator(12345u);
}

void Random::InitState(uint32_t seed) { generator.seed(seed); }

int Random::Range(int a, int b)
{
    if (b <= a)
        return a;
    // 64-bit span: b - a may exceed the int range.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
    std::uniform_int_distribution<uint64_t> d(0, span - 1);
    return static_cast<int>(static_cast<int64_t>(a) + static_cast<int64_t>(d(generator)));
}

float Random::Range(float a, float b)
{
    if (b < a)
        std::swap(a, b);
    // Draw over 2^24 + 1 points so both ends are reachable.
    uint32_t r = generator() % ((1u << 24) + 1u);
    return a + (b - a) * (static_cast<float>(r) / static_cast<float>(1u << 24));
}

float Random::value() { return Range(0.0f, 1.0f); }
std::mt19937& Random::Engine() { return generator; }

} // namespace engine
