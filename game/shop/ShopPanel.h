#pragma once

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "game/config/UnlockData.h"

#include <memory>
#include <optional>
#include <string>

namespace engine
{
class Button;
class GameObject;
class Image;
class Sprite;
class Text;
} // namespace engine

namespace salon
{

class BoxMask;
class ButtonSwitch;
class ExhibitionManager;

// The shop over the play screen: two tabs of goods (pens, nail shapes). Money buys a random locked shop
// item of the shown tab at a price rising per purchase; a rewarded advert grants money in rising steps.
class ShopPanel : public engine::Component
{
public:
    engine::Ref<engine::GameObject> panel;                   // root, shown and hidden as a whole
    engine::Ref<engine::Image> mask;                         // input blocker during an unlock animation
    engine::Ref<ButtonSwitch> buttonSwitch;                  // highlight of the two tab buttons
    engine::Ref<engine::Button> unlockButton;                // buy; an image among its children shows affordability
    engine::Ref<engine::Button> getMoneyAdButton;            // money for a rewarded advert
    engine::Ref<BoxMask> boxMask;                            // scrolling viewport with the pen and nail boxes
    engine::Ref<engine::Text> moneyText;                     // the player's money, G::FormatNum
    engine::Ref<engine::Text> costMoney;                     // price of the next purchase in the shown tab
    engine::Ref<engine::Text> rewardMoney;                   // money the next advert grants
    engine::Ref<ExhibitionManager> exhibitionManager;        // model viewer
    std::shared_ptr<engine::Sprite> noMoneySprite;           // buy button while money < price
    std::shared_ptr<engine::Sprite> haveMoenySprite;         // buy button while money >= price
    std::string unlockGoodsTypeName = "shop_cost_money_pen"; // purchase counter key of the shown tab
    bool isInit = false;                                     // filled on the first showing

    static inline const std::string MONEY_PLACEMENT = "Shop_Rewrad_Money";
    // The toast of a buy press when the shown tab has no reached, locked shop item left.
    static inline const std::string NOTHING_TO_UNLOCK = "Nothing to unlock here yet";

    void ShowPanel();
    void HidePanel();
    // Back button: the chosen pen goes onto the play pen, then the panel hides.
    void RetruenButtonClick();
    // Shows tab `index` (0 pens, 1 nail shapes) with its price.
    void ShowBox(int index);
    // Buy button: pays the tab's price and unlocks a random locked shop item of the tab. Charges nothing, and
    // says why in a toast, when the tab has nothing to unlock or the money is short.
    void UnlockItem();
    // The buy button's look for the shown tab: available only when it has something to unlock and the money
    // covers the price.
    void RefreshBuyButton();
    // Money-advert button.
    void GetMoneyButton();
    // The money-advert reward: grants the current step and advances it.
    void AddMoney();
    // The shown box picks and unlocks a random locked shop item.
    void RandomUnlockSkin();
    // Tab order: < 0 when p1 goes first, > 0 when p2 does, 0 when equal (stable).
    static int UnlockSrot(const UnlockData& p1, const UnlockData& p2);
    // The viewer shows "Model/" + modelName.
    void ShowModel(const std::string& modelName);

    // True while a money advert started here has not ended: its button ignores presses.
    bool IsMoneyAdPending() const { return moneyAdPending; }

protected:
    void Update() override;

private:
    bool moneyAdPending = false;
    std::optional<engine::Color> buyColor; // the buy button's own colour while available, read at first use

    // The buy button's colour while it is not available: greyed, still pressable for the toast that says why.
    static constexpr engine::Color UNAVAILABLE_COLOR{0.74f, 0.71f, 0.78f, 1.0f};

    void InitShowPanel();
    int CurrentPrice() const;
    bool CanUnlockInShownTab() const;
    void UpdateBuyButton(int price);
    void UpdateMoneyText();
};

} // namespace salon
