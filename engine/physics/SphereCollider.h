#pragma once

#include "engine/physics/Collider.h"

namespace engine
{

// A sphere in the object's local space: non-uniform scale makes it an ellipsoid. A ray starting inside
// does not hit it.
class SphereCollider : public Collider
{
public:
    Vector3 center{0, 0, 0}; // local
    float radius = 0.5f;     // local

    Bounds bounds() const override;
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
};

} // namespace engine
