#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "game/flow/Prepare.h"
#include "game/scenes/Scenes.h"

namespace salon::scenes
{

void BuildBootScene(engine::Scene&)
{
    // One frame of soft pink while the kits start; the play scene follows at the end of the first frame.
    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = engine::Color(0.96f, 0.80f, 0.88f, 1.0f);

    engine::GameObject::Create("Prepare")->AddComponent<Prepare>();
}

} // namespace salon::scenes
