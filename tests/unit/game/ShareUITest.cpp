/*
 * Checks the share panel's choice between the base reward and five times as much for an advert.
 * Either paid choice hides the buttons and sends coins flying, the money is there a second later,
 * and the level then goes up. An advert's outcome is scripted before the press and takes effect
 * some frames after it.
 */
#include "game/ui/ShareUI.h"

#include "HudFixture.h"

using namespace salon;
using engine::kits::AdOutcome;

namespace
{
using ShareUITest = HudTest;

TEST_F(ShareUITest, CoinCountIsATenthOfTheAmountPlusTenTruncated)
{
    struct Case
    {
        int amount, coins;
    };
    // 57 gives 5.7 + 10 = 15.7, so 15 coins, and 285 gives 38.5, so 38.
    const Case cases[] = {{0, 10}, {57, 15}, {285, 38}, {9, 10}, {100, 20}, {-50, 5}};
    for (const Case& c : cases)
        EXPECT_EQ(ShareUI::CoinCount(c.amount), c.coins) << c.amount;
}

TEST_F(ShareUITest, PanelOffersTheRewardAndFiveTimesIt)
{
    hud->share->ShowShareUI();
    // Called without an amount, the panel offers a reward of 1.
    EXPECT_EQ(TextOf("RewardMoney"), "1");
    EXPECT_EQ(hud->share->RewardMoneyX3->text, "+5");
    hud->share->ShowShareUI(57);
    EXPECT_EQ(TextOf("RewardMoney"), "57");
    EXPECT_EQ(hud->share->RewardMoneyX3->text, "+285");
}

TEST_F(ShareUITest, NoThanksFliesTheBaseRewardThenGoesOn)
{
    hud->share->ShowShareUI(57);
    EXPECT_TRUE(Press("noThank"));
    EXPECT_FALSE(Shown("noThank"));
    EXPECT_FALSE(Shown("RewardX3Button"));
    EXPECT_EQ(FlyingCoins(), 15);
    StepSeconds(1.0f);
    EXPECT_EQ(G::dc.GetMoney(), 57);
    StepSeconds(1.2f);
    EXPECT_EQ(StoredLevel(), 2);
}

TEST_F(ShareUITest, AdvertPaysFiveTimesOnceEvenForADoubleTap)
{
    hud->share->ShowShareUI(57);
    ScriptAdvert(AdOutcome::Reward);
    ScriptAdvert(AdOutcome::Reward); // would pay a second time if a second advert were asked for
    EXPECT_TRUE(Press("RewardX3Button"));
    EXPECT_FALSE(Press("RewardX3Button"));
    EXPECT_FALSE(Press("noThank")) << "the other choice waits for the advert";
    Step(3);
    EXPECT_FALSE(Shown("RewardX3Button"));
    EXPECT_FALSE(Shown("noThank"));
    // The coins are counted from the fivefold amount, 57 * 5 = 285, and not from the base.
    EXPECT_EQ(FlyingCoins(), 38);
    StepSeconds(1.0f);
    EXPECT_EQ(G::dc.GetMoney(), 285);
    StepSeconds(1.2f);
    EXPECT_EQ(StoredLevel(), 2);
    EXPECT_EQ(G::dc.GetMoney(), 285);
}

TEST_F(ShareUITest, AdvertThatDoesNotPayGivesBothChoicesBack)
{
    for (AdOutcome outcome : {AdOutcome::Fail, AdOutcome::Close})
    {
        LoadHud();
        hud->share->ShowShareUI(40);
        ScriptAdvert(outcome);
        EXPECT_TRUE(Press("RewardX3Button"));
        Step(3);
        EXPECT_EQ(FlyingCoins(), 0);
        EXPECT_EQ(G::dc.GetMoney(), 0);
        EXPECT_TRUE(Shown("RewardX3Button"));
        // A button can be on screen and still refuse presses, so this is checked apart from
        // Shown().
        EXPECT_TRUE(hud->share->RewardX3Button->interactable);
        EXPECT_TRUE(hud->share->noThank->interactable);
    }
    // And the player may then take the base reward.
    EXPECT_TRUE(Press("noThank"));
    StepSeconds(1.0f);
    // The base amount of 40, not the 200 that the advert would have paid.
    EXPECT_EQ(G::dc.GetMoney(), 40);
}

TEST_F(ShareUITest, RewardOfZeroStillFliesTenCoins)
{
    hud->share->ShowShareUI(0);
    EXPECT_EQ(TextOf("RewardMoney"), "0");
    EXPECT_EQ(hud->share->RewardMoneyX3->text, "+0");
    Press("noThank");
    // The fixed ten in the coin count remain, though the amount is 0.
    EXPECT_EQ(FlyingCoins(), 10);
    StepSeconds(1.0f);
    EXPECT_EQ(G::dc.GetMoney(), 0);
}

} // namespace
