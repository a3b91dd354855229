/*
 * Finds the nearest collider hit by a linear walk over the collider registry. Cheap tests come
 * first: object state, layer, then world box, and only then the exact shape test. Each hit
 * shortens the range for the colliders after it.
 */
#include "engine/physics/Physics.h"

#include "engine/GameObject.h"
#include "engine/physics/Collider.h"

#include <cmath>

namespace engine
{

bool Physics::Raycast(const Ray& rayIn, RaycastHit& hit, float maxDistance, int layerMask)
{
    // Written as a negation so that a NaN distance is refused too; infinity passes.
    if (!(maxDistance >= 0) || !std::isfinite(rayIn.origin.x + rayIn.origin.y + rayIn.origin.z)) return false;
    const Ray ray(rayIn.origin, rayIn.direction); // a direction assigned by hand may not be unit length
    const uint32_t mask = static_cast<uint32_t>(layerMask);
    float best = maxDistance;
    bool found = false;
    // Casting creates and destroys nothing, so the registry cannot change under this loop.
    for (Collider* collider : Collider::All())
    {
        GameObject* go = collider->gameObject;
        if (!go || go->IsDestroying() || collider->IsDestroying() || !collider->isActiveAndEnabled()) continue;
        // The range test must precede the shift, which is undefined for negative counts or counts
        // above 31.
        if (go->layer < 0 || go->layer > 31 || ((mask >> go->layer) & 1u) == 0) continue;
        float entry = 0;
        if (!collider->bounds().IntersectRay(ray.origin, ray.direction, best, entry)) continue;
        RaycastHit candidate;
        // A first hit exactly at maxDistance counts; on later ties the earlier collider stays.
        if (collider->Raycast(ray, best, candidate) && (!found || candidate.distance < best))
        {
            best = candidate.distance;
            hit = candidate;
            found = true;
        }
    }
    return found;
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask)
{
    RaycastHit ignored;
    return Raycast(ray, ignored, maxDistance, layerMask);
}

} // namespace engine
