#include "game/ui/ResultUI.h"

#include "engine/GameObject.h"
#include "game/effects/AudioManager.h"
#include "game/flow/GameManager.h"

namespace salon
{

void ResultUI::ShowResult()
{
    gameObject->SetActive(true);
}

void ResultUI::Retry()
{
    // The reload happens at the end of the frame; a second press before it would ask again.
    if (retried) return;
    retried = true;
    if (AudioManager::instance) AudioManager::instance->Tap();
    if (GameManager* gm = GameManager::Instance()) gm->ReloadLevel();
}

} // namespace salon
