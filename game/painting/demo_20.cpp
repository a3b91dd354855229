#include "game/painting/demo_20.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace salon
{

namespace
{
constexpr float FULL_HEIGHT = 0.1f; // a full vessel
constexpr float TILT_DROP = 0.075f; // how far the level drops when the vessel lies on its side
} // namespace

void demo_20::Awake()
{
    if (auto* renderer = GetComponent<engine::Renderer>()) material = renderer->material();
    lastPos = transform->position();
    lastRot = transform->eulerAngles();
    heightOffset = height;
}

void demo_20::Update()
{
    Step(engine::Time::deltaTime);
}

void demo_20::Step(float deltaTime)
{
    using engine::Mathf::Clamp;
    using engine::Mathf::Lerp;

    time += deltaTime;
    // Upright the dot is -1 and the level stands at `height`; tipped over it sinks toward the lip.
    heightOffset = height - TILT_DROP * (1 + glm::dot(engine::Vec3::down, transform->up()));

    wobbleAmountToAddX = Lerp(wobbleAmountToAddX, 0, placidSpeed * deltaTime);
    wobbleAmountToAddZ = Lerp(wobbleAmountToAddZ, 0, placidSpeed * deltaTime);

    pulse = 2 * engine::Mathf::PI * wobbleSpeed;
    wobbleAmountX = wobbleAmountToAddX * std::sin(pulse * time);
    wobbleAmountZ = wobbleAmountToAddZ * std::sin(pulse * time);

    height = std::min(height, FULL_HEIGHT);

    engine::Vector3 position = transform->position();
    if (material)
    {
        material->SetFloat("_Height", position.y + heightOffset);
        material->SetFloat("_TransitionDistance", position.y + heightOffset - transitionDistance);
        material->SetFloat("_TopX", wobbleAmountX);
        material->SetFloat("_TopZ", wobbleAmountZ);
    }

    // Euler angles read back in [0, 360): a turn across 0 is a small step, not a jump of 360 degrees.
    engine::Vector3 rotation = transform->eulerAngles();
    velocity = lastPos - position;
    angularVelocity = {engine::Mathf::DeltaAngle(lastRot.x, rotation.x),
                       engine::Mathf::DeltaAngle(lastRot.y, rotation.y),
                       engine::Mathf::DeltaAngle(lastRot.z, rotation.z)};
    wobbleAmountToAddX += Clamp(maxWobble * (velocity.x + angularVelocity.z * rotDistance), -maxWobble, maxWobble);
    wobbleAmountToAddZ += Clamp(maxWobble * (velocity.z + angularVelocity.x * rotDistance), -maxWobble, maxWobble);
    lastPos = position;
    lastRot = rotation;
}

} // namespace salon
