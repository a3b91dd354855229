#include "game/flow/CustomerView.h"

#include "engine/render/Camera.h"
#include "game/flow/GameManager.h"
#include "game/flow/GamePhase.h"

namespace salon
{

void CustomerView::LateUpdate()
{
    if (!view) return;
    // Painting and judging are when she reacts; the overview before play shows her whole anyway.
    GameManager* gm = GameManager::Instance();
    const bool reacting = gm && (gm->gp == GamePhase::Play || gm->gp == GamePhase::Contrast);
    if (view->enabled() != reacting) view->SetEnabled(reacting);
}

} // namespace salon
