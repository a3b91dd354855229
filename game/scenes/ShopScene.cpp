#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "game/core/G.h"
#include "game/scenes/Scenes.h"

namespace salon::scenes
{

namespace
{
engine::RectTransform* Rect(engine::GameObject* object)
{
    return engine::ui::GetRectTransform(object);
}
} // namespace

// Nothing in the play flow loads this scene (the shop is a panel of the play scene); it exists so that a
// control bound to GoToShopScene leads somewhere and back.
void BuildShopScene(engine::Scene&)
{
    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = engine::Color(0.99f, 0.90f, 0.93f, 1.0f);

    engine::GameObject* canvasObject = engine::ui::CreateUIObject("Canvas");
    canvasObject->AddComponent<engine::Canvas>();

    engine::GameObject* panel = engine::ui::CreateUIObject("shopPanel", canvasObject->transform);
    Rect(panel)->SetAnchorMin({0, 0});
    Rect(panel)->SetAnchorMax({1, 1});
    Rect(panel)->SetSizeDelta({-120, -480});
    panel->AddComponent<engine::Image>()->color = engine::Color(1, 1, 1, 0.92f);

    engine::GameObject* title = engine::ui::CreateUIObject("title", panel->transform);
    Rect(title)->SetAnchorMin({0, 1});
    Rect(title)->SetAnchorMax({1, 1});
    Rect(title)->SetSizeDelta({0, 160});
    Rect(title)->SetAnchoredPosition({0, -140});
    auto* titleText = title->AddComponent<engine::Text>();
    titleText->text = "Shop";
    titleText->fontSize = 96;
    titleText->bold = true;
    titleText->alignment = engine::TextAnchor::MiddleCenter;
    titleText->color = engine::Color(0.85f, 0.33f, 0.6f, 1);
    titleText->raycastTarget = false;

    engine::GameObject* back = engine::ui::CreateUIObject("returnButton", panel->transform);
    Rect(back)->SetAnchorMin({0.5f, 0});
    Rect(back)->SetAnchorMax({0.5f, 0});
    Rect(back)->SetSizeDelta({480, 150});
    Rect(back)->SetAnchoredPosition({0, 200});
    back->AddComponent<engine::Image>()->color = engine::Color(0.93f, 0.42f, 0.64f, 1);
    back->AddComponent<engine::Button>()->onClick.AddListener(
        [] { engine::SceneManager::LoadScene(G::Scenes::PLAY_SCENE); });
    engine::GameObject* label = engine::ui::CreateUIObject("label", back->transform);
    Rect(label)->SetAnchorMin({0, 0});
    Rect(label)->SetAnchorMax({1, 1});
    Rect(label)->SetSizeDelta({0, 0});
    auto* labelText = label->AddComponent<engine::Text>();
    labelText->text = "Back";
    labelText->fontSize = 64;
    labelText->bold = true;
    labelText->alignment = engine::TextAnchor::MiddleCenter;
    labelText->raycastTarget = false;
}

} // namespace salon::scenes
