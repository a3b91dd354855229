/*
 * Builds a small stand-alone screen: a camera that clears to a solid pale pink, and a canvas
 * holding a near-white panel with a title and a button. Objects are made parent first, since each
 * child is given its parent's transform on creation. The button's listener captures nothing and
 * just asks the scene manager for the play scene.
 */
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
#include "game/scenes/UiParts.h"

namespace salon::scenes
{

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
    RectOf(panel)->SetAnchorMin({0, 0});
    RectOf(panel)->SetAnchorMax({1, 1});
    // With the anchors on the parent's corners, the size is a difference: the panel is 120 units
    // narrower and 480 shorter than the canvas.
    RectOf(panel)->SetSizeDelta({-120, -480});
    panel->AddComponent<engine::Image>()->color = engine::Color(1, 1, 1, 0.92f);

    engine::GameObject* title = engine::ui::CreateUIObject("title", panel->transform);
    RectOf(title)->SetAnchorMin({0, 1});
    RectOf(title)->SetAnchorMax({1, 1});
    // Both anchors lie on the panel's top edge, so 160 is the real height, while 0 means as wide
    // as the panel.
    RectOf(title)->SetSizeDelta({0, 160});
    RectOf(title)->SetAnchoredPosition({0, -140});
    AddText(title, "Shop", 96, engine::Color(0.85f, 0.33f, 0.6f, 1));

    engine::GameObject* back = engine::ui::CreateUIObject("returnButton", panel->transform);
    RectOf(back)->SetAnchorMin({0.5f, 0});
    RectOf(back)->SetAnchorMax({0.5f, 0});
    RectOf(back)->SetSizeDelta({480, 150});
    RectOf(back)->SetAnchoredPosition({0, 200});
    back->AddComponent<engine::Image>()->color = engine::Color(0.93f, 0.42f, 0.64f, 1);
    back->AddComponent<engine::Button>()->onClick.AddListener(
        [] { engine::SceneManager::LoadScene(G::Scenes::PLAY_SCENE); });
    AddText(Stretch("label", back->transform), "Back", 64, engine::Color::white());
}

} // namespace salon::scenes
