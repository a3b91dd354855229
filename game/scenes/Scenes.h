#pragma once

#include <string>

namespace engine
{
class Scene;
}

// The game's scenes, built by code and registered with the engine's scene manager by name.
namespace salon::scenes
{
inline const std::string BOOT_SCENE = "Boot"; // the launch scene: Prepare, then "PlayScene"
// Shown instead of a level when the game data cannot be played: its reasons, from the player store.
inline const std::string DATA_ERROR_SCENE = "DataError";

// Registers "Boot", "PlayScene", "ShopScene" and "DataError". Idempotent; call before the first load.
void RegisterScenes();

void BuildBootScene(engine::Scene& scene);      // a camera and the Prepare component
void BuildPlayScene(engine::Scene& scene);      // every builder of Builders.h in order, then the late wiring
void BuildShopScene(engine::Scene& scene);      // the shop panel's own scene with a way back to play
void BuildDataErrorScene(engine::Scene& scene); // G::dc's load problems, and no way into play
} // namespace salon::scenes
