#pragma once

#include "engine/physics/Ray.h"
#include "engine/physics/RaycastHit.h"

#include <limits>

namespace engine
{

// Ray casts against the colliders of the loaded scenes.
class Physics
{
public:
    static constexpr int DefaultRaycastLayers = ~0;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // The nearest hit within maxDistance among enabled colliders of active objects whose layer is in
    // layerMask (bit 1 << layer). False, with `hit` left alone, when nothing is hit.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers);
    static bool Raycast(const Ray& ray, float maxDistance = Infinity, int layerMask = DefaultRaycastLayers);
};

} // namespace engine
