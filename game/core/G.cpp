/*
 * Turns amounts and seconds into short display text, makes weighted yes-or-no draws, empties
 * containers and defines the shared player store. The two formatters depend on nothing but their
 * argument.
 */
#include "game/core/G.h"

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Transform.h"

#include <cstdlib>

namespace salon
{

DataCenter G::dc;

std::string G::FormatNum(int num)
{
    // Tested from the largest unit down, so 1500000 stops at "1.5M" before the K test; a negative
    // amount fails all three tests and prints in full.
    if (num >= 1000000001) return fmt::format("{:.1f}B", static_cast<float>(num) / 1e9f);
    if (num >= 1000001) return fmt::format("{:.1f}M", static_cast<float>(num) / 1e6f);
    if (num >= 1001) return fmt::format("{:.1f}K", static_cast<float>(num) / 1e3f);
    return std::to_string(num);
}

namespace
{
// At least two digits, the sign not counted ("-05").
std::string TwoDigits(int value)
{
    // Widened first, because the magnitude of the lowest int does not fit in an int.
    long long magnitude = std::llabs(static_cast<long long>(value));
    return fmt::format("{}{:02}", value < 0 ? "-" : "", magnitude);
}
} // namespace

std::string G::FormatTime(int num)
{
    return TwoDigits(num / 60) + ":" + TwoDigits(num % 60);
}

bool G::Guess(float probability)
{
    // A probability of 0.25 needs a draw above 0.75.
    return engine::Random::Range(0.0f, 1.0f) > 1.0f - probability;
}

void G::CleanContentContainer(engine::Transform* container)
{
    if (!container)
    {
        engine::Log::Warning("core", "CleanContentContainer: no container");
        return;
    }
    int count = container->childCount();
    for (int i = 0; i < count; i++)
        engine::GameObject::Destroy(container->GetChild(i)->gameObject);
}

} // namespace salon
