/*
 * Start records the parent's resting height and the shadow's scale; LateUpdate then overwrites
 * world position and rotation, which cancels the movement inherited from the parent.
 */
#include "game/effects/ContactShadow.h"

#include "engine/Transform.h"

#include <algorithm>

namespace salon
{

void ContactShadow::Start()
{
    const engine::Transform* owner = transform->parent();
    restLift = owner ? owner->position().y - surfaceY : 0.0f;
    size = transform->localScale;
}

void ContactShadow::LateUpdate()
{
    const engine::Transform* owner = transform->parent();
    if (!owner) return;
    const engine::Vector3 above = owner->position();
    transform->SetPosition({above.x, surfaceY, above.z});
    transform->SetEulerAngles({0, 0, 0});
    const float lift = above.y - surfaceY - restLift;
    // With a fadeHeight of 0.08, a lift of 0.02 leaves 0.75 of the size.
    const float left = fadeHeight > 0 ? std::clamp(1.0f - lift / fadeHeight, 0.0f, 1.0f) : 1.0f;
    transform->localScale = size * left;
}

} // namespace salon
