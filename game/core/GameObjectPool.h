#pragma once

#include "engine/GameObject.h"
#include "engine/Object.h"

#include <vector>

namespace salon
{

// Reusable copies of one template object. Copies the scene has destroyed meanwhile (a scene change)
// are dropped from the lists instead of being handed out.
class GameObjectPool
{
public:
    engine::Ref<engine::GameObject> gameObject;             // the template that copies are made of
    std::vector<engine::Ref<engine::GameObject>> livePool;  // handed out, active
    std::vector<engine::Ref<engine::GameObject>> deathPool; // returned, inactive, ready for reuse

    GameObjectPool() = default;
    explicit GameObjectPool(engine::GameObject* gameObject);

    // An active copy: a returned one when there is one, else a new one. Null without a template.
    engine::GameObject* GetGameObject();
    // A new active copy (no parent), recorded as live.
    engine::GameObject* AddGameObject();
    // Returns a copy to the pool and deactivates it; a copy the pool did not hand out joins it too.
    void RemoveGameObject(engine::GameObject* g);
    // Destroys every copy the pool knows; both lists end empty.
    void Clean();
};

} // namespace salon
