#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

#include <memory>

namespace engine
{
class Material;
}

namespace salon
{

// The liquid surface of a vessel (cup or bottle): drives its liquid material's surface height, colour
// band and wobble. The surface sits `height` above the vessel's pivot, drops as the vessel tips, and
// sloshes when the vessel moves or turns, settling again over time.
class demo_20 : public engine::Component
{
public:
    float height = 0;                // liquid level above the vessel's pivot, scene units; capped at 0.1 (full)
    float transitionDistance = 0.012f; // depth of the paler band under the surface, scene units; below it the
                                       // liquid shows its own colour
    float placidSpeed = 1;           // how fast the wobble settles, per second
    float maxWobble = 0.1f;          // largest surface tilt added per frame
    float wobbleSpeed = 1;           // wobble cycles per second
    float rotDistance = 0.1f;        // weight of a turn (degrees per frame) against a move (units per frame)
    std::shared_ptr<engine::Material> material; // the vessel's own liquid material, taken at creation

    // --- Per-frame state ---
    engine::Vector3 velocity{0, 0, 0};        // last position - position, scene units per frame
    engine::Vector3 angularVelocity{0, 0, 0}; // Euler change since the last frame, degrees
    engine::Vector3 lastPos{0, 0, 0};         // world position at the end of the last frame
    engine::Vector3 lastRot{0, 0, 0};         // world Euler angles at the end of the last frame
    float wobbleAmountX = 0;                  // surface tilt along x shown this frame
    float wobbleAmountZ = 0;                  // surface tilt along z shown this frame
    float wobbleAmountToAddX = 0;             // built-up slosh along x; decays toward 0
    float wobbleAmountToAddZ = 0;             // built-up slosh along z; decays toward 0
    float time = 0.5f;                        // seconds of wobble clock
    float pulse = 0;                          // 2 pi x wobbleSpeed, radians per second
    float heightOffset = 0;                   // surface above the pivot after the tilt drop

    // One frame of the surface with a frame time of `deltaTime` seconds (Update passes engine time).
    void Step(float deltaTime);

protected:
    void Awake() override;
    void Update() override;
};

} // namespace salon
