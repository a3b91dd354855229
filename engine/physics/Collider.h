#pragma once

#include "engine/Component.h"
#include "engine/physics/Ray.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Bounds.h"

#include <vector>

namespace engine
{

// A shape that ray casts can hit, on its object's layer. Ray casts see colliders that are enabled and on
// an active object. Every collider registers itself while it exists, so a cast never scans the scene.
class Collider : public Component
{
public:
    Collider();
    Collider(const Collider& other);
    ~Collider() override;

    // The layer of the attached object (0 before it is attached).
    int layer() const;
    // World box around the shape.
    virtual Bounds bounds() const = 0;
    // Nearest hit of this shape with distance in (0, maxDistance]; fills every field of `hit`.
    virtual bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const = 0;

    // Every collider alive, in creation order (the physics queries filter them).
    static const std::vector<Collider*>& All();
};

} // namespace engine
