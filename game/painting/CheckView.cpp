/*
 * Runs its tests from cheap to costly each frame: distance, flat angle, then a ray. The first
 * tagged hit clears isCheck, which ends the checks until something sets it again.
 */
#include "game/painting/CheckView.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/physics/Physics.h"
#include "game/core/G.h"

#include <cmath>

namespace salon
{

float CheckView::PointToAngle(engine::Vector2 p1, engine::Vector2 p2)
{
    return std::atan2(p2.y - p1.y, p2.x - p1.x) * engine::Mathf::Rad2Deg;
}

void CheckView::Update()
{
    if (!isCheck || !checkObj) return;
    const engine::Vector3 own = transform->position();
    const engine::Vector3 direction = checkObj->transform->position() - own;
    if (engine::Magnitude(direction) > distance) return;
    const engine::Vector3 forward = transform->forward();
    const engine::Vector3 flatForward(forward.x, 0, forward.z), flatDirection(direction.x, 0, direction.z);
    // Height is dropped from both vectors, so only the heading counts. With angle 70, the object
    // must be less than 35 degrees to either side.
    if (engine::Angle(flatForward, flatDirection) >= angle * 0.5f) return;

    engine::RaycastHit hit;
    const engine::Ray ray(engine::Vector3(own.x, 0.1f, own.z), direction);
    if (!engine::Physics::Raycast(ray, hit, engine::SqrMagnitude(direction * 2.0f))) return;
    if (hit.gameObject && hit.gameObject->CompareTag(G::PLAYER))
    {
        engine::Log::Info("view", "追击");
        isCheck = false;
    }
}

} // namespace salon
