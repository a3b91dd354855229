#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "game/config/UnlockData.h"

#include <memory>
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

    void ShowPanel();
    void HidePanel();
    // Back button: the chosen pen goes onto the play pen, then the panel hides.
    void RetruenButtonClick();
    // Shows tab `index` (0 pens, 1 nail shapes) with its price.
    void ShowBox(int index);
    // Buy button: pays the tab's price and unlocks a random locked shop item of the tab.
    void UnlockItem();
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

    void InitShowPanel();
    int CurrentPrice() const;
    void UpdateBuyButton(int price);
    void UpdateMoneyText();
};

} // namespace salon
