#pragma once

#include "engine/Object.h"
#include "engine/Sequence.h"
#include "game/core/GameObjectPool.h"
#include "game/core/SingleInstance.h"

#include <memory>
#include <vector>

namespace engine
{
class GameObject;
class Transform;
} // namespace engine

namespace salon
{

// The scene's particle effects: at start every particle renderer under the effect roots gets one global
// drawing order (later roots above earlier ones, the authored order kept inside a root), and the cash
// burst gets a reusable pool.
class EffectManager : public SingleInstance<EffectManager>
{
public:
    engine::Ref<engine::GameObject> cash;             // scene: cash-burst template; last root of the order pass
    std::vector<engine::Ref<engine::Transform>> exps; // scene: effect roots, in drawing order; empty entries allowed
    std::shared_ptr<GameObjectPool> cashPool;         // copies of `cash`, made at start

    static constexpr float CASH_SHOW_SECONDS = 3.0f; // a cash burst goes back to the pool after this

    // Gives sorting orders 1, 2, ... to the particle renderers under `exps` and then `cash`.
    void EffectLayerSort();
    // Creates `cashPool` over the `cash` template.
    void InitEffect();
    // A cash-burst copy from the pool, handed back 3 s later.
    engine::GameObject* GetCashExp();
    // A new copy of `effect` without a parent; null without a template.
    engine::GameObject* CreateEffect(engine::GameObject* effect);
    // Waits `time` s, then hands `effect` back to `pool` (which deactivates it).
    engine::Sequence HideEffect(std::shared_ptr<GameObjectPool> pool, engine::Ref<engine::GameObject> effect,
                                float time);

protected:
    void Start() override;
};

} // namespace salon
