#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace engine::kits
{

// Callbacks that a kit owes the game, run later on the main thread from the kit's frame hook. This is what
// keeps a kit from ever calling the game back from inside the call that asked it for something.
class CallbackQueue
{
public:
    void Post(std::function<void()> callback);
    // Runs the callbacks posted before this call, oldest first; those they post wait for the next Deliver.
    void Deliver();
    void Clear() { pending.clear(); }
    size_t Count() const { return pending.size(); }

private:
    std::vector<std::function<void()>> pending;
};

} // namespace engine::kits
