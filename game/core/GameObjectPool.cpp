/*
 * Recycles copies of one template through two lists. A request takes the copy that has waited
 * longest in deathPool and moves it to livePool, or instantiates a new one when none is left;
 * giving a copy back moves it the other way. The lists hold references that read null once an
 * object is destroyed, so they are tested before use.
 */
#include "game/core/GameObjectPool.h"

#include "engine/Log.h"

#include <algorithm>

namespace salon
{

namespace
{
using Pool = std::vector<engine::Ref<engine::GameObject>>;

void Erase(Pool& pool, const engine::GameObject* g)
{
    pool.erase(std::remove_if(pool.begin(), pool.end(), [g](const auto& ref) { return ref.Get() == g; }), pool.end());
}
} // namespace

GameObjectPool::GameObjectPool(engine::GameObject* gameObject) : gameObject(gameObject) {}

engine::GameObject* GameObjectPool::GetGameObject()
{
    while (!deathPool.empty())
    {
        // Held by value, since the erase that follows would invalidate a reference to the front
        // element.
        engine::Ref<engine::GameObject> first = deathPool.front();
        deathPool.erase(deathPool.begin());
        if (!first) continue; // destroyed with its scene
        livePool.push_back(first);
        first->SetActive(true);
        return first.Get();
    }
    return AddGameObject();
}

engine::GameObject* GameObjectPool::AddGameObject()
{
    if (!gameObject)
    {
        engine::Log::Error("pool", "no template to copy");
        return nullptr;
    }
    engine::GameObject* copy = engine::GameObject::Instantiate(gameObject.Get(), nullptr);
    // Makes the copy active even when the template itself waits inactive.
    copy->SetActive(true);
    livePool.emplace_back(copy);
    return copy;
}

void GameObjectPool::RemoveGameObject(engine::GameObject* g)
{
    if (!g) return;
    // A copy is in at most one list: returning it twice must not let two callers get it.
    Erase(livePool, g);
    Erase(deathPool, g);
    deathPool.emplace_back(g);
    g->SetActive(false);
}

void GameObjectPool::Clean()
{
    for (Pool* pool : {&livePool, &deathPool})
    {
        while (!pool->empty())
        {
            // Taken off the list before it is destroyed; the template is not in either list and
            // survives.
            engine::Ref<engine::GameObject> last = pool->back();
            pool->pop_back();
            if (last) engine::GameObject::Destroy(last.Get());
        }
    }
}

} // namespace salon
