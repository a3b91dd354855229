#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "game/ads/AdsManager.h"
#include "game/scenes/Builders.h"
#include "game/unlock/UnlockManager.h"

namespace salon::scenes
{

void BuildServices(engine::Scene&)
{
    // Awakes wait for the end of the scene's build, so the level controller's first store load (which
    // runs the configuration's unlock hook) comes after this.
    UnlockManager::Connect();

    engine::GameObject* ads = engine::GameObject::Create("AdsManager");
    ads->AddComponent<AdsManager>()->aimInterstitialAdTime = 15.0f;
}

} // namespace salon::scenes
