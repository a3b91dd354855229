/*
 * Gives the particle effects a fixed drawing order and hands out cash bursts that return to a pool
 * after a set time. Start sorts before it creates the pool, so copies made from then on are
 * instantiated from a cash template that already has its final orders.
 */
#include "game/effects/EffectManager.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "game/core/Lin.h"

#include <algorithm>
#include <utility>

namespace salon
{

void EffectManager::Start()
{
    EffectLayerSort();
    InitEffect();
}

void EffectManager::EffectLayerSort()
{
    std::vector<engine::Transform*> roots;
    for (const auto& root : exps)
        roots.push_back(root.Get());
    roots.push_back(cash ? cash->transform : nullptr);

    // Runs on across the roots, so each root's renderers get higher orders than those of the roots
    // before it, and cash, added last, gets the highest.
    int next = 1;
    for (engine::Transform* root : roots)
    {
        if (!root) continue;
        std::vector<engine::Transform*> listed;
        Lin::GetAllChild(listed, root, true);
        std::vector<engine::ParticleSystemRenderer*> renderers;
        for (engine::Transform* t : listed)
            if (auto* renderer = t->gameObject->GetComponent<engine::ParticleSystemRenderer>())
                renderers.push_back(renderer);
        // Stable: renderers authored at one order keep their place in the hierarchy.
        std::stable_sort(renderers.begin(), renderers.end(),
                         [](const auto* a, const auto* b) { return a->sortingOrder < b->sortingOrder; });
        // Authored orders 5, 0, 5 become 2, 1, 3.
        for (auto* renderer : renderers)
            renderer->sortingOrder = next++;
    }
}

void EffectManager::InitEffect()
{
    cashPool = std::make_shared<GameObjectPool>(cash.Get());
}

engine::GameObject* EffectManager::GetCashExp()
{
    // A request may come before Start, which then replaces this pool with a new one.
    if (!cashPool) InitEffect();
    engine::GameObject* burst = cashPool->GetGameObject();
    if (!burst) return nullptr;
    // The coroutine shares ownership of the pool, so the burst goes back to the pool it came from
    // even if cashPool is replaced meanwhile.
    StartCoroutine(HideEffect(cashPool, burst, CASH_SHOW_SECONDS));
    return burst;
}

engine::GameObject* EffectManager::CreateEffect(engine::GameObject* effect)
{
    if (!effect) return nullptr;
    engine::GameObject* copy = engine::GameObject::Instantiate(effect, nullptr);
    copy->SetActive(true); // templates wait inactive in the scene
    return copy;
}

engine::Sequence EffectManager::HideEffect(std::shared_ptr<GameObjectPool> pool, engine::Ref<engine::GameObject> effect,
                                           float time)
{
    co_await engine::Wait(time);
    // The burst may have been destroyed during the wait; its reference then reads null and nothing
    // is returned.
    if (pool && effect) pool->RemoveGameObject(effect.Get());
}

} // namespace salon
