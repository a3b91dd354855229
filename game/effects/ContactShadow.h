#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace salon
{

// Keeps a contact shadow on the surface its object stands on while the object is carried off it: the
// shadow stays flat under the object's pivot and shrinks away as the object rises (a raised cup leaves
// no dark patch hanging in the air). Sits on the shadow, a child of the object.
class ContactShadow : public engine::Component
{
public:
    float surfaceY = 0.0f;         // world height of the surface the shadow lies on
    float fadeHeight = 0.08f;      // scene units above its resting height at which the shadow is gone
    engine::Vector3 size{1, 1, 1}; // the shadow's scale at rest (taken from its transform at start)

protected:
    void Start() override;
    void LateUpdate() override;

private:
    float restLift = 0.0f; // the parent's height above the surface at rest
};

} // namespace salon
