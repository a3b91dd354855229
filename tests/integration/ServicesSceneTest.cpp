/*
 * Plays two reward paths through the loaded play scene: the unlock panel after a finished level,
 * and the shop opened over the HUD. Each test stores a level before LoadPlay, scripts the local
 * advertising kit to pay out, presses the control and steps game time. The results are then read
 * back from the stored settings, the analytics log, the money count or the HUD text.
 */
#include "FlowSceneFixture.h"
#include "engine/Json.h"
#include "engine/kits/AnalyticsLog.h"
#include "engine/kits/LocalAdvertisingKit.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/shop/ShopPanel.h"
#include "game/ui/PlayUI.h"
#include "game/unlock/UnlockManager.h"
#include "game/unlock/UnlockPlane.h"

using namespace salon;
using engine::kits::AnalyticsLog;
using engine::kits::LocalAdvertisingKit;

namespace
{
using ServicesSceneTest = ServicesFlowTest;
} // namespace

// Level 3 completes the way to the fine liner (record 3, level 4): the panel offers it, the advert's reward
// unlocks and chooses it, and the next level starts with it.
TEST_F(ServicesSceneTest, UnlockPanelAfterALevelUnlocksTheItemForAnAdvertAndGoesOn)
{
    engine::Settings::SetInt(G::LEVEL, 3);
    GameManager* gm = LoadPlay();
    ASSERT_TRUE(gm && gm->playUI);
    UnlockPlane* plane = gm->playUI->unlockPlane.Get();
    ASSERT_TRUE(plane) << "the HUD holds the unlock panel";
    ASSERT_TRUE(gm->playUI->shopPanel) << "the HUD holds the shop panel";
    ASSERT_TRUE(plane->unlockData);
    EXPECT_EQ(plane->unlockData->id, 3);
    EXPECT_TRUE(UnlockManager::isInit) << "the configuration's load built the unlock table";

    gm->ShareNoThankNextProcess();
    EXPECT_TRUE(plane->plane->activeInHierarchy());
    // After 1.2 seconds the advert button must be up while the continue button is still hidden.
    StepSeconds(1.2f);
    ASSERT_TRUE(plane->adButton->gameObject->activeInHierarchy());
    EXPECT_FALSE(plane->continueButton->gameObject->activeInHierarchy());

    LocalAdvertisingKit::Get().instant = true;
    // The outcome has to be scripted before the click, since the click is what asks for the
    // advert.
    LocalAdvertisingKit::Get().ScriptNext(engine::kits::AdOutcome::Reward);
    plane->adButton->onClick.Invoke();
    StepSeconds(0.5f); // the reward, then the next level's load

    EXPECT_EQ(engine::Settings::GetInt(G::LEVEL), 4);
    EXPECT_EQ(engine::Settings::GetString("unlock_3"), "true");
    // The stored choice is 2 although the unlocked record is 3: the two numbers are not
    // interchangeable.
    EXPECT_EQ(engine::Settings::GetInt("unlock_pen"), 2);
    bool rewardEvent = false;
    bool levelComplete = false;
    // The events may come in any order among others, so each flag gathers over the whole log. The
    // network name is compared as text, the level as a number.
    for (const engine::Json& e : AnalyticsLog::Events())
    {
        rewardEvent |= e["event"] == "ad" && e["placement"] == "UnlockPlane_Rewrad" && e["networkName"] == "3";
        levelComplete |= e["event"] == "level_complete" && e["level"] == 3;
    }
    EXPECT_TRUE(rewardEvent);
    EXPECT_TRUE(levelComplete);
    // The next level's load replaces the scene, so the manager is fetched again instead of being
    // read through gm.
    GameManager* next = GameManager::Instance();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->curLevel, 4);
    EXPECT_TRUE(UnlockManager::IsUnlocked(3)) << "the table outlives the reload";
}

// The shop over the play screen: an advert grant pays, and going back shows the new money on the HUD.
TEST_F(ServicesSceneTest, ShopGrantReachesThePlayScreenOnTheWayBack)
{
    engine::Settings::SetInt(G::LEVEL, 5);
    GameManager* gm = LoadPlay();
    ASSERT_TRUE(gm && gm->playUI && gm->playUI->shopPanel);
    ShopPanel* shop = gm->playUI->shopPanel.Get();
    // Taken before the grant, so the check holds for any starting balance.
    const int before = G::dc.GetMoney();

    shop->ShowPanel();
    Step(2);
    EXPECT_TRUE(shop->panel->activeInHierarchy());
    LocalAdvertisingKit::Get().instant = true;
    LocalAdvertisingKit::Get().ScriptNext(engine::kits::AdOutcome::Reward);
    shop->GetMoneyButton();
    StepSeconds(0.3f);
    const int grant = G::dc.gd.userControl.shopReward.front();
    EXPECT_EQ(G::dc.GetMoney(), before + grant);

    shop->RetruenButtonClick();
    Step();
    EXPECT_FALSE(shop->panel->activeInHierarchy());
    EXPECT_EQ(gm->playUI->coinText->text, G::FormatNum(before + grant));
}
