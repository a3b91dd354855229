#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine
{
class GameObject;
}

namespace salon
{

// A view-cone check: once the watched object is near, inside the cone and in sight, logs "追击" and stops.
// Standalone; no part of the play flow uses it.
class CheckView : public engine::Component
{
public:
    engine::Ref<engine::GameObject> checkObj; // scene: the object watched
    float angle = 70;                         // degrees: full width of the cone
    float distance = 5;                       // scene units
    bool isCheck = true;                      // still watching

    // atan2(p2.y - p1.y, p2.x - p1.x) in degrees.
    static float PointToAngle(engine::Vector2 p1, engine::Vector2 p2);

protected:
    void Update() override;
};

} // namespace salon
