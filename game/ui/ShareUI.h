#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine
{
class Button;
class Text;
} // namespace engine

namespace salon
{

// Reward panel of Game3 levels and skipped levels: the score's share of the reward as it stands (no-thanks)
// or five times over for a rewarded advert. Either way the coins fly to the money counter and the level
// flow's next-step chain (GameManager.ShareNoThankNextProcess) runs after them.
class ShareUI : public engine::Component
{
public:
    engine::Ref<engine::Text> RewardMoney;      // base reward m; start of the no-thanks coins
    engine::Ref<engine::Text> RewardMoneyX3;    // "+" 5 x m
    engine::Ref<engine::Button> RewardX3Button; // advert for five times; start of its coins
    engine::Ref<engine::Button> noThank;        // takes the base reward
    int nowmoney = 0;                           // m, the base reward on offer

    static constexpr int ADVERT_MULTIPLE = 5; // shown and paid for the advert
    static inline const char* const PLACEMENT = "ShareUI_Reward";

    void ShowShareUI(int money = 1); // opens the panel offering `money`
    void X3ButtonClick();            // rewarded advert for five times the reward
    void NoThankClick();             // the base reward

    // Coins flown for a payment of `amount`: amount / 10 + 10, truncated.
    static int CoinCount(int amount);
    // True from a press until its advert failed or closed unpaid (then both buttons work again).
    bool IsBusy() const { return busy; }

protected:
    void LateUpdate() override;

private:
    bool busy = false;          // an advert is under way or the reward was taken
    bool waitingAdvert = false; // the advert asked for has neither paid nor ended
};

} // namespace salon
