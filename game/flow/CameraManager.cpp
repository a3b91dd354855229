/*
 * Moves the root of the camera rig, either by tweens to fixed viewpoints or by a per-frame curve.
 * The viewpoint methods choose a target by game type and start a move and a rotation together; the
 * pouring view also chains the pouring line and tip to the end of its rotation. The references are
 * taken in Awake, because GameManager reads cameraRoot while it sets up the level.
 */
#include "game/flow/CameraManager.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "game/core/Lin.h"
#include "game/flow/GameManager.h"
#include "game/painting/DumpDyeManager.h"
#include "game/scenes/Layout.h"
#include "game/ui/PlayUI.h"

namespace salon
{

namespace
{
// Without a manager the answer is Normal, which sends the switches below to their default
// viewpoint.
GameType CurrentGameType()
{
    GameManager* gm = GameManager::Instance();
    return gm ? gm->gameType : GameType::Normal;
}
} // namespace

void CameraManager::Awake()
{
    self = transform;
    cameraParent = transform->parent();
    cameraRoot = transform->root();
}

void CameraManager::Start()
{
    if (taget && self) distancePlayer = self->position() - taget->position();
}

void CameraManager::MoveRoot(engine::Vector3 position, engine::Vector3 euler, float time)
{
    if (!cameraRoot) return;
    // Earlier tweens keep running: a later one on the same property wins, as the viewpoints expect.
    engine::Tweens::LocalMove(cameraRoot, position, time);
    engine::Tweens::LocalRotate(cameraRoot, euler, time);
}

void CameraManager::PlayerPerformInGameIn()
{
    switch (CurrentGameType())
    {
    case GameType::Game3:
        return; // the customer's hand comes to the camera instead
    case GameType::Game2:
        MoveRoot(layout::GAME2_VIEW_POS, layout::GAME2_VIEW_ROT, 1.0f);
        return;
    default:
        MoveRoot(layout::PAINT_VIEW_POS, layout::PAINT_VIEW_ROT, 1.0f);
        return;
    }
}

// GameManager::ContrastColor calls this to show the judging view, while GameManager::ContinueDraw
// calls PlayerPerformInGameIn to return to painting.
void CameraManager::ContinueDraw()
{
    switch (CurrentGameType())
    {
    case GameType::Game3:
        return;
    case GameType::Game2:
        MoveRoot(layout::GAME2_JUDGE_VIEW_POS, layout::GAME2_JUDGE_VIEW_ROT, 1.0f);
        return;
    default:
        MoveRoot(layout::JUDGE_VIEW_POS, layout::JUDGE_VIEW_ROT, 1.0f);
        return;
    }
}

void CameraManager::DumpDye()
{
    if (!cameraRoot) return;
    // InitGameData already places a Game4 level at this view, so the move has no distance to cover
    // and serves mainly to reach the completion step.
    float time = CurrentGameType() == GameType::Game4 ? 0.1f : 1.0f;
    engine::Tweens::LocalMove(cameraRoot, layout::POUR_VIEW_POS, time);
    engine::Tweens::LocalRotate(cameraRoot, layout::POUR_VIEW_ROT, time)
        .OnComplete(
            []
            {
                // The pouring line and its tip wait until the view has arrived.
                if (DumpDyeManager* pouring = DumpDyeManager::Instance()) pouring->ShowDumpLine();
                GameManager* gm = GameManager::Instance();
                if (gm && gm->playUI) gm->playUI->SetDumpTipText(true);
            });
}

void CameraManager::DrawNail()
{
    MoveRoot(layout::NAIL_VIEW_POS, layout::NAIL_VIEW_ROT, 1.0f);
}

void CameraManager::StartCamera(engine::Vector3 startPos, engine::Vector3 middlePos, engine::Vector3 endPos, float time,
                                float delay)
{
    StartCoroutine(StartCameraMove(startPos, middlePos, endPos, time, delay));
}

engine::Sequence CameraManager::StartCameraMove(engine::Vector3 startPos, engine::Vector3 middlePos,
                                                engine::Vector3 endPos, float time, float delay)
{
    // The root is tested after this wait, since it can disappear while the sequence is suspended.
    if (delay > 0) co_await engine::Wait(delay);
    if (!cameraRoot) co_return;
    if (time <= 0)
    {
        // No flight to speak of: 1 / time would be infinite, so land at once.
        cameraRoot->SetPosition(endPos);
        co_return;
    }
    cameraRoot->SetPosition(startPos);
    float remaining = time;
    // Turns time left into a curve parameter without a division per frame. With time 2 the ratio
    // is 0.5, so 1.5 s left gives 1 - 0.75 = 0.25.
    float ratio = 1.0f / time;
    while (remaining > 0)
    {
        remaining -= engine::Time::deltaTime;
        if (!cameraRoot) co_return;
        cameraRoot->SetPosition(Lin::Bezier(startPos, middlePos, endPos, 1.0f - remaining * ratio));
        co_await engine::NextFrame();
    }
    // The parameter reached 1; place the end exactly whatever the rounding of the curve.
    if (cameraRoot) cameraRoot->SetPosition(endPos);
}

} // namespace salon
