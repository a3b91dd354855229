/*
 * Offers a level's reward in two ways and pays whichever is taken, once. ShowShareUI stores the
 * amount and enables both buttons; a press sets `busy`, which blocks the other choice. The refusal
 * pays straight away, the advert only from its reward callback, and both pay through
 * FlyLevelReward with NextProcess following the coins. LateUpdate watches for an advert that ended
 * unpaid and enables the buttons again.
 */
#include "game/ui/ShareUI.h"

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/ads/SDKManager.h"
#include "game/flow/GameManager.h"

#include <fmt/format.h>
#include <string>

namespace salon
{

namespace
{
void SetActive(const engine::Ref<engine::Button>& button, bool value)
{
    if (button) button->gameObject->SetActive(value);
}

void SetInteractable(const engine::Ref<engine::Button>& button, bool value)
{
    if (button) button->interactable = value;
}

engine::Vector3 PositionOf(engine::Component* c)
{
    return c ? c->transform->position() : engine::Vector3(0, 0, 0);
}

// The flow's next step after a reward; the level controller of the scene at the time it runs.
void NextProcess()
{
    if (GameManager* gm = GameManager::Instance()) gm->ShareNoThankNextProcess();
}
} // namespace

int ShareUI::CoinCount(int amount)
{
    // An amount of 25 gives 2.5 + 10 = 12.5, so 12 coins; an amount of 0 still gives 10.
    return engine::Mathf::ToIntSaturated(static_cast<double>(amount) * 0.1 + 10.0);
}

void ShareUI::ShowShareUI(int money)
{
    gameObject->SetActive(true);
    nowmoney = money;
    const int offered = engine::Mathf::ToIntSaturated(static_cast<double>(money) * ADVERT_MULTIPLE);
    if (RewardMoney) RewardMoney->text = std::to_string(money);
    if (RewardMoneyX3) RewardMoneyX3->text = fmt::format("+{}", offered);
    busy = false;
    waitingAdvert = false;
    SetInteractable(RewardX3Button, true);
    SetInteractable(noThank, true);
}

void ShareUI::X3ButtonClick()
{
    if (busy) return;
    busy = true;
    // Set before the request, so that a callback running inside the call would find it set and
    // clear it.
    waitingAdvert = true;
    SetInteractable(RewardX3Button, false);
    SetInteractable(noThank, false);

    engine::Ref<ShareUI> self(this);
    AdsManager::RequestReward(PLACEMENT, [self] {
        if (!self) return; // the level was left before the reward came
        // Cleared while `busy` stays true: LateUpdate then leaves the buttons alone and the reward
        // cannot be taken twice.
        self->waitingAdvert = false;
        SetActive(self->RewardX3Button, false);
        SetActive(self->noThank, false);
        if (self->noThank) self->noThank->onClick.RemoveAllListeners();
        const int amount = engine::Mathf::ToIntSaturated(static_cast<double>(self->nowmoney) * ADVERT_MULTIPLE);
        GameManager* gm = GameManager::Instance();
        if (gm)
        {
            gm->FlyLevelReward(amount, CoinCount(amount), PositionOf(self->RewardX3Button.Get()), NextProcess);
            SDKManager::LogRewardAd(std::to_string(gm->curLevel), PLACEMENT);
        }
    });
}

void ShareUI::NoThankClick()
{
    if (busy) return;
    busy = true;
    SetActive(noThank, false);
    SetActive(RewardX3Button, false);
    if (RewardX3Button) RewardX3Button->onClick.RemoveAllListeners();
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    engine::Ref<ShareUI> self(this);
    gm->FlyLevelReward(nowmoney, CoinCount(nowmoney), PositionOf(RewardMoney.Get()),
                       [self]
                       {
                           if (self) self->gameObject->SetActive(false); // before the next step's panel shows
                           // Outside the check, so the flow goes on even if the panel is gone.
                           NextProcess();
                       });
}

// The check covers rewarded adverts of any placement, so the buttons stay off while another one is
// pending.
void ShareUI::LateUpdate()
{
    // An advert that ended without paying gives both choices back.
    if (!waitingAdvert || AdsManager::IsAnyRewardedPending()) return;
    waitingAdvert = false;
    busy = false;
    SetInteractable(RewardX3Button, true);
    SetInteractable(noThank, true);
}

} // namespace salon
