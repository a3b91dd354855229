/*
 * Box arithmetic on centre and half sizes, going through min and max corners where that is
 * simpler. Ray casts use Transformed to get a world box and IntersectRay to skip shapes early.
 */
#include "engine/render/Bounds.h"

#include <algorithm>
#include <cmath>

namespace engine
{

bool Bounds::Contains(Vector3 point) const
{
    Vector3 lo = min(), hi = max();
    return point.x >= lo.x && point.y >= lo.y && point.z >= lo.z && point.x <= hi.x && point.y <= hi.y &&
           point.z <= hi.z;
}

// A default box is a point at the origin, which stays inside as it grows, so start from a real
// point.
void Bounds::Encapsulate(Vector3 point)
{
    *this = FromMinMax(glm::min(min(), point), glm::max(max(), point));
}

void Bounds::Encapsulate(const Bounds& other)
{
    *this = FromMinMax(glm::min(min(), other.min()), glm::max(max(), other.max()));
}

Bounds Bounds::Transformed(const Matrix4& matrix) const
{
    // The box's half sizes carried through the absolute matrix: exact for an affine map.
    Vector3 c = Vector3(matrix * Vector4(center, 1.0f));
    Vector3 e{0, 0, 0};
    // A unit-half-size box turned 45 degrees about Z gets x and y half sizes of 0.707 + 0.707 =
    // 1.414.
    for (int row = 0; row < 3; row++)
        for (int col = 0; col < 3; col++)
            e[row] += std::abs(matrix[col][row]) * extents[col];
    return {c, e};
}

bool Bounds::IntersectRay(Vector3 origin, Vector3 direction, float maxDistance, float& t) const
{
    Vector3 lo = min(), hi = max();
    float tNear = 0.0f, tFar = maxDistance;
    for (int axis = 0; axis < 3; axis++)
    {
        // A ray parallel to this slab never crosses its planes, so only the origin decides;
        // dividing could give NaN.
        if (std::abs(direction[axis]) < 1e-20f)
        {
            if (origin[axis] < lo[axis] || origin[axis] > hi[axis]) return false;
            continue;
        }
        float inv = 1.0f / direction[axis];
        float t0 = (lo[axis] - origin[axis]) * inv;
        float t1 = (hi[axis] - origin[axis]) * inv;
        // A negative direction meets the high plane first.
        if (t0 > t1) std::swap(t0, t1);
        tNear = std::max(tNear, t0);
        tFar = std::min(tFar, t1);
        if (tNear > tFar) return false;
    }
    t = tNear;
    return true;
}

} // namespace engine
