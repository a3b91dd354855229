#pragma once

#include "engine/Math.h"

namespace engine
{

// A half line: origin + t * direction, t >= 0. The direction is kept normalised, so t is a world distance.
struct Ray
{
    Vector3 origin{0, 0, 0};
    Vector3 direction{0, 0, 1};

    Ray() = default;
    // A zero direction becomes +Z (forward).
    Ray(Vector3 origin, Vector3 direction);
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

} // namespace engine
