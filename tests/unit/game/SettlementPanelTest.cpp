/*
 * Checks what the settlement panel pays and shows when a level ends. A victory adds the reward to
 * the money at once, offers twice as much again for a button and throws out coins that are only
 * pictures; a failure pays nothing and offers a retry. The reward is drawn from the
 * userControl.money bounds, so tests set those before showing the panel.
 */
#include "game/ui/SettlementPanel.h"

#include "HudFixture.h"
#include "engine/kits/LevelAnalyticsKit.h"

#include <algorithm>
#include <limits>

using namespace salon;
using engine::GameObject;
using engine::Vector3;

namespace
{
using SettlementPanelTest = HudTest;

TEST_F(SettlementPanelTest, VictoryPaysTheBaseAtOnceAndTheTripleButtonTwiceMoreOnce)
{
    // The upper bound is not reached, so {30, 31} can give only 30 and the amounts are fixed: 30
    // at once and 60 more for the button, 90 in all.
    G::dc.gd.userControl.money = {30, 31};
    hud->ShowSettlementPanel(true);
    EXPECT_TRUE(Shown("victoryPanel"));
    EXPECT_FALSE(Shown("failPanel"));
    EXPECT_TRUE(Shown("moneyBox")) << "the coins fly to the money icon: it must be on screen";
    EXPECT_EQ(G::dc.GetMoney(), 30);
    EXPECT_EQ(TextOf("moneyText"), "30");
    EXPECT_EQ(hud->settlementPanel->tripleMoneyText->text, "90");

    Step(); // the panel's start registers the triple button
    EXPECT_TRUE(Press("tripleMoneyButton"));
    EXPECT_FALSE(Press("tripleMoneyButton")) << "a double tap";
    hud->settlementPanel->TripleMoneyButton(); // even called again directly it pays nothing more
    EXPECT_EQ(G::dc.GetMoney(), 90);
    // The victory moves the level from 1 to 2, and the repeated button calls do not move it
    // further.
    EXPECT_EQ(StoredLevel(), 2);
}

TEST_F(SettlementPanelTest, EqualRewardBoundsPayThatValue)
{
    // Equal bounds leave no room below the upper one, so the shared value itself has to be paid.
    G::dc.gd.userControl.money = {45, 45};
    hud->ShowSettlementPanel(true);
    EXPECT_EQ(G::dc.GetMoney(), 45);
}

TEST_F(SettlementPanelTest, BadRewardTableIsLoggedAndPaysWhatItCan)
{
    G::dc.gd.userControl.money = {};
    hud->ShowSettlementPanel(true);
    EXPECT_EQ(G::dc.GetMoney(), 0);
    EXPECT_TRUE(engine::Log::Contains("userControl.money needs two entries"));
}

TEST_F(SettlementPanelTest, HugeRewardSaturatesInsteadOfOverflowing)
{
    // One below the largest int, so tripling leaves the range; the label must stop at the largest
    // int and not wrap round.
    const int big = std::numeric_limits<int>::max() - 1;
    G::dc.gd.userControl.money = {big, big};
    hud->ShowSettlementPanel(true);
    EXPECT_EQ(hud->settlementPanel->tripleMoneyText->text, std::to_string(std::numeric_limits<int>::max()));
}

TEST_F(SettlementPanelTest, VictoryBurstsTenCoinsAroundTheAmount)
{
    G::dc.gd.userControl.money = {30, 31};
    hud->ShowSettlementPanel(true);
    const Vector3 centre = hud->settlementPanel->moneyText->transform->position();
    int coins = 0;
    for (engine::Transform* child : Named("victoryPanel")->transform->Children())
        if (child->gameObject->name != "moneyImage" && child->gameObject->name.find("moneyImage") == 0)
        {
            coins++;
            const Vector3 offset = child->position() - centre;
            EXPECT_GE(offset.x, -80.0f);
            EXPECT_LT(offset.x, 100.0f);
            EXPECT_GE(offset.y, -60.0f);
            EXPECT_LT(offset.y, 60.0f);
        }
    EXPECT_EQ(coins, 10);
}

TEST_F(SettlementPanelTest, CoinBurstsToTwiceItsOffsetThenFliesToTheMovingMoneyIcon)
{
    SettlementPanel* panel = hud->settlementPanel;
    // Switched on directly and not through ShowSettlementPanel(), so no reward is paid and the
    // test's own coin can be followed.
    Named("settlementPanel")->SetActive(true);
    Named("victoryPanel")->SetActive(true);
    StepSeconds(0.5f); // the card has popped in: the label stands still
    const Vector3 centre = panel->moneyText->transform->position();
    GameObject* coin = GameObject::Instantiate(panel->moneyImage->gameObject, panel->moneyImage->transform->parent());
    coin->SetActive(true);
    coin->transform->SetPosition(centre + Vector3(-80, 59, 0));
    engine::Ref<GameObject> ref(coin);
    panel->StartCoroutine(panel->MoneyFly(ref));

    // Outward: at most 0.1 s of wait and 0.3 s of motion, resting at the burst point for up to 0.1 s.
    const Vector3 burst = centre + Vector3(-160, 118, 0);
    float closest = 1e9f;
    int frame = 0;
    // Thirty frames are 0.5 s, enough for the longest wait and motion, 0.4 s. The nearest approach
    // is kept because the frame of rest varies.
    for (; frame < 30 && ref; frame++)
    {
        Step();
        closest = std::min(closest, engine::Distance(ref->transform->position(), burst));
    }
    EXPECT_LT(closest, 1e-3f);

    // The icon moves: the coin follows it and goes when it arrives, 1.1 to 1.3 s of flight later.
    hud->moneyIcon->transform->SetPosition(Vector3(500, 900, 0));
    Vector3 last{0, 0, 0};
    for (; frame < 140 && ref; frame++)
    {
        // Read before Step(), since the coin may be destroyed during it.
        last = ref->transform->position();
        Step();
    }
    EXPECT_FALSE(ref) << "the coin is destroyed on arrival";
    // The flight must end between frame 70, (0.1 + 1.1) * 60 - 2, and frame 111. The loop's limit
    // of 140 lies beyond both, so a late coin fails here.
    EXPECT_GE(frame, (0.1 + 1.1) * 60 - 2);
    EXPECT_LE(frame, (0.1 + 0.3 + 0.1 + 1.3) * 60 + 3);
    EXPECT_LT(engine::Distance(last, Vector3(500, 900, 0)), 1e-3f);
    EXPECT_EQ(G::dc.GetMoney(), 0) << "the coin pictures pay nothing themselves";
}

TEST_F(SettlementPanelTest, FailurePaysNothingAndItsButtonRetriesTheLevel)
{
    hud->ShowSettlementPanel(false);
    EXPECT_TRUE(Shown("failPanel"));
    EXPECT_FALSE(Shown("victoryPanel"));
    EXPECT_EQ(G::dc.GetMoney(), 0);

    engine::Ref<PlayUI> before(hud);
    EXPECT_TRUE(Press(hud->settlementPanel->retryButton.Get()));
    Step();
    EXPECT_FALSE(before) << "the scene was reloaded";
    EXPECT_EQ(StoredLevel(), 1) << "at the same level";
    // The reload has to build a new HUD, not just drop the old one.
    EXPECT_NE(salon::GameManager::Instance()->playUI.Get(), nullptr);
}

} // namespace
