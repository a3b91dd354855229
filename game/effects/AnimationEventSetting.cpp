/*
 * Indexes the authored effects by id at start and, on an animation event, places a timed copy
 * under its own object. Events that arrive before Start find the map empty and spawn nothing.
 */
#include "game/effects/AnimationEventSetting.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace salon
{

void AnimationEventSetting::Start()
{
    for (const EffectData& data : effectData)
        effectDict[data.id] = data;
}

void AnimationEventSetting::CreateEvent(int id)
{
    auto found = effectDict.find(id);
    if (found == effectDict.end() || !found->second.effect) return;
    const EffectData& data = found->second;
    engine::GameObject* copy = engine::GameObject::Instantiate(data.effect.Get(), transform);
    copy->SetActive(true); // templates wait inactive in the scene
    // Written after parenting, so the placement is relative to this object and replaces the
    // template's own.
    copy->transform->localPosition = data.pos;
    copy->transform->SetLocalEulerAngles(data.rotation);
    copy->transform->localScale = data.scale;
    engine::GameObject::Destroy(copy, EFFECT_SECONDS);
}

} // namespace salon
