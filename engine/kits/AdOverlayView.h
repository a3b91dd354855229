#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine
{
class Button;
class GameObject;
class Text;
} // namespace engine

namespace engine::kits
{

class AdOverlay;

// The test advert drawn as UI: a canvas over every other one, kept across scene loads, showing the local
// advertising kit's AdOverlay. It follows the model in LateUpdate, so the frame that opens an advert
// already draws it. The advert's backdrop takes every pointer (the game below hears none of them) and
// reports a click; the close button works once the countdown has ended.
class AdOverlayView : public Component
{
public:
    static constexpr int SORTING_ORDER = 32000; // above every game canvas

    Ref<GameObject> panel; // everything drawn; inactive while no advert shows
    Ref<Text> kindText;    // "Rewarded video" / "Interstitial"
    Ref<Text> placementText;
    Ref<Text> countdownText;
    Ref<Button> closeButton;

    // Builds the view (object "adOverlay") in the active scene and moves it to the persistent one; null
    // (and nothing built) when no scene is loaded.
    static AdOverlayView* Build();

protected:
    void LateUpdate() override;

private:
    static AdOverlay& Model();
};

} // namespace engine::kits
