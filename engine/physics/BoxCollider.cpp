/*
 * Gives a box collider its bounds and its ray test. Raycast takes the ray into the object's local
 * space, where the box is axis-aligned, intersects it there and turns the normal back to world
 * space. The hit is written only on success.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/GameObject.h"
#include "engine/physics/LocalRay.h"

#include <cmath>

namespace engine
{

Bounds BoxCollider::bounds() const
{
    Bounds local{center, glm::abs(size) * 0.5f};
    return transform ? local.Transformed(transform->localToWorldMatrix()) : local;
}

bool BoxCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const
{
    if (!transform) return false;
    LocalRay local;
    if (!LocalRay::From(ray, transform->localToWorldMatrix(), local)) return false;
    Bounds box{center, glm::abs(size) * 0.5f};
    if (box.Contains(local.origin)) return false;
    float t = 0;
    if (!box.IntersectRay(local.origin, local.direction, maxDistance, t)) return false;
    // The face entered is the one whose plane the entry point lies on, by the largest relative offset.
    Vector3 offset = local.origin + local.direction * t - box.center;
    int axis = 0;
    float best = -1;
    for (int i = 0; i < 3; i++)
    {
        // With extents (2, 0.5, 1) and offset (1, 0.5, 0.2) the ratios are 0.5, 1 and 0.2, so the
        // y face wins. A flat axis counts as 1, and ties go to the earlier axis.
        float relative = box.extents[i] > 0 ? std::abs(offset[i]) / box.extents[i] : 1.0f;
        if (relative > best)
        {
            best = relative;
            axis = i;
        }
    }
    Vector3 localNormal{0, 0, 0};
    localNormal[axis] = offset[axis] < 0 ? -1.0f : 1.0f;
    hit.collider = const_cast<BoxCollider*>(this);
    hit.gameObject = gameObject;
    hit.transform = transform;
    hit.distance = t;
    // The same t serves the local and the world ray, so the local direction must keep its scaled
    // length and not be normalised.
    hit.point = ray.GetPoint(t);
    hit.normal = local.WorldNormal(localNormal, ray.direction);
    hit.textureCoord = {0, 0};
    hit.triangleIndex = -1;
    return true;
}

} // namespace engine
