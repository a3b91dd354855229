/*
 * Drives the unlock panel through the end of a level: an item is prepared, its progress fills up,
 * and the player continues, watches an advert or declines. SetUp builds the panel by hand on top
 * of the schedule from ConfigureDefault, and StepSeconds lets game time pass. Results are read
 * back from the panel's widgets, the stored settings and the analytics log. A test that presses a
 * button first needs InitUnlockData, then ShowUnlockPlane, then more than a second of steps,
 * because the buttons come out only when the fill has ended.
 */
#include "game/unlock/UnlockPlane.h"

#include "UnlockFixture.h"
#include "engine/Json.h"
#include "engine/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>

using engine::kits::AdOutcome;
using engine::kits::AnalyticsLog;
using engine::kits::LocalAdvertisingKit;
using salon::UnlockManager;
using salon::UnlockPlane;

namespace
{
// The panel as the play scene lays it out: the component on an active object, its root `plane` and the
// glow and buttons inactive.
class UnlockPlaneTest : public UnlockTest
{
protected:
    UnlockPlane* panel = nullptr;
    LocalAdvertisingKit& kit = LocalAdvertisingKit::Get();

    void SetUp() override
    {
        UnlockTest::SetUp();
        // Installs the schedule behind every figure in these tests: one item is completed by level
        // 3, and item B, a pen, is worked toward over levels 4 and 5. Changing it means
        // recomputing the percentages below.
        ConfigureDefault();
        using engine::GameObject;
        GameObject* root = GameObject::Create("unlockPlane");
        panel = root->AddComponent<UnlockPlane>();
        GameObject* plane = GameObject::Create("plane", root->transform);
        panel->plane = plane;
        auto image = [&](const char* name)
        { return GameObject::Create(name, plane->transform)->AddComponent<engine::Image>(); };
        auto text = [&](const char* name)
        { return GameObject::Create(name, plane->transform)->AddComponent<engine::Text>(); };
        auto button = [&](const char* name)
        {
            GameObject* object = GameObject::Create(name, plane->transform);
            object->AddComponent<engine::Image>();
            // Starts hidden, so a test that later finds the button active knows the panel itself
            // brought it out.
            object->SetActive(false);
            return object->AddComponent<engine::Button>();
        };
        panel->unlockMaskImage = image("unlockMaskImage");
        // The fill test reads this image's fillAmount, which is the share still covered: it falls
        // as progress rises and reaches 0 for a finished item.
        panel->unlockMaskImage->type = engine::Image::Type::Filled;
        panel->unlockBgImage = image("unlockBgImage");
        panel->unlockImage = image("unlockImage");
        panel->liht = image("liht");
        panel->liht->gameObject->SetActive(false);
        panel->nameText = text("nameText");
        panel->progressText = text("progressText");
        panel->continueButton = button("continueButton");
        panel->adButton = button("adButton");
        panel->noThankButton = button("noThankButton");
        plane->SetActive(false);
    }

    void ShowAtLevel(int level)
    {
        // The stored level and the argument are kept equal, so the panel sees one level whichever
        // of the two it reads.
        engine::Settings::SetInt(salon::G::LEVEL, level);
        panel->InitUnlockData(level);
        panel->ShowUnlockPlane();
    }
    // A null component counts as not shown. Only the component's own object is asked, so the root
    // `plane` needs its separate check.
    static bool Shown(engine::Component* c) { return c && c->gameObject->activeSelf(); }
    std::string Text() const { return panel->progressText->text; }
};
} // namespace

TEST_F(UnlockPlaneTest, PreparationNamesTheItemTheLevelWorksToward)
{
    // Preparation alone picks the item and writes its name; the panel has not been shown yet.
    panel->InitUnlockData(4);
    ASSERT_TRUE(panel->unlockData);
    EXPECT_EQ(panel->unlockData->id, B);
    EXPECT_EQ(panel->nameText->text, "liner");

    panel->InitUnlockData(6); // the schedule is exhausted: the panel is left as it was
    EXPECT_EQ(panel->unlockData->id, B);
}

