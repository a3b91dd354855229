/*
 * Opens the end-of-level panel as a victory or a failure and pays for the victory. A victory draws
 * a base reward, writes it and its multiple to the labels, pays the base at once and sends cloned
 * coins flying to the money icon. Pressing the triple button later adds twice the base and moves
 * on to the next level. The field `money` links these steps: ShowVictoryPanel sets it, and the
 * labels and the triple payment read it.
 */
#include "game/ui/SettlementPanel.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/G.h"
#include "game/flow/GameManager.h"
#include "game/ui/PlayUI.h"

#include <string>

namespace salon
{

namespace
{
// a x b without overflow: a configured reward times its multiplier is not trusted to fit.
int SaturatedProduct(int a, int b)
{
    // Products that fit an int are exact in double; a larger one ends at the int limit, so
    // 2000000000 x 3 gives 2147483647.
    return engine::Mathf::ToIntSaturated(static_cast<double>(a) * static_cast<double>(b));
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool value)
{
    if (object) object->SetActive(value);
}
} // namespace

void SettlementPanel::Start()
{
    if (!tripleMoneyButton)
    {
        engine::Log::Error("ui", "SettlementPanel has no tripleMoneyButton; the victory cannot pay its triple");
        return;
    }
    // A Ref instead of a bare `this`: it reads null once the panel is destroyed, so a late press
    // does nothing.
    engine::Ref<SettlementPanel> self(this);
    tripleMoneyButton->onClick.AddListener([self] {
        if (self) self->TripleMoneyButton();
    });
}

void SettlementPanel::ShowVictoryPanel()
{
    // The object must be active first, since the coin sequences started below cannot run on an
    // inactive one.
    gameObject->SetActive(true);
    SetActive(victoryPanel, true);
    const UserControl& control = G::dc.gd.userControl;
    if (control.money.size() >= 2)
        money = engine::Random::Range(control.money[0], control.money[1]);
    else
    {
        engine::Log::Error("ui", "userControl.money needs two entries; the victory pays {}",
                           control.money.empty() ? 0 : control.money[0]);
        money = control.money.empty() ? 0 : control.money[0];
    }
    SetSettlementMoney(money);
    CreateMoneyImage(BURST_COINS);
}

void SettlementPanel::ShowFailPanel()
{
    gameObject->SetActive(true);
    SetActive(failPanel, true);
}

// The labels show the field while the argument is what gets paid, so `money` must be set before
// the call.
void SettlementPanel::SetSettlementMoney(int m)
{
    if (moneyText) moneyText->text = std::to_string(money);
    if (tripleMoneyText) tripleMoneyText->text = std::to_string(SaturatedProduct(money, multiple));
    if (GameManager* gm = GameManager::Instance()) gm->PayLevelReward(m);
}

void SettlementPanel::TripleMoneyButton()
{
    // A double tap would pay twice and ask for the next level twice.
    if (tripleTaken) return;
    tripleTaken = true;
    if (tripleMoneyButton) tripleMoneyButton->interactable = false;
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    // The base was paid when the panel opened, so a base of 50 with multiple 3 shows 150 and adds
    // 100 here. The 2 is fixed and matches a multiple of 3 only.
    gm->AddMoney(SaturatedProduct(2, money));
    gm->NextLevel();
}

void SettlementPanel::CreateMoneyImage(int count)
{
    if (!moneyImage || !moneyText)
    {
        engine::Log::Error("ui", "SettlementPanel needs moneyImage and moneyText for the coin burst");
        return;
    }
    const engine::Vector3 centre = moneyText->transform->position();
    for (int i = 0; i < count; i++)
    {
        engine::GameObject* coin =
            engine::GameObject::Instantiate(moneyImage->gameObject, moneyImage->transform->parent());
        coin->SetActive(true);
        const float x = static_cast<float>(engine::Random::Range(-80, 100));
        const float y = static_cast<float>(engine::Random::Range(-60, 60));
        coin->transform->SetPosition(centre + engine::Vector3(x, y, 0));
        StartCoroutine(MoneyFly(engine::Ref<engine::GameObject>(coin)));
    }
}

engine::Sequence SettlementPanel::MoneyFly(engine::Ref<engine::GameObject> coin)
{
    co_await engine::Wait(engine::Random::Range(0.0f, 0.1f));
    if (!coin || !moneyText) co_return;

    // Outward to twice the coin's offset from the label.
    const engine::Vector3 p0 = coin->transform->position();
    const engine::Vector3 p1 = p0 + (p0 - moneyText->transform->position());
    const float outSeconds = engine::Random::Range(0.1f, 0.3f);
    float r = outSeconds;
    do
    {
        r -= engine::Time::deltaTime;
        // r counts down the time left: with 0.05 of 0.2 seconds left the factor is 0.75. The last
        // step can take r below 0, where Lerp clamps and the coin rests on p1.
        coin->transform->SetPosition(engine::Lerp(p0, p1, 1 - r / outSeconds));
        co_await engine::NextFrame();
        if (!coin) co_return;
    } while (r > 0);

    co_await engine::Wait(engine::Random::Range(0.0f, 0.1f));
    if (!coin) co_return;

    // Then to the money icon, read anew each frame (the counter may move).
    const float flySeconds = engine::Random::Range(1.1f, 1.3f);
    r = flySeconds;
    do
    {
        r -= engine::Time::deltaTime;
        // Without a GameManager or its playUI the coin waits at p1 until its time is up.
        engine::Vector3 target = p1;
        GameManager* gm = GameManager::Instance();
        if (gm && gm->playUI) target = gm->playUI->CollectMoneyPosition();
        coin->transform->SetPosition(engine::Lerp(p1, target, 1 - r / flySeconds));
        co_await engine::NextFrame();
        if (!coin) co_return;
    } while (r > 0);
    engine::GameObject::Destroy(coin.Get());
}

} // namespace salon
