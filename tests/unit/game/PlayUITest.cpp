/*
 * Drives the HUD through its own calls and through button presses, then reads the widgets back by
 * name: text, visibility, fill, colour and sprite. The tests go from the match read-out through
 * the day bar and the widgets before play to the tips, the day reward and the share reward. Inputs
 * such as level, money and day table sit in gm, G::dc and Settings, and have to be in place before
 * the HUD call that reads them. Where an advert matters its outcome is scripted before the press,
 * and stepping then lets the flow finish.
 */
#include "game/ui/PlayUI.h"

#include "HudFixture.h"
#include "engine/Settings.h"
#include "engine/ui/RectTransform.h"
#include "game/core/G.h"
#include "game/flow/GM.h"

#include <cmath>
#include <limits>
#include <vector>

using namespace salon;
using engine::kits::AdOutcome;

namespace
{
using PlayUITest = HudTest;

TEST_F(PlayUITest, ProgressTextRoundsUpAndNeverPassesAHundred)
{
    struct Case
    {
        float value;
        const char* shown;
    };
    // 57.2 goes up to 58, and 100.4 would go up to 101 but is held at 100. Negative values and NaN
    // show as 0, the latter needing its own care because converting NaN to an integer is
    // undefined.
    const Case cases[] = {{0, "0%"},        {57.2f, "58%"},  {99.01f, "100%"}, {100, "100%"},
                          {100.4f, "100%"}, {250, "100%"},   {-3, "0%"},       {std::nanf(""), "0%"}};
    for (const Case& c : cases)
    {
        hud->SetProgressText(c.value);
        EXPECT_EQ(TextOf("progressText"), c.shown) << "value " << c.value;
    }
}

TEST_F(PlayUITest, ReadOutCountsUpInHalfASecondForAFullMatch)
{
    // The three widgets are checked without a step in between, so the coroutine has to show them
    // before its first wait.
    hud->StartCoroutine(hud->ProgressTextValueAnimation(100));
    EXPECT_TRUE(Shown("scale"));
    EXPECT_TRUE(Shown("returnButton"));
    EXPECT_TRUE(Shown("nextButton"));
    StepSeconds(0.25f);
    const std::string halfway = TextOf("progressText");
    EXPECT_NE(halfway, "100%");
    // A quarter of a second is half the run, so the ring is near 0.5; the tolerance leaves room
    // for the frame steps.
    EXPECT_NEAR(hud->progressUI->fillAmount, 0.5f, 0.05f);
    StepSeconds(0.25f);
    EXPECT_EQ(TextOf("progressText"), "100%");
    EXPECT_FLOAT_EQ(hud->progressUI->fillAmount, 1.0f);
}

TEST_F(PlayUITest, SkipIsOfferedBelowSixtyExceptInPouringLevels)
{
    struct Case
    {
        float value;
        GameType type;
        bool skip;
    };
    // The limit is strict: 60 gives no skip button and 59.9 does. Game1 stays without one at the
    // same 59.9 that offers it in Normal and Game3.
    const Case cases[] = {{60, GameType::Normal, false},
                          {59.9f, GameType::Normal, true},
                          {59.9f, GameType::Game3, true},
                          {59.9f, GameType::Game1, false},
                          {10, GameType::Game4, true}};
    for (const Case& c : cases)
    {
        // The button may still be showing from the case before, which would hide a missing call in
        // this one.
        hud->SetSkipButton(false);
        gm->gameType = c.type;
        hud->StartCoroutine(hud->ProgressTextValueAnimation(c.value));
        EXPECT_EQ(Shown("skipButton"), c.skip) << c.value << " in type " << int(c.type);
    }
}

TEST_F(PlayUITest, AZeroMatchShowsZeroAndEndsAtOnce)
{
    // No step follows, so text, fill and skip button must be settled within this call.
    hud->StartCoroutine(hud->ProgressTextValueAnimation(0));
    EXPECT_EQ(TextOf("progressText"), "0%");
    EXPECT_FLOAT_EQ(hud->progressUI->fillAmount, 0.0f);
    EXPECT_TRUE(Shown("skipButton"));
}

// --- Day bar ------------------------------------------------------------------------------------------

struct DayBar
{
    int segments = 0;
    int passed = 0;
    float width = 0;
};

// Reads the bar back from the widget tree: active children named as segments are counted, and
// those wearing the completed sprite count as passed.
DayBar ReadDayBar(PlayUI& hud)
{
    DayBar bar;
    engine::Transform* t = hud.dayProgressImage->transform;
    for (int i = 0; i < t->childCount(); i++)
    {
        engine::GameObject* child = t->GetChild(i)->gameObject;
        // The template carries a segment name too but is inactive, so without the activity check
        // it would add one to the count.
        if (child->name.find("daySegment") == std::string::npos || !child->activeSelf()) continue;
        bar.segments++;
        if (child->GetComponent<engine::Image>()->sprite == hud.dayProgressComplete) bar.passed++;
    }
    bar.width = engine::ui::GetRectTransform(hud.dayProgressImage->gameObject)->sizeDelta().x;
    return bar;
}

TEST_F(PlayUITest, DayBarHasOneSegmentPerLevelOfTheDayWithPassedOnesMarked)
{
    struct Case
    {
        std::vector<int> day;
        int curDay, curLevel;
        DayBar expected;
    };
    // Each entry of the table is the last level of a day, after a leading 0. For day 2 of {0, 3,
    // 7} the levels run from 3 + 1 to 7, which makes four segments, and level 5 leaves one passed.
    // The width is 182 plus 52 for a segment, here 390.
    const std::vector<Case> cases = {
        {{0, 3, 7}, 2, 5, {4, 1, 182 + 52 * 4}}, // levels 4..7 today, level 4 passed
        {{0, 3, 7}, 1, 1, {3, 0, 182 + 52 * 3}}, // the first day, nothing passed yet
        {{0, 3, 3, 8}, 2, 3, {0, 0, 182}},       // a day whose first and last levels coincide
    };
    for (const Case& c : cases)
    {
        // A new HUD for each case keeps the segments built by one from being counted in the next.
        LoadHud();
        G::dc.gd.userControl.day = c.day;
        gm->curDay = c.curDay;
        gm->curLevel = c.curLevel;
        hud->InitDayProgreeUI();
        const DayBar bar = ReadDayBar(*hud);
        EXPECT_EQ(bar.segments, c.expected.segments) << "day " << c.curDay;
        EXPECT_EQ(bar.passed, c.expected.passed) << "day " << c.curDay;
        EXPECT_FLOAT_EQ(bar.width, c.expected.width) << "day " << c.curDay;
        EXPECT_EQ(TextOf("startDayText"), std::to_string(c.curDay) + "\nDay");
    }
}

TEST_F(PlayUITest, DaySegmentsStandBetweenTodayAndTomorrow)
{
    G::dc.gd.userControl.day = {0, 2, 5};
    gm->curDay = 2;
    gm->curLevel = 4;
    hud->InitDayProgreeUI();
    engine::Transform* bar = hud->dayProgressImage->transform;
    // Day 2 of {0, 2, 5} covers levels 3 to 5, hence three segments. The order of the children
    // matters because it is their order along the bar.
    ASSERT_EQ(bar->childCount(), 6); // today, template, three segments, tomorrow
    EXPECT_EQ(bar->GetChild(0)->gameObject->name, "today");
    EXPECT_FALSE(bar->GetChild(1)->gameObject->activeSelf()); // the template stays hidden
    EXPECT_EQ(bar->GetChild(5)->gameObject->name, "tomorrow");
    EXPECT_EQ(bar->GetChild(0)->GetComponentInChildren<engine::Text>(true)->text, "2");
    EXPECT_EQ(bar->GetChild(5)->GetComponentInChildren<engine::Text>(true)->text, "3");
}

TEST_F(PlayUITest, DayBarIsHiddenPastTheLastConfiguredDay)
{
    G::dc.gd.userControl.day = {0, 3, 7};
    Named("startAimImage")->SetActive(true);
    // The table ends with day 2, so there is no last level to read for day 3 and the bar must hide
    // instead of indexing past the end.
    gm->curDay = 3;
    hud->InitDayProgreeUI();
    EXPECT_FALSE(Shown("dayBox"));
    EXPECT_FALSE(Shown("dayProgressImage"));
}

// --- Pre-play widgets --------------------------------------------------------------------------------

TEST_F(PlayUITest, ShopButtonShowsFromLevelTwoWithItsBadgeWhenTheNextShapeIsAffordable)
{
    G::dc.gd.userControl.shopCost = {100, 300};
    struct Case
    {
        int level, money, costIndex;
        bool shop, badge;
    };
    // The badge needs at least the price at the given index: 100 is enough for the first entry and
    // 99 is not. Index 5 falls back to 300, so 299 fails and 300 passes.
    const Case cases[] = {
        {1, 1000, 0, false, false}, // level 1: no shop at all
        {2, 100, 0, true, true},
        {2, 99, 0, true, false},
        {2, 299, 5, true, false}, // an index past the table uses the last price
        {2, 300, 5, true, true},
        {100000, 1000, 0, true, false}, // every unlock reached: nothing left to buy toward
    };
    for (const Case& c : cases)
    {
        LoadHud();
        G::dc.gd.userControl.shopCost = {100, 300};
        G::dc.items[G::MONEY] = c.money;
        engine::Settings::SetInt(G::SHOP_COST_MONEY_NAIL, c.costIndex);
        gm->curLevel = c.level;
        hud->GameStartUI();
        ASSERT_EQ(Named("shopButton")->transform->childCount(), 2); // the bag, the badge
        EXPECT_TRUE(Shown("startButton"));
        EXPECT_EQ(Shown("shopButton"), c.shop) << "level " << c.level;
        engine::Transform* badge = Named("shopButton")->transform->GetChild(1);
        // The check goes by the whole parent chain, so at level 1 a badge under the hidden shop
        // button counts as hidden.
        EXPECT_EQ(badge->gameObject->activeInHierarchy(), c.badge)
            << "money " << c.money << " index " << c.costIndex;
    }
}

TEST_F(PlayUITest, StartClickHidesThePrePlayWidgets)
{
    // Level 2 is the first that shows the shop button, so its hiding below is a real change.
    gm->curLevel = 2;
    hud->GameStartUI();
    hud->GameStartClick();
    for (const char* name : {"startButton", "levelBox", "settingButton", "shopButton", "moneyBox"})
        EXPECT_FALSE(Shown(name)) << name;
}

TEST_F(PlayUITest, TextsShowMoneyAndLevel)
{
    G::dc.items[G::MONEY] = 1500;
    hud->UpdateUI(12);
    EXPECT_EQ(TextOf("coinText"), "1.5K");
    EXPECT_EQ(TextOf("levelText"), "level 12");
}

TEST_F(PlayUITest, TipsAndRedrawButtonsShowOnlyWhileTheDebugSwitchAllows)
{
    // The switch is static and outlives the test, so its value is put back at the end. The checks
    // are EXPECTs, which do not return early and skip that.
    const bool saved = GM::showTip;
    for (bool allowed : {false, true})
    {
        GM::showTip = allowed;
        hud->SetTipsButton(true);
        hud->SetResultDrawButton(true);
        EXPECT_EQ(Shown("TipsButton"), allowed);
        EXPECT_EQ(Shown("resultDrawButton"), allowed);
        hud->SetTipsButton(false);
        hud->SetResultDrawButton(false);
        EXPECT_FALSE(Shown("TipsButton"));
        EXPECT_FALSE(Shown("resultDrawButton"));
    }
    GM::showTip = saved;
}

TEST_F(PlayUITest, PouringBarTurnsGreenWhenTheShareIsIn)
{
    const engine::Color cup(0.2f, 0.4f, 0.9f, 1);
    hud->SetDyeProgress(0.5f, cup);
    EXPECT_FLOAT_EQ(hud->dyeProgressUI->fillAmount, 0.5f);
    EXPECT_EQ(hud->dyeProgressUI->color, engine::Color::white());
    EXPECT_EQ(Named<engine::Image>("swatch")->color, cup);
    // Exactly 1 already counts as full; the bar takes the full colour there and not only beyond
    // it.
    hud->SetDyeProgress(1.0f, cup);
    EXPECT_EQ(hud->dyeProgressUI->color, hud->dyeProgressFullColor);
    // Poured past its share the bar stays full and green.
    hud->SetDyeProgress(1.7f, cup);
    EXPECT_FLOAT_EQ(hud->dyeProgressUI->fillAmount, 1.0f);
    EXPECT_EQ(hud->dyeProgressUI->color, hud->dyeProgressFullColor);
}

// --- Dye tips ----------------------------------------------------------------------------------------

TEST_F(PlayUITest, DyeTipsArePaidForOncePerLevel)
{
    const bool savedShowTip = GM::showTip;
    gm->curLevel = 4;
    GM::showTip = true;
    hud->SetTipsButton(true);

    // Not yet paid for: an advert, and until it pays nothing changes.
    ScriptAdvert(AdOutcome::Reward);
    EXPECT_TRUE(Press("TipsButton"));
    EXPECT_FALSE(Press("TipsButton")) << "a second press while the advert runs";
    Step(3);
    // The setting stores the level that was paid for, not a yes or no, so it covers retries of
    // level 4 and lapses by itself at level 5.
    EXPECT_EQ(engine::Settings::GetInt(G::DYE_TIP, 0), 4);
    EXPECT_FALSE(hud->TipsButton->interactable);
    EXPECT_EQ(hud->TipsButton->GetComponent<engine::Image>()->sprite, hud->TipsNoTouchSprite);
    EXPECT_EQ(hud->TipsButton->transform->GetChild(0)->GetComponent<engine::Text>()->color, PlayUI::TIPS_DONE_COLOR);

    // A retry of the same level builds them without an advert.
    LoadHud();
    gm->curLevel = 4;
    ScriptAdvert(AdOutcome::Fail); // would leave the tips unpaid if one were asked for
    hud->ShowAndCreateTips();
    EXPECT_FALSE(hud->TipsButton->interactable);
    EXPECT_EQ(engine::Settings::GetInt(G::DYE_TIP, 0), 4);

    // The next level asks again.
    LoadHud();
    // The stored 4 no longer matches the current level, so the tips count as unpaid and the button
    // must stay usable.
    gm->curLevel = 5;
    hud->ShowAndCreateTips();
    Step(3);
    EXPECT_EQ(engine::Settings::GetInt(G::DYE_TIP, 0), 4);
    EXPECT_TRUE(hud->TipsButton->interactable) << "a failed advert leaves the button usable";
    GM::showTip = savedShowTip;
}

// --- Day reward ---------------------------------------------------------------------------------------

TEST_F(PlayUITest, DayRewardPaysOnceForACompletedAdvert)
{
    gm->dayReward = 120;
    Named("profitUI")->SetActive(true);
    ScriptAdvert(AdOutcome::Reward);
    ScriptAdvert(AdOutcome::Reward); // a second advert would pay again if it were asked for
    EXPECT_TRUE(Press("profitButton"));
    // The first press must shut both buttons at once, or a second press could claim the reward
    // twice or decline it while the advert runs.
    EXPECT_FALSE(Press("profitButton"));
    EXPECT_FALSE(Press("profitNoThankButton"));
    Step(3);
    // One coin for each 10 of reward plus ten more: 120 gives 22.
    EXPECT_EQ(FlyingCoins(), 120 / 10 + 10);
    EXPECT_FALSE(Press("profitButton")) << "pressable during the coin flight";
    StepSeconds(1.0f);
    EXPECT_EQ(G::dc.GetMoney(), 120);
    StepSeconds(1.2f); // the flow's next step: the next level
    EXPECT_EQ(StoredLevel(), 2);
    // The sum is read again after the level has moved on, to catch a second payment made late in
    // the flow.
    EXPECT_EQ(G::dc.GetMoney(), 120);
}

TEST_F(PlayUITest, DayRewardAdvertThatFailsLeavesThePanelUsable)
{
    gm->dayReward = 50;
    Named("profitUI")->SetActive(true);
    ScriptAdvert(AdOutcome::Fail);
    EXPECT_TRUE(Press("profitButton"));
    Step(3);
    EXPECT_EQ(FlyingCoins(), 0);
    EXPECT_EQ(G::dc.GetMoney(), 0);
    EXPECT_TRUE(Shown("profitUI"));
    // Both buttons were shut by the press, so the failure has to open them again or the player
    // would be stuck on the panel.
    EXPECT_TRUE(hud->profitButton->interactable);
    EXPECT_TRUE(hud->profitNoThankButton->interactable);
}

TEST_F(PlayUITest, DeclinedDayRewardGoesOnWithoutPaying)
{
    gm->dayReward = 50;
    Named("profitUI")->SetActive(true);
    EXPECT_TRUE(Press("profitNoThankButton"));
    // Declining also shuts the advert button, so the reward cannot be claimed once the flow has
    // moved on.
    EXPECT_FALSE(Press("profitButton"));
    Step();
    EXPECT_EQ(StoredLevel(), 2);
    EXPECT_EQ(G::dc.GetMoney(), 0);
}

TEST_F(PlayUITest, DayRewardOfZeroStillFliesTenCoins)
{
    gm->dayReward = 0;
    Named("profitUI")->SetActive(true);
    ScriptAdvert(AdOutcome::Reward);
    Press("profitButton");
    Step(3);
    // 0 / 10 + 10 leaves the fixed ten.
    EXPECT_EQ(FlyingCoins(), 10);
}

// --- Share reward ------------------------------------------------------------------------------------

TEST_F(PlayUITest, ShareRewardIsTheScoresShareOfTheLevelReward)
{
    // This hides the money box, so its showing below must come from SetShareUI.
    hud->GameStartClick();
    gm->colorRatio = 57.5f;
    gm->rewardMoney = 100;
    hud->SetShareUI(true);
    EXPECT_TRUE(Shown("moneyBox"));
    EXPECT_TRUE(Shown("share"));
    // 57.5 percent of 100 is 57.5, and the fraction is dropped, unlike the progress text, which
    // rounds up.
    EXPECT_EQ(TextOf("RewardMoney"), "57");
}

} // namespace