TEST_F(UnlockPlaneTest, FillRunsInOneSecondFromTheShareBeforeToTheShareAfter)
{
    struct Case
    {
        int level;
        std::string first, last;
        float lastMask;
        bool complete; // glow, advert and decline instead of continue
    };
    // Two of three levels done gives 67% and a mask of 1 - 2/3 = 1/3. The same two thirds opens
    // level 3 as 66%, so the opening and closing figures are rounded differently and both must be
    // kept. Level 4 starts the next item at 0%, and one level of two leaves half the mask.
    const Case cases[] = {
        {2, "33%", "67%", 1.0f / 3, false},
        {3, "66%", "100%", 0.0f, true},
        {4, "0%", "50%", 0.5f, false},
    };
    for (const Case& c : cases)
    {
        ShowAtLevel(c.level);
        EXPECT_TRUE(panel->plane->activeSelf());
        EXPECT_EQ(Text(), c.first) << "level " << c.level;
        // Half a second lands inside the one-second fill; the 0.6 that follows brings the total to
        // 1.1, just past its end.
        StepSeconds(0.5f);
        EXPECT_NE(Text(), c.last) << "level " << c.level << ": still filling";
        EXPECT_FALSE(Shown(panel->continueButton) || Shown(panel->adButton)) << "no button before the end";
        StepSeconds(0.6f);
        EXPECT_EQ(Text(), c.last) << "level " << c.level;
        EXPECT_NEAR(panel->unlockMaskImage->fillAmount, c.lastMask, 1e-5f) << "level " << c.level;
        EXPECT_EQ(Shown(panel->liht), c.complete) << "level " << c.level;
        EXPECT_EQ(Shown(panel->adButton), c.complete) << "level " << c.level;
        EXPECT_EQ(Shown(panel->noThankButton), c.complete) << "level " << c.level;
        EXPECT_EQ(Shown(panel->continueButton), !c.complete) << "level " << c.level;
        // Closes the panel before the next round, which expects no button at its own halfway point
        // although this round ended with some showing.
        panel->HideUnlockPlane();
    }
}

TEST_F(UnlockPlaneTest, AdvertRewardUnlocksAndSelectsTheItemAndReportsTheReward)
{
    ShowAtLevel(5);
    // Longer than the fill, so the advert and decline buttons are out before one is pressed.
    StepSeconds(1.2f);
    kit.instant = true;
    kit.ScriptNext(AdOutcome::Reward);
    int shown = 0;
    ads->_ShowRewardedAdRequest->onDisplayed.push_back([&](const std::string&) { shown++; });

    panel->AdButton();
    EXPECT_FALSE(panel->adButton->interactable) << "no second press while the advert runs";
    // Called directly, this bypasses the `interactable` flag, so the handler itself has to ignore
    // a press while an advert is pending.
    panel->AdButton();
    panel->NoThankButton(); // declining meanwhile would lead on twice
    StepSeconds(0.5f);

    EXPECT_EQ(shown, 1) << "one press, one advert";
    EXPECT_TRUE(UnlockManager::IsUnlocked(B));
    EXPECT_EQ(engine::Settings::GetString("unlock_4"), "true");
    // The default of -1 keeps a key that was never written from passing as a chosen pen.
    EXPECT_EQ(engine::Settings::GetInt("unlock_pen", -1), 2) << "the new pen is the chosen one";
    std::vector<engine::Json> reward;
    // The "general" log may hold other events too, so only the "ad" ones are collected; the size
    // is asserted before element 0 is read.
    for (const engine::Json& e : AnalyticsLog::Events("general"))
        if (e["event"] == "ad") reward.push_back(e);
    ASSERT_EQ(reward.size(), 1u);
    EXPECT_EQ(reward[0]["placement"], "UnlockPlane_Rewrad");
    EXPECT_EQ(reward[0]["networkName"], "5");
    EXPECT_EQ(reward[0]["adType"], "rewarded_video");
}

TEST_F(UnlockPlaneTest, AnAdvertWithoutRewardChangesNothingAndFreesTheButtons)
{
    const AdOutcome outcomes[] = {AdOutcome::Close, AdOutcome::Fail};
    // Shown once for both outcomes: the second advert starts from the buttons that the first one
    // freed, which proves the panel can be used again.
    ShowAtLevel(5);
    StepSeconds(1.2f);
    for (AdOutcome outcome : outcomes)
    {
        kit.instant = true;
        kit.ScriptNext(outcome);
        panel->AdButton();
        // Even with `instant` set the result does not arrive inside AdButton; the advert stays
        // pending until frames are stepped.
        EXPECT_TRUE(panel->IsAdPending());
        StepSeconds(0.5f);
        EXPECT_FALSE(panel->IsAdPending()) << static_cast<int>(outcome);
        EXPECT_TRUE(panel->adButton->interactable) << static_cast<int>(outcome);
        EXPECT_TRUE(panel->noThankButton->interactable) << static_cast<int>(outcome);
        EXPECT_FALSE(UnlockManager::IsUnlocked(B));
        EXPECT_FALSE(engine::Settings::HasKey("unlock_4"));
        EXPECT_FALSE(engine::Settings::HasKey("unlock_pen"));
    }
}

TEST_F(UnlockPlaneTest, DecliningLeavesTheItemLockedAndTheChoiceAlone)
{
    // A pen chosen beforehand makes an overwritten choice visible; with no key stored, only a new
    // key could be noticed.
    engine::Settings::SetInt("unlock_pen", 1);
    ShowAtLevel(5);
    StepSeconds(1.2f);
    panel->NoThankButton();
    Step();
    EXPECT_FALSE(engine::Settings::HasKey("unlock_4"));
    EXPECT_EQ(engine::Settings::GetInt("unlock_pen"), 1);
    EXPECT_FALSE(UnlockManager::IsUnlocked(B));
    // Without a level controller the panel says it cannot lead on.
    EXPECT_TRUE(engine::Log::Contains("no level controller to lead on"));
}
