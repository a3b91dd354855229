/*
 * Moves a world ray into an object's space for the shape tests and turns their local normals back
 * into world ones.
 */
#include "engine/physics/LocalRay.h"

#include <cmath>

namespace engine
{

bool LocalRay::From(const Ray& ray, const Matrix4& localToWorld, LocalRay& out)
{
    glm::mat3 linear(localToWorld);
    float det = glm::determinant(linear);
    if (!std::isfinite(det) || std::abs(det) < 1e-18f) return false;
    Matrix4 worldToLocal = glm::inverse(localToWorld);
    out.origin = Vector3(worldToLocal * Vector4(ray.origin, 1.0f));
    // With w = 0 the translation drops out. Under a uniform scale of 2 the local direction has
    // length 0.5.
    out.direction = Vector3(worldToLocal * Vector4(ray.direction, 0.0f));
    out.normalToWorld = glm::transpose(glm::mat3(worldToLocal));
    return true;
}

Vector3 LocalRay::WorldNormal(Vector3 localNormal, Vector3 worldDirection) const
{
    Vector3 n = Normalized(normalToWorld * localNormal);
    return glm::dot(n, worldDirection) > 0 ? -n : n;
}

} // namespace engine
