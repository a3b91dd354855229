/*
 * Collects callbacks and runs them in batches, dropping empty functions at Post because calling
 * one would throw.
 */
#include "engine/kits/CallbackQueue.h"

#include <utility>

namespace engine::kits
{

void CallbackQueue::Post(std::function<void()> callback)
{
    if (callback) pending.push_back(std::move(callback));
}

void CallbackQueue::Deliver()
{
    std::vector<std::function<void()>> batch;
    // The swap empties pending first, so a callback may Post without disturbing the loop below.
    batch.swap(pending);
    for (auto& callback : batch)
        callback();
}

} // namespace engine::kits
