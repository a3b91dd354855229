/*
 * Drives the widgets of the play screen, from the start button through progress bars and dye tips
 * to the end-of-level rewards. Level and day come from GameManager, money and price tables from
 * G::dc; a widget that is not set is skipped, sometimes with a log line. The two adverts, for dye
 * tips and for the day's profit, share one pattern: the press disables the button and sets a
 * waiting flag, and the reward callback clears the flag. LateUpdate gives the button back when an
 * advert ended without its reward.
 */
#include "game/ui/PlayUI.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/kits/Haptics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/ads/SDKManager.h"
#include "game/core/G.h"
#include "game/core/LanguageManager.h"
#include "game/core/Lin.h"
#include "game/effects/AudioManager.h"
#include "game/flow/GM.h"
#include "game/flow/GameManager.h"
#include "game/painting/Dye.h"
#include "game/painting/DyeManager.h"
#include "game/shop/ShopPanel.h"
#include "game/ui/BulletCharPanel.h"
#include "game/ui/SettlementPanel.h"
#include "game/ui/ShareUI.h"
#include "game/ui/ToastManager.h"
#include "game/unlock/UnlockManager.h"

#include <algorithm>
#include <string>

namespace salon
{

namespace
{
void Tap()
{
    if (AudioManager::instance) AudioManager::instance->Tap();
}

void SetActive(engine::Component* c, bool value)
{
    if (c) c->gameObject->SetActive(value);
}

void SetActive(engine::GameObject* object, bool value)
{
    if (object) object->SetActive(value);
}

// The object a widget sits in (money box, level box, ...); null for a missing widget or a root.
engine::GameObject* ParentOf(engine::Component* c)
{
    if (!c || !c->transform->parent()) return nullptr;
    return c->transform->parent()->gameObject;
}

// Child `index` of a widget's object, or null (logged by GetChild) when it has no such child.
engine::Transform* ChildOf(engine::Transform* t, int index)
{
    if (!t || index < 0 || index >= t->childCount()) return nullptr;
    return t->GetChild(index);
}

// The first text on the object or below it.
engine::Text* TextIn(engine::Transform* t)
{
    return t ? t->GetComponentInChildren<engine::Text>(true) : nullptr;
}

// Falls back to level 1 when there is no GameManager.
int CurrentLevel()
{
    GameManager* gm = GameManager::Instance();
    return gm ? gm->curLevel : 1;
}
} // namespace

// --- Pre-play and texts ---------------------------------------------------------------------------------

void PlayUI::GameStartUI()
{
    SetStartButton(true);
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    if (gm->curLevel > 1) SetActive(shopButton.Get(), true);

    if (!UnlockManager::IsAllUnlock(gm->curLevel))
    {
        const std::vector<int>& shopCost = G::dc.gd.userControl.shopCost;
        if (shopCost.empty())
            engine::Log::Error("ui", "userControl.shopCost is empty; the shop badge stays hidden");
        else
        {
            const int last = static_cast<int>(shopCost.size()) - 1;
            // The stored counter picks the price and is held at the last entry: with five prices,
            // a stored 7 reads index 4. The badge looks at this one counter only, whichever tab
            // the shop shows.
            const int k = engine::Mathf::Clamp(engine::Settings::GetInt(G::SHOP_COST_MONEY_NAIL, 0), 0, last);
            if (G::dc.GetMoney() >= shopCost[static_cast<size_t>(k)] && shopButton)
                SetActive(ChildOf(shopButton->transform, 1), true);
        }
    }
    if (gm->gameType == GameType::Game3) SetActive(startAimImage.Get(), true);
}

void PlayUI::UpdateUI(int curLevel)
{
    if (coinText) coinText->text = G::FormatNum(G::dc.GetMoney());
    if (levelText) levelText->text = LanguageManager::LevelLabel() + std::to_string(curLevel);
}

void PlayUI::GameStartClick()
{
    SetStartButton(false);
    // The box around the text is hidden, not just the text. The money box comes back in
    // ShowSettlementPanel after a victory or in SetShareUI.
    SetActive(ParentOf(levelText.Get()), false);
    SetActive(settingButton.Get(), false);
    SetActive(shopButton.Get(), false);
    SetActive(ParentOf(coinText.Get()), false);
}

engine::Vector3 PlayUI::CollectMoneyPosition() const
{
    if (!moneyIcon)
    {
        engine::Log::Error("ui", "PlayUI has no moneyIcon; coins fly to the screen origin");
        return engine::Vector3(0, 0, 0);
    }
    return moneyIcon->transform->position();
}

void PlayUI::ShowTip(const std::string* v)
{
    if (!tipText) return;
    // A null pointer keeps the text that is already there and only shows it.
    if (v) tipText->text = *v;
    SetActive(tipText.Get(), true);
}

void PlayUI::HideTip() { SetActive(tipText.Get(), false); }
void PlayUI::ShowNextButton() { SetActive(nextButton.Get(), true); }
void PlayUI::HideNextButton() { SetActive(nextButton.Get(), false); }

void PlayUI::BlowCoinText()
{
    if (!coinTextAnim) return;
    if (coinTextAnim->enabled())
        coinTextAnim->SetTrigger("Blow");
    else
        coinTextAnim->SetEnabled(true); // enabling plays its entry animation
}

void PlayUI::SetStartButton(bool isTure) { SetActive(startButton.Get(), isTure); }

void PlayUI::ShowSettlementPanel(bool isVictory)
{
    if (!settlementPanel)
    {
        engine::Log::Error("ui", "PlayUI has no settlementPanel; the level end shows nothing");
        return;
    }
    if (isVictory)
    {
        // The start click hid the money box, and the victory coins fly to its icon: show it again.
        SetActive(ParentOf(coinText.Get()), true);
        settlementPanel->ShowVictoryPanel();
    }
    else
        settlementPanel->ShowFailPanel();
}

void PlayUI::ShowEmoji(bool isHappy, bool isEmoji)
{
    if (bulletCharPanel) bulletCharPanel->ShowEmoji(isHappy, isEmoji);
}

// --- Colour progress, pouring progress ------------------------------------------------------------------

void PlayUI::ShowProgressUI() { SetActive(ParentOf(progressUI.Get()), true); }
void PlayUI::HideProgressUI() { SetActive(ParentOf(progressUI.Get()), false); }

// Sets the fill as a share from 0 to 1, while the bool overload shows or hides `scale`. An int or
// double argument is ambiguous between the two, so pass 0.0f rather than 0.
void PlayUI::SetProgressUI(float value)
{
    if (progressUI) progressUI->fillAmount = value;
}

void PlayUI::SetProgressUI(bool isShow) { SetActive(scale.Get(), isShow); }

void PlayUI::SetProgressText(float value)
{
    if (!progressText) return;
    // Rounded up so that 99.01 reads as a full match; never above 100 nor (for bad input) below 0.
    const int shown = engine::Mathf::Clamp(engine::Mathf::CeilToInt(value), 0, 100);
    progressText->text = std::to_string(shown) + "%";
}

void PlayUI::SetDyeProgress(float value, engine::Color color)
{
    if (!dyeProgressUI) return;
    // A cup poured past its share keeps a full bar: the bar stops at its end, the colour says it is in.
    dyeProgressUI->fillAmount = std::clamp(value, 0.0f, 1.0f);
    // The colour swatch is the first child of the bar's first child; if either level is absent,
    // the bar still fills.
    if (engine::Transform* holder = ChildOf(dyeProgressUI->transform, 0))
        if (engine::Transform* swatch = ChildOf(holder, 0))
            if (auto* image = swatch->GetComponent<engine::Image>()) image->color = color;
    // Tests the value as passed in, not the clamped fill, so anything from 1 up gets the full
    // colour.
    dyeProgressUI->color = value >= 1 ? dyeProgressFullColor : dyeProgressColor;
}

void PlayUI::SetDyeProgressUI(bool isShow) { SetActive(ParentOf(dyeProgressUI.Get()), isShow); }

void PlayUI::SetNailCoverage(float painted, float needed)
{
    // A repainted pixel counts again, so the share can pass 1: the meter stops full.
    const float shown = std::clamp(painted, 0.0f, 1.0f);
    const float need = std::clamp(needed, 0.0f, 1.0f);
    SetNailCoverageUI(true);
    if (coverageUI)
    {
        coverageUI->fillAmount = shown;
        // The share must be strictly above the need: at exactly the needed value the bar keeps its
        // ordinary colour.
        coverageUI->color = shown > need ? dyeProgressFullColor : coverageColor;
    }
    // The mark is anchored at the bar's left end.
    if (coverageMark && coverageUI)
        if (auto* bar = coverageUI->GetComponent<engine::RectTransform>())
            coverageMark->SetAnchoredPosition({bar->rect().width * need, 0});
    if (coverageText)
        coverageText->text = "Painted " + std::to_string(static_cast<int>(shown * 100)) + "% / " +
                             std::to_string(engine::Mathf::RoundToInt(need * 100)) + "%";
}

void PlayUI::SetNailCoverageUI(bool isShow)
{
    SetActive(coverageBox.Get(), isShow);
}

engine::Sequence PlayUI::ProgressTextValueAnimation(float value)
{
    SetReturnButton(true);
    SetProgressUI(true);
    GameManager* gm = GameManager::Instance();
    // Skipping is offered only outside Game1 and only for a match below the threshold.
    if (gm && gm->gameType != GameType::Game1 && value < SKIP_THRESHOLD) SetSkipButton(true);
    SetNextButton(true);

    // The time grows with the match: 80 counts up in 0.8 × 0.5 = 0.4 s. A match of 0 gives no
    // duration, so the loop that divides by it is skipped and both displays stay at 0.
    const float duration = value * 0.01f * 0.5f; // a full match counts up in half a second
    SetProgressText(0);
    SetProgressUI(0.0f);
    float r = duration;
    while (r > 0)
    {
        r -= engine::Time::deltaTime;
        const float shown = engine::Mathf::Lerp(0, value, 1 - r / duration);
        SetProgressText(shown);
        // The text takes a percentage, the bar a share from 0 to 1.
        SetProgressUI(shown * 0.01f);
        co_await engine::NextFrame();
    }
}

// --- Phase buttons --------------------------------------------------------------------------------------

void PlayUI::SetButton(const engine::Ref<engine::Button>& button, bool isShow) { SetActive(button.Get(), isShow); }

void PlayUI::SetNextButton(bool isShow) { SetButton(nextButton, isShow); }
void PlayUI::SetNextStepButton(bool isShow) { SetButton(nextStepButton, isShow); }
void PlayUI::SetDumpDyeNextStepButton(bool isShow) { SetButton(dumpDyeNextStepButton, isShow); }
void PlayUI::SetDrawNailNextStepButton(bool isShow) { SetButton(drawNailNextStepButton, isShow); }
void PlayUI::SetReturnButton(bool isShow) { SetButton(returnButton, isShow); }
void PlayUI::SetSkipButton(bool isShow) { SetButton(skipButton, isShow); }
void PlayUI::SetDumpTipText(bool isShow) { SetActive(dumpTip.Get(), isShow); }
void PlayUI::SetAimNailImage(bool isShow) { SetActive(aimNailImage.Get(), isShow); }

void PlayUI::SetTipsButton(bool isShow)
{
    // Hiding goes through in every case; showing needs GM::showTip.
    if (!isShow || GM::showTip) SetButton(TipsButton, isShow);
}

void PlayUI::SetResultDrawButton(bool isShow)
{
    if (!isShow || GM::showTip) SetButton(resultDrawButton, isShow);
}

// --- Hints and tips -------------------------------------------------------------------------------------

engine::Sequence PlayUI::ShowHand()
{
    SetActive(handImage.Get(), true);
    co_await engine::Wait(0.6f);
    SetActive(handImage.Get(), false);
}

void PlayUI::ShowAndCreateTips()
{
    const int level = CurrentLevel();
    // DYE_TIP holds the level whose tips were last paid for, so any other level asks for an advert
    // again.
    if (engine::Settings::GetInt(G::DYE_TIP, 0) == level)
    {
        // Paid for in this level already (a retry): rebuilt for free.
        engine::Settings::SetInt(G::DYE_TIP, level);
        BuildTips();
        FinishTipsButton();
        return;
    }
    if (tipsWaitingAdvert) return; // one advert at a time; the button is off meanwhile
    tipsWaitingAdvert = true;
    if (TipsButton) TipsButton->interactable = false;

    engine::Ref<PlayUI> self(this);
    // The level is captured at the press, so the payment is stored for the level it was made in.
    AdsManager::RequestReward(SHOW_TIPS_PLACEMENT, [self, level] {
        if (!self) return; // the level was left before the reward came
        // Cleared first, so that LateUpdate does not take the finished advert for an unpaid one.
        self->tipsWaitingAdvert = false;
        engine::Settings::SetInt(G::DYE_TIP, level);
        self->BuildTips();
        self->FinishTipsButton();
        SDKManager::LogRewardAd(std::to_string(level), SHOW_TIPS_PLACEMENT);
    });
}

void PlayUI::BuildTips()
{
    if (tipsBuilt) return; // the tips live until the scene reloads
    // Set before the checks below, so a build that finds no prefab, pots or camera logs its error
    // and is not tried again.
    tipsBuilt = true;
    if (!TipsPrefab || !TipsParent)
    {
        engine::Log::Error("ui", "PlayUI needs TipsPrefab and TipsParent to show the dye tips");
        return;
    }
    DyeManager* dyeManager = DyeManager::Instance();
    engine::Camera* camera = engine::Camera::main();
    if (!dyeManager || !camera)
    {
        engine::Log::Error("ui", "no pots or no main camera; the dye tips are not shown");
        return;
    }
    // One tip for each colour of the nail, placed once at the screen position its pot has at this
    // moment.
    const int n = dyeManager->GetNailDateColorCount();
    for (int i = 0; i < n; i++)
    {
        engine::GameObject* tip = engine::GameObject::Instantiate(TipsPrefab.Get(), TipsParent.Get());
        tip->SetActive(true);
        engine::Text* label = TextIn(ChildOf(tip->transform, 0));
        if (label) label->text = std::to_string(dyeManager->GetColorCount(i));
        const engine::Vector3 screen = camera->WorldToScreenPoint(dyeManager->GetDyeTipsPoint(i));
        tip->transform->SetPosition(engine::Vector3(screen.x, screen.y, 0)); // z is depth, not a UI value
        // There may be fewer pots than colours; a tip without a pot keeps the count written above.
        if (i < static_cast<int>(dyeManager->dyes.size()))
            if (Dye* pot = dyeManager->dyes[static_cast<size_t>(i)].Get())
            {
                // From now on the pot keeps its label counting down and hides it once it is complete.
                pot->uiCountText = label;
                pot->UpdataUIText();
            }
    }
}

// Leaves the button greyed for good: child 0 is its label and child 1 its icon. LateUpdate does
// not enable it again once tipsBuilt is set.
void PlayUI::FinishTipsButton()
{
    if (!TipsButton) return;
    TipsButton->interactable = false;
    if (auto* image = TipsButton->GetComponent<engine::Image>())
        if (TipsNoTouchSprite) image->sprite = TipsNoTouchSprite;
    if (engine::Transform* label = ChildOf(TipsButton->transform, 0))
        if (auto* text = label->GetComponent<engine::Text>()) text->color = TIPS_DONE_COLOR;
    if (engine::Transform* icon = ChildOf(TipsButton->transform, 1))
        if (auto* image = icon->GetComponent<engine::Image>()) image->color = TIPS_DONE_COLOR;
}

// Switches the tip objects directly under TipsParent and leaves the state of their labels alone.
void PlayUI::HideTips()
{
    if (!TipsParent) return;
    for (engine::Transform* tip : TipsParent->Children())
        tip->gameObject->SetActive(false);
}

void PlayUI::ShowTips()
{
    if (!TipsParent) return;
    for (engine::Transform* tip : TipsParent->Children())
        tip->gameObject->SetActive(true);
}

// --- Rewards --------------------------------------------------------------------------------------------

void PlayUI::SetShareUI(bool isShow)
{
    Tap();
    // With isShow false the call only plays the tap; it hides nothing.
    if (!isShow) return;
    SetActive(ParentOf(coinText.Get()), true);
    GameManager* gm = GameManager::Instance();
    if (!share || !gm)
    {
        engine::Log::Error("ui", "PlayUI has no share panel; the share reward is not offered");
        return;
    }
    // The reward is colorRatio percent of rewardMoney: 50 × 0.01 × 200 = 100. The product is taken
    // in double and saturated, so a large reward cannot overflow the int.
    share->ShowShareUI(
        engine::Mathf::ToIntSaturated(static_cast<double>(gm->colorRatio) * 0.01 * static_cast<double>(gm->rewardMoney)));
}

void PlayUI::SetProfitButtons(bool interactable)
{
    if (profitButton) profitButton->interactable = interactable;
    if (profitNoThankButton) profitNoThankButton->interactable = interactable;
}

void PlayUI::ProfitButton()
{
    if (profitBusy) return; // an advert or its coins are under way
    // This flag also blocks ProfitNoThank, so the flow moves on by one of the two buttons and not
    // both. After a paid advert it stays set.
    profitBusy = true;
    profitWaitingAdvert = true;
    SetProfitButtons(false);

    engine::Ref<PlayUI> self(this);
    AdsManager::RequestReward(PROFIT_PLACEMENT, [self] {
        if (!self) return;
        self->profitWaitingAdvert = false; // paid: the buttons stay off, the flow moves on
        GameManager* gm = GameManager::Instance();
        if (!gm) return;
        const engine::Vector3 from = self->profitButton ? self->profitButton->transform->position()
                                                        : self->CollectMoneyPosition();
        // The next step hangs on the callback given to FlyCoins instead of running here. The
        // manager is looked up again inside it, so no raw pointer is kept until then.
        gm->FlyCoins(gm->dayReward, ShareUI::CoinCount(gm->dayReward), from, [] {
            if (GameManager* next = GameManager::Instance()) next->ShareNoThankNextProcess();
        });
        SDKManager::LogRewardAd(std::to_string(gm->curLevel), PROFIT_PLACEMENT);
    });
}

void PlayUI::ProfitNoThank()
{
    if (profitBusy) return;
    // No advert is waiting here, so LateUpdate does not release the flag and the buttons stay off.
    profitBusy = true;
    SetProfitButtons(false);
    if (GameManager* gm = GameManager::Instance()) gm->ShareNoThankNextProcess();
}

void PlayUI::LateUpdate()
{
    // An advert that ended without paying (failed, closed early) gives the button back.
    if (AdsManager::IsAnyRewardedPending()) return;
    // The reward callbacks clear their waiting flags, so a flag still set once nothing is pending
    // means that no reward came. This relies on the callback running no later than the advert
    // stops being pending.
    if (profitWaitingAdvert)
    {
        profitWaitingAdvert = false;
        profitBusy = false;
        SetProfitButtons(true);
    }
    if (tipsWaitingAdvert)
    {
        tipsWaitingAdvert = false;
        // Built tips keep their button off even if the flag was still set.
        if (TipsButton && !tipsBuilt) TipsButton->interactable = true;
    }
}

void PlayUI::InitDayProgreeUI()
{
    GameManager* gm = GameManager::Instance();
    if (!gm || !dayProgressImage) return;
    const std::vector<int>& day = G::dc.gd.userControl.day;
    const int d = gm->curDay;
    // The day's range is read from day[d - 1] and day[d], so d must be at least 1 and below the
    // table size.
    if (d < 1 || d >= static_cast<int>(day.size()))
    {
        // Past the last configured day (or before the first, which the table cannot describe): no bar.
        if (d < 1) engine::Log::Warning("ui", "day {} has no first level in userControl.day; the day bar is hidden", d);
        SetActive(ParentOf(startDayText.Get()), false);
        SetActive(dayProgressImage.Get(), false);
        return;
    }
    if (startDayText) startDayText->text = std::to_string(d) + "\nDay";
    engine::Transform* bar = dayProgressImage->transform;
    engine::Transform* segment = ChildOf(bar, 1);
    // Both day labels have to be filled before the copies go in: the end label is child 2 only
    // until the first copy pushes it along.
    if (engine::Text* text = TextIn(ChildOf(bar, 0))) text->text = std::to_string(d);
    if (engine::Text* text = TextIn(ChildOf(bar, 2))) text->text = std::to_string(d + 1);

    const long long first = day[static_cast<size_t>(d - 1)];
    const long long last = day[static_cast<size_t>(d)];
    int segments = 0;
    if (!segment)
        engine::Log::Error("ui", "dayProgressImage has no template segment (child 1); the day bar has no levels");
    else
        for (long long k = 1; first + k <= last; k++)
        {
            engine::GameObject* copy = engine::GameObject::Instantiate(segment->gameObject, bar);
            copy->SetActive(true);
            // Copy k goes to sibling position k + 1, after the start label (0) and the template
            // (1), which keeps the copies in level order and the end label last.
            Lin::SetGameObjectChildOrder(copy->transform, static_cast<int>(k + 1));
            if (first + k < gm->curLevel && dayProgressComplete)
                if (auto* image = copy->GetComponent<engine::Image>()) image->sprite = dayProgressComplete;
            segments++;
        }
    // The bar is widened by the number of copies made, so with no segments it keeps its base
    // width.
    if (auto* rect = dynamic_cast<engine::RectTransform*>(bar))
        rect->SetSizeDelta({DAY_BAR_BASE_WIDTH + DAY_BAR_SEGMENT_WIDTH * static_cast<float>(segments), DAY_BAR_HEIGHT});
}

void PlayUI::ShowShopScene()
{
    if (shopPanel)
        shopPanel->ShowPanel();
    else
        engine::Log::Error("ui", "PlayUI has no shopPanel; the shop does not open");
    // Puts out the badge that GameStartUI lit, even when there is no panel to open.
    if (shopButton) SetActive(ChildOf(shopButton->transform, 1), false);
}

void PlayUI::SetMoneyImageInFront()
{
    if (!moneyIcon || !transform->parent()) return;
    // Moves the icon out of its box to become the last sibling beside this object, so hiding its
    // former parent no longer hides it.
    moneyIcon->transform->SetParent(transform->parent());
    moneyIcon->transform->SetAsLastSibling();
}

// --- Debug ----------------------------------------------------------------------------------------------

void PlayUI::TestFlyMoney()
{
    Tap();
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    // The upper bound is exclusive, so this flies 50 to 199 money as 5 to 19 coins.
    const int amount = engine::Random::Range(50, 200);
    gm->FlyCoins(amount, amount / 10, transform->position());
}

void PlayUI::TestToast()
{
    Tap();
    ToastManager::Show(TEST_TOAST, 1.0f);
}

void PlayUI::TestHapticsFeedback(float intensity)
{
    engine::kits::Haptics::Pulse(intensity);
}

} // namespace salon
