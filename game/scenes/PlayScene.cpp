#include "engine/SceneManager.h"
#include "game/core/G.h"
#include "game/scenes/Builders.h"
#include "game/scenes/Scenes.h"
#include "game/scenes/art/Art.h"

namespace salon::scenes
{

void BuildPlayScene(engine::Scene& scene)
{
    // The level controller's builder runs first: its object is created first, so its Awake (which loads
    // the player store) runs before every other component's.
    BuildFlow(scene);
    BuildPainting(scene);
    BuildPouring(scene);
    BuildHud(scene);
    BuildServices(scene);
    BuildSettings(scene);
    RunLater();
}

void RegisterScenes()
{
    art::Register(); // the models and meshes the scenes load by name, and the art preview scenes
    engine::SceneManager::Register(BOOT_SCENE, BuildBootScene);
    engine::SceneManager::Register(G::Scenes::PLAY_SCENE, BuildPlayScene);
    engine::SceneManager::Register(G::Scenes::SHOP_SCENE, BuildShopScene);
    engine::SceneManager::Register(DATA_ERROR_SCENE, BuildDataErrorScene);
}

} // namespace salon::scenes
