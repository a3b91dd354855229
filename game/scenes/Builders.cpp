#include "game/scenes/Builders.h"

#include <vector>

namespace salon::scenes
{

namespace
{
std::vector<std::function<void()>>& Queue()
{
    static std::vector<std::function<void()>> queue;
    return queue;
}
} // namespace

void Later(std::function<void()> wire) { Queue().push_back(std::move(wire)); }

void RunLater()
{
    // Wiring may queue more wiring; run until none is left.
    while (!Queue().empty())
    {
        std::vector<std::function<void()>> batch;
        batch.swap(Queue());
        for (auto& w : batch)
            w();
    }
}

} // namespace salon::scenes
