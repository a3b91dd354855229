/*
 * Intersects a ray with a sphere by solving a quadratic in local space, where the shape is round
 * whatever the object's scale. LocalRay keeps t a world distance, so the root needs no conversion.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/GameObject.h"
#include "engine/physics/LocalRay.h"

#include <cmath>

namespace engine
{

Bounds SphereCollider::bounds() const
{
    float r = std::abs(radius);
    Bounds local{center, {r, r, r}};
    return transform ? local.Transformed(transform->localToWorldMatrix()) : local;
}

bool SphereCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const
{
    if (!transform) return false;
    LocalRay local;
    if (!LocalRay::From(ray, transform->localToWorldMatrix(), local)) return false;
    float r = std::abs(radius);
    Vector3 toOrigin = local.origin - center;
    float a = glm::dot(local.direction, local.direction);
    float b = 2.0f * glm::dot(local.direction, toOrigin);
    float c = glm::dot(toOrigin, toOrigin) - r * r;
    // An origin exactly on the surface gives c = 0 and goes on. From here both roots share a sign,
    // so a sphere behind the ray yields a negative t.
    if (c < 0 || a <= 0) // starts inside
        return false;
    float disc = b * b - 4 * a * c;
    if (disc < 0) return false;
    // The smaller root is the entry: from z = -3 along +Z at radius 0.5, a = 1, b = -6, c = 8.75,
    // so t = (6 - 1) / 2 = 2.5.
    float t = (-b - std::sqrt(disc)) / (2 * a);
    if (!(t >= 0 && t <= maxDistance)) return false;
    Vector3 localPoint = local.origin + local.direction * t;
    hit.collider = const_cast<SphereCollider*>(this);
    hit.gameObject = gameObject;
    hit.transform = transform;
    hit.distance = t;
    hit.point = ray.GetPoint(t);
    hit.normal = local.WorldNormal(localPoint - center, ray.direction);
    hit.textureCoord = {0, 0};
    hit.triangleIndex = -1;
    return true;
}

} // namespace engine
