#pragma once

#include "engine/physics/Collider.h"

namespace engine
{

// A box in the object's local space (so it turns and scales with the object). A ray starting inside
// the box does not hit it.
class BoxCollider : public Collider
{
public:
    Vector3 center{0, 0, 0}; // local
    Vector3 size{1, 1, 1};   // local; negative sides count as their size

    Bounds bounds() const override;
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
};

} // namespace engine
