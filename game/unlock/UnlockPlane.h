#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Sequence.h"
#include "game/config/UnlockData.h"

#include <optional>
#include <string>

namespace engine
{
class Button;
class Image;
class Text;
} // namespace engine

namespace salon
{

// The panel after a level: fills the next item's icon from the share of the way reached before this level
// to the share after it, and once the way is complete offers the item at once for a rewarded advert.
class UnlockPlane : public engine::Component
{
public:
    engine::Ref<engine::GameObject> plane;      // root of the panel
    engine::Ref<engine::GameObject> lockUI;     // scene only
    engine::Ref<engine::GameObject> unlockUI;   // scene only
    engine::Ref<engine::Image> unlockMaskImage; // covers the part not reached: fill = 1 - progress
    engine::Ref<engine::Image> unlockBgImage;   // icon background; takes the item's sprite
    engine::Ref<engine::Image> unlockImage;     // icon; takes the item's sprite
    engine::Ref<engine::Image> liht;            // glow once the way is complete
    engine::Ref<engine::Text> nameText;         // the item's display name
    engine::Ref<engine::Text> progressText;     // progress in percent, "67%"
    engine::Ref<engine::Button> continueButton; // shown when the way is not complete
    engine::Ref<engine::Button> adButton;       // unlock now for a rewarded advert
    engine::Ref<engine::Button> noThankButton;  // decline
    std::optional<UnlockData> unlockData;       // the record this level works toward; none when all reached

    // Picks the record `level` works toward and shows its name and icon.
    void InitUnlockData(int level);
    // Shows the panel and starts the fill for the current level.
    void ShowUnlockPlane();
    void HideUnlockPlane();
    // Reads the progress pair of `level` and starts the fill.
    void PlayUnlockAnimation(int level);
    // One-second fill from `original` to `aim`, then the buttons.
    engine::Sequence PlayUnlockAnimationCoroutine(float original, float aim);
    // adButton: unlock and select the item for a rewarded advert, then go on with the level end.
    void AdButton();
    // noThankButton and continueButton: go on with the level end; the item stays locked.
    void NoThankButton();

    // An advert started by adButton is running: its buttons ignore presses until it has ended.
    bool IsAdPending() const { return adPending; }

    static inline const std::string UNLOCK_PLACEMENT = "UnlockPlane_Rewrad";

protected:
    void Update() override;

private:
    bool adPending = false; // adButton's advert shown and not yet ended
    bool done = false;      // this showing has led on (declined or unlocked); its buttons do nothing more

    void SetButtonsInteractable(bool interactable);
    static int CurrentLevel();
    static void LeadOn();
};

} // namespace salon
