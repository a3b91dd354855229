#pragma once

#include "engine/Math.h"
#include "engine/physics/Ray.h"

namespace engine
{

// A world ray carried into an object's local space. The direction keeps the length the transform gives
// it, so a local parameter t is still the world distance along the world ray.
struct LocalRay
{
    Vector3 origin{0, 0, 0};
    Vector3 direction{0, 0, 1};
    glm::mat3 normalToWorld{1.0f}; // inverse transpose of the local-to-world linear part

    // False when the matrix squashes space flat (a zero scale), where no hit can be defined.
    static bool From(const Ray& ray, const Matrix4& localToWorld, LocalRay& out);
    // A unit world normal from a local one, turned to face the ray's origin.
    Vector3 WorldNormal(Vector3 localNormal, Vector3 worldDirection) const;
};

} // namespace engine
