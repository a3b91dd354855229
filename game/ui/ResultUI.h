#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine
{
class Button;
}

namespace salon
{

// A panel with a retry button that reloads the level.
class ResultUI : public engine::Component
{
public:
    engine::Ref<engine::Button> retryButton;    // -> Retry (bound by the scene)
    engine::Ref<engine::Button> continueButton; // scene data; unused by the panel

    void ShowResult(); // shows the panel
    void Retry();      // tap sound, then GameManager.ReloadLevel (once)

private:
    bool retried = false; // a second press before the reload does nothing
};

} // namespace salon
