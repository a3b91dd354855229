/*
 * Normalises the direction; one that is tiny or not finite also falls back to forward.
 */
#include "engine/physics/Ray.h"

#include <cmath>

namespace engine
{

Ray::Ray(Vector3 origin, Vector3 direction) : origin(origin)
{
    float length = glm::length(direction);
    this->direction = std::isfinite(length) && length > 1e-12f ? direction / length : Vec3::forward;
}

} // namespace engine
