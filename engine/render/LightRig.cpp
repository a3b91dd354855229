#include "engine/render/LightRig.h"

#include "engine/render/Light.h"

#include <algorithm>

namespace engine
{

namespace
{
Vector3 Rgb(Color c)
{
    return {c.r, c.g, c.b};
}
} // namespace

LightRig LightRig::Current()
{
    // Travel directions: the key comes from the upper left and a little from the viewer's side, the fill
    // from the lower right.
    LightRig rig;
    rig.keyDir = glm::normalize(Vector3(0.45f, -0.85f, 0.25f));
    rig.keyColor = {0.7f, 0.64f, 0.55f};
    rig.fillDir = glm::normalize(Vector3(-0.6f, -0.25f, 0.5f));
    rig.fillColor = {0.26f, 0.3f, 0.4f};
    rig.rimColor = {0.22f, 0.21f, 0.2f};
    rig.ambient = Rgb(Light::ambient);
    const std::vector<Light*> lights = Light::allLights();
    if (!lights.empty())
    {
        rig.keyDir = Normalized(lights[0]->direction());
        rig.keyColor = Rgb(lights[0]->color) * lights[0]->intensity;
    }
    if (lights.size() > 1)
    {
        rig.fillDir = Normalized(lights[1]->direction());
        rig.fillColor = Rgb(lights[1]->color) * lights[1]->intensity;
    }
    return rig;
}

// Keep in step with Irradiance in platform/Shaders.cpp: a wrapped key (a soft terminator), a half-Lambert fill
// and a hemisphere ambient (brighter from above).
Vector3 LightRig::Irradiance(Vector3 n) const
{
    const float key = std::clamp((glm::dot(n, -keyDir) + 0.35f) / 1.35f, 0.0f, 1.0f);
    const float fill = glm::dot(n, -fillDir) * 0.5f + 0.5f;
    return ambient * (1.3f + 0.2f * n.y) + keyColor * key + fillColor * fill * fill;
}

} // namespace engine
