/*
 * Reads a light's direction from its transform and filters the found lights down to the enabled
 * ones on each call.
 */
#include "engine/render/Light.h"

#include "engine/GameObject.h"

namespace engine
{

Vector3 Light::direction() const
{
    // Without a transform the light shines along Vec3::forward.
    return transform ? transform->forward() : Vec3::forward;
}

std::vector<Light*> Light::allLights()
{
    std::vector<Light*> out;
    for (Light* light : GameObject::FindObjectsOfType<Light>())
        if (light->enabled()) out.push_back(light);
    return out;
}

} // namespace engine
