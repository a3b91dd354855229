#pragma once

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Sequence.h"
#include "game/core/SingleInstance.h"

namespace engine
{
class Transform;
}

namespace salon
{

// On the main camera: moves the camera rig's root between the fixed viewpoints of a level (painting,
// judging, pouring, nail) and flies the Game3 entry curve. It keeps no view state of its own; the view is
// wherever the last tween or direct placement left the root.
class CameraManager : public SingleInstance<CameraManager>
{
public:
    engine::Ref<engine::Transform> cameraRoot;   // topmost ancestor of the camera (taken at creation)
    engine::Ref<engine::Transform> cameraParent; // the camera's parent (taken at creation); unused
    engine::Ref<engine::Transform> self;         // the camera's own transform (taken at creation)
    engine::Ref<engine::Transform> taget;        // scene: a reference object, only for distancePlayer
    engine::Vector3 distancePlayer{0, 0, 0};     // camera minus taget position at start; unused

    void PlayerPerformInGameIn(); // painting view (1 s); no move in Game3
    void ContinueDraw();          // judging view (1 s); no move in Game3
    void DumpDye();               // pouring view (0.1 s in Game4, else 1 s), then the pouring line and tip
    void DrawNail();              // nail view (1 s)
    // Entry flight of Game3: after `delay` s a quadratic Bezier start -> middle -> end over `time` s that
    // lands exactly on endPos; time <= 0 places the root at endPos at once.
    void StartCamera(engine::Vector3 startPos, engine::Vector3 middlePos, engine::Vector3 endPos, float time,
                     float delay);
    engine::Sequence StartCameraMove(engine::Vector3 startPos, engine::Vector3 middlePos, engine::Vector3 endPos,
                                     float time, float delay);

protected:
    void Awake() override;
    void Start() override;

private:
    // Moves and rotates the root (local = world: it has no parent) to a viewpoint over `time` s.
    void MoveRoot(engine::Vector3 position, engine::Vector3 euler, float time);
};

} // namespace salon
