#pragma once

#include "engine/Math.h"

namespace engine
{

// An axis-aligned box given by its centre and half sizes.
struct Bounds
{
    Vector3 center{0, 0, 0};
    Vector3 extents{0, 0, 0}; // half the size on each axis, never negative

    static Bounds FromMinMax(Vector3 min, Vector3 max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    Vector3 size() const { return extents * 2.0f; }
    bool Contains(Vector3 point) const;
    void Encapsulate(Vector3 point);
    void Encapsulate(const Bounds& other);
    // The world box around this box carried by `matrix` (rotation, scale, translation).
    Bounds Transformed(const Matrix4& matrix) const;
    // Entry distance of the ray origin + t * direction into the box, within [0, maxDistance]; an origin
    // inside gives 0. `direction` need not be normalised (t is in its units).
    bool IntersectRay(Vector3 origin, Vector3 direction, float maxDistance, float& t) const;
};

} // namespace engine
