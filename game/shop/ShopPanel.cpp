/*
 * Runs the shop screen: fills the two goods boxes, sells random unlocks at a rising price and
 * grants money for adverts. The first showing sorts the records, fills the boxes and selects the
 * stored choices; later showings only reactivate the panel. Stored counters choose the current
 * price and reward from config tables, with separate price counters for pens and nails. After a
 * purchase, a grant or a tab change, the buy button is redrawn from the money held and what the
 * shown box can still unlock.
 */
#include "game/shop/ShopPanel.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/ads/SDKManager.h"
#include "game/core/G.h"
#include "game/flow/GameManager.h"
#include "game/painting/Pen.h"
#include "game/painting/Player.h"
#include "game/shop/BoxMask.h"
#include "game/shop/ExhibitionManager.h"
#include "game/shop/UIBox.h"
#include "game/ui/PlayUI.h"
#include "game/ui/ToastManager.h"
#include "game/unlock/UnlockManager.h"

#include <algorithm>
#include <string>
#include <vector>

namespace salon
{

namespace
{
// The step-th entry of a rising price or grant table; past its end the last entry repeats.
int TableStep(const std::vector<int>& table, int step, const char* what)
{
    if (table.empty())
    {
        engine::Log::Error("shop", "userControl.{} is empty; using 0", what);
        return 0;
    }
    const int last = static_cast<int>(table.size()) - 1;
    // With {100, 200, 300}, step 1 gives 200 and step 5 gives 300.
    return table[static_cast<size_t>(std::clamp(step, 0, last))];
}

// The stored counter, clamped to the table the way a purchase reads it.
int StoredStep(const std::string& key, const std::vector<int>& table)
{
    const int last = std::max(0, static_cast<int>(table.size()) - 1);
    // With three entries a stored 3 reads as 2, so a counter raised past the table by the last
    // purchase settles at the final entry. An empty table gives 0.
    return std::clamp(engine::Settings::GetInt(key, 0), 0, last);
}

// A record the table lacks counts as locked, with a log line (UnlockManager::IsUnlocked).
bool IsUnlockedRecord(int id)
{
    return UnlockManager::IsUnlocked(id);
}
} // namespace

void ShopPanel::ShowPanel()
{
    if (panel) panel->SetActive(true);
    if (isInit) return;
    InitShowPanel();
    isInit = true;
}

void ShopPanel::HidePanel()
{
    if (panel) panel->SetActive(false);
}

void ShopPanel::RetruenButtonClick()
{
    // The search includes inactive objects, so the manager is found even while its object is
    // switched off.
    GameManager* gm = engine::GameObject::FindObjectOfType<GameManager>(true);
    if (gm && gm->player && gm->player->pen)
        gm->player->pen->ChangePen();
    else
        engine::Log::Warning("shop", "no play pen to take the chosen pen");
    // Purchases and grants changed the money the play screen shows.
    if (gm && gm->playUI) gm->playUI->UpdateUI(gm->curLevel);
    HidePanel();
}

void ShopPanel::InitShowPanel()
{
    UpdateMoneyText();
    std::vector<UnlockData> pens;
    std::vector<UnlockData> nails;
    for (const UnlockData& record : G::dc.gd.unlockDatas)
    {
        // Records of any other type are left out of both boxes.
        if (record.typeName == UnlockManager::UNLOCK_TYPE_1)
            nails.push_back(record);
        else if (record.typeName == UnlockManager::UNLOCK_TYPE_2)
            pens.push_back(record);
    }
    auto before = [](const UnlockData& a, const UnlockData& b) { return UnlockSrot(a, b) < 0; };
    // A stable sort keeps the config table's order for records that compare equal, such as locked
    // goods sold for money.
    std::stable_sort(pens.begin(), pens.end(), before);
    std::stable_sort(nails.begin(), nails.end(), before);

    if (boxMask)
    {
        // Box 0 holds pens and box 1 nails, matching the price counter ShowBox picks. These calls
        // also collect the boxes, so they must precede the reads of boxs below.
        boxMask->InitBox(pens, 0);
        boxMask->InitBox(nails, 1);
        if (boxMask->boxs.size() > 1 && boxMask->boxs[1])
            boxMask->boxs[1]->ChoiceRecord(engine::Settings::GetInt("unlock_nail", 1));
        if (!boxMask->boxs.empty() && boxMask->boxs[0])
            boxMask->boxs[0]->ChoiceRecord(engine::Settings::GetInt("unlock_pen", 1));
    }
    else
    {
        engine::Log::Error("shop", "the shop panel has no box mask; no goods shown");
    }

    const std::vector<int>& reward = G::dc.gd.userControl.shopReward;
    if (rewardMoney)
        rewardMoney->text = std::to_string(TableStep(reward, StoredStep(G::SHOP_REWAED_MONEY, reward), "shopReward"));
    // Comes after the boxes are filled, because the buy button's state depends on the shown box's
    // goods.
    ShowBox(0);
}

// Orders unlocked records first, then locked advert goods, then locked money goods. Unlocked ones
// go by level and then typeId, locked advert goods by level alone. An advert item of level 9
// therefore precedes a money item of level 2.
int ShopPanel::UnlockSrot(const UnlockData& p1, const UnlockData& p2)
{
    const bool unlocked1 = IsUnlockedRecord(p1.id);
    const bool unlocked2 = IsUnlockedRecord(p2.id);
    if (unlocked1 != unlocked2) return unlocked1 ? -1 : 1;
    if (unlocked1)
    {
        if (p1.level != p2.level) return p1.level < p2.level ? -1 : 1;
        if (p1.typeId != p2.typeId) return p1.typeId < p2.typeId ? -1 : 1;
        return 0;
    }
    const bool shop1 = p1.order < 0;
    const bool shop2 = p2.order < 0;
    if (shop1 != shop2) return shop1 ? 1 : -1;
    if (!shop1 && p1.level != p2.level) return p1.level < p2.level ? -1 : 1;
    return 0;
}

void ShopPanel::ShowBox(int index)
{
    // The box switches and the counter key is set before the price is read; the price depends on
    // the key, and the button on the box now shown.
    if (boxMask) boxMask->ShowBox(index);
    unlockGoodsTypeName = index != 0 ? G::SHOP_COST_MONEY_NAIL : G::SHOP_COST_MONEY_PEN;
    const int price = CurrentPrice();
    if (costMoney) costMoney->text = std::to_string(price);
    UpdateBuyButton(price);
}

int ShopPanel::CurrentPrice() const
{
    const std::vector<int>& cost = G::dc.gd.userControl.shopCost;
    return TableStep(cost, StoredStep(unlockGoodsTypeName, cost), "shopCost");
}

bool ShopPanel::CanUnlockInShownTab() const
{
    // Without a box mask or a shown box the answer is false, so UnlockItem refuses before
    // charging.
    UIBox* box = boxMask ? boxMask->GetCurUIBox() : nullptr;
    return box && box->HasRandomUnlockItem();
}

void ShopPanel::UnlockItem()
{
    const std::vector<int>& cost = G::dc.gd.userControl.shopCost;
    // The counter is read once, and both the charge and the next price derive from it. With costs
    // {100, 200} and n = 0, the player pays 100, the counter becomes 1 and the label shows 200.
    const int n = StoredStep(unlockGoodsTypeName, cost);
    const int price = TableStep(cost, n, "shopCost");
    // Both refusals come before any charge: a price paid for nothing is not returned.
    if (!CanUnlockInShownTab())
    {
        engine::Log::Info("shop", "nothing to unlock in the shown tab; nothing charged");
        ToastManager::Show(NOTHING_TO_UNLOCK);
        return;
    }
    if (G::dc.GetMoney() < price)
    {
        engine::Log::Info("shop", "钱不够");
        ToastManager::Show(G::Messages::NO_MONEY);
        return;
    }
    // The charge is saved before the unlock and the counter follow, so those steps must not gain
    // an early exit that skips them.
    G::dc.AddMoney(-price);
    G::dc.Save();
    RandomUnlockSkin();
    engine::Settings::SetInt(unlockGoodsTypeName, n + 1);
    const int next = TableStep(cost, n + 1, "shopCost");
    if (costMoney) costMoney->text = std::to_string(next);
    UpdateMoneyText();
    // Runs after the unlock and the charge, so the button reflects both the remaining goods and
    // the remaining money.
    UpdateBuyButton(next);
}

void ShopPanel::RandomUnlockSkin()
{
    UIBox* box = boxMask ? boxMask->GetCurUIBox() : nullptr;
    if (!box)
    {
        engine::Log::Error("shop", "no box shown to unlock from");
        return;
    }
    box->RandomUnlockItem();
}

void ShopPanel::GetMoneyButton()
{
    if (moneyAdPending) return;
    engine::Ref<ShopPanel> self(this);
    AdsManager::RequestReward(MONEY_PLACEMENT,
                              [self]
                              {
                                  // The panel may be gone when the reward arrives; the grant needs
                                  // it, while the log entry is written either way.
                                  if (self) self->AddMoney();
                                  SDKManager::LogRewardAd(SDKManager::CurrentLevelText(), MONEY_PLACEMENT);
                              });
    // Taken from the manager after the request, so the button is disabled only if an advert is
    // really pending.
    moneyAdPending = AdsManager::IsAnyRewardedPending();
    if (moneyAdPending && getMoneyAdButton) getMoneyAdButton->interactable = false;
}

void ShopPanel::AddMoney()
{
    const std::vector<int>& reward = G::dc.gd.userControl.shopReward;
    const int m = StoredStep(G::SHOP_REWAED_MONEY, reward);
    // The grant uses the counter before it is raised, and the label then shows the following
    // entry: with {50, 100} and m = 0, 50 is paid out and 100 displayed.
    const int grant = TableStep(reward, m, "shopReward");
    engine::Settings::SetInt(G::SHOP_REWAED_MONEY, m + 1);
    G::dc.AddMoney(grant);
    G::dc.Save();
    if (rewardMoney) rewardMoney->text = std::to_string(TableStep(reward, m + 1, "shopReward"));
    UpdateMoneyText();
    // More money can make the current price affordable, so the button is checked again.
    UpdateBuyButton(CurrentPrice());
}

void ShopPanel::ShowModel(const std::string& modelName)
{
    if (exhibitionManager) exhibitionManager->LoadModelWithEffect("Model/" + modelName);
}

void ShopPanel::Update()
{
    // Polling for the end of the advert re-enables the button whether or not a reward was given.
    if (!moneyAdPending || AdsManager::IsAnyRewardedPending()) return;
    moneyAdPending = false;
    if (getMoneyAdButton) getMoneyAdButton->interactable = true;
}

void ShopPanel::UpdateBuyButton(int price)
{
    if (!unlockButton) return;
    // The look is an image among the button's children, not the button's own graphic.
    engine::Image* look = nullptr;
    engine::Transform* buttonTransform = unlockButton->transform;
    // The search stops at the first child branch that has an image, active or not.
    for (int i = 0; i < buttonTransform->childCount() && !look; i++)
        look = buttonTransform->GetChild(i)->gameObject->GetComponentInChildren<engine::Image>(true);
    if (!look)
    {
        engine::Log::Warning("shop", "the buy button has no image among its children");
        return;
    }
    const bool available = G::dc.GetMoney() >= price && CanUnlockInShownTab();
    look->sprite = available ? haveMoenySprite : noMoneySprite;
    if (auto* face = unlockButton->GetComponent<engine::Image>())
    {
        // The original tint is saved before the first overwrite; taken later, it could be the
        // unavailable colour and the button would never regain its own.
        if (!buyColor) buyColor = face->color;
        face->color = available ? *buyColor : UNAVAILABLE_COLOR;
    }
}

void ShopPanel::RefreshBuyButton()
{
    UpdateBuyButton(CurrentPrice());
}

void ShopPanel::UpdateMoneyText()
{
    if (moneyText) moneyText->text = G::FormatNum(G::dc.GetMoney());
}

} // namespace salon
