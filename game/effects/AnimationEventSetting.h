#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

#include <map>
#include <vector>

namespace engine
{
class GameObject;
}

namespace salon
{

// An effect an animation can spawn by number, with the copy's local placement.
struct EffectData
{
    int id = 0;                             // the number animation events ask for
    engine::Ref<engine::GameObject> effect; // the effect template
    engine::Vector3 pos{0, 0, 0};           // local position of the copy
    engine::Vector3 rotation{0, 0, 0};      // local Euler angles of the copy, degrees
    engine::Vector3 scale{1, 1, 1};         // local scale of the copy
};

// Spawns short-lived effects under its object when an animation event asks for one by id.
class AnimationEventSetting : public engine::Component
{
public:
    std::vector<EffectData> effectData;   // scene: the effects on offer
    std::map<int, EffectData> effectDict; // effectData by id, built at start (a later repeat wins)

    static constexpr float EFFECT_SECONDS = 5.0f; // a spawned copy is destroyed after this

    // Animation event: a copy of effect `id` under this object, placed as recorded; an unknown id spawns nothing.
    void CreateEvent(int id);

protected:
    void Start() override;
};

} // namespace salon
