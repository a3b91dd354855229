// The panels after a level's reward, pressed as a player presses them: each one is on top when it shows, and
// every way through them reaches the next level with the day's reward paid at most once.
#include "FlowSceneFixture.h"
#include "engine/kits/LocalAdvertisingKit.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "game/ads/AdsManager.h"
#include "game/ui/PlayUI.h"
#include "game/unlock/UnlockManager.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace salon;
using engine::kits::LocalAdvertisingKit;

namespace
{
class LevelEndSceneTest : public ServicesFlowTest
{
protected:
    void SetUp() override
    {
        ServicesFlowTest::SetUp();
        LocalAdvertisingKit::Get().instant = true;
    }

    // A thumb on the element's centre, after checking that the press would reach it: active, and the
    // topmost graphic there is the element or one of its children.
    static ::testing::AssertionResult Press(const std::string& name)
    {
        engine::RectTransform* rect = engine::ui::FindActiveElement(name);
        if (!rect) return ::testing::AssertionFailure() << name << " is not shown";
        // A player presses once the panel has popped in and the button stands still.
        engine::Vector2 c = engine::ui::ScreenCenter(*rect);
        for (int i = 0; i < 60; i++)
        {
            Step();
            const engine::Vector2 now = engine::ui::ScreenCenter(*rect);
            if (engine::Distance(now, c) < 0.01f) break;
            c = now;
        }
        engine::Graphic* hit = engine::ui::Raycast(c);
        bool reaches = false;
        for (engine::Transform* t = hit ? hit->transform : nullptr; t && !reaches; t = t->parent())
            reaches = t == rect->transform;
        if (!reaches)
            return ::testing::AssertionFailure()
                   << name << " is covered by " << (hit ? hit->gameObject->name : std::string("nothing"));
        engine::Input::QueueTouch(1, engine::TouchEvent::Down, c.x, c.y);
        Step();
        engine::Input::QueueTouch(1, engine::TouchEvent::Up, c.x, c.y);
        Step();
        return ::testing::AssertionSuccess();
    }

    static bool Active(const char* name)
    {
        engine::GameObject* object = engine::GameObject::FindIncludingInactive(name);
        return object && object->activeInHierarchy();
    }

    static ::testing::AssertionResult PressAdvertised(const std::string& name)
    {
        LocalAdvertisingKit::Get().ScriptNext(engine::kits::AdOutcome::Reward);
        return Press(name);
    }
};

enum class Share
{
    NoThanks,
    FiveFold,
    Skipped // a poor score's skip advert, then no-thanks
};
enum class Unlock
{
    Continue, // the way is not complete yet
    Decline,  // complete, declined
    Advert,   // complete, taken for an advert
    None      // nothing is left to unlock: the panel never shows
};

struct Case
{
    const char* what;
    int level;
    Share share;
    Unlock unlock;
    bool dayAdvert;
    int dayEndAt = 0; // > 0: this level closes its day (the shipped days end on no level with a full panel)
};
} // namespace

TEST_F(LevelEndSceneTest, EveryWayThroughADayEndReachesTheNextLevelAndPaysTheDayOnce)
{
    const Case cases[] = {
        {"level 18, filling, declined day", 18, Share::NoThanks, Unlock::Continue, false},
        {"level 18, five-fold, filling, day advert", 18, Share::FiveFold, Unlock::Continue, true},
        {"level 48, filling, day advert", 48, Share::NoThanks, Unlock::Continue, true},
        {"level 64, nothing to unlock, day advert", 64, Share::NoThanks, Unlock::None, true},
        {"level 64, five-fold, nothing to unlock, declined day", 64, Share::FiveFold, Unlock::None, false},
        {"skipped level 25, filling, day advert", 25, Share::Skipped, Unlock::Continue, true},
        {"skipped level 17 as a day end, full, declined", 17, Share::Skipped, Unlock::Decline, true, 17},
        {"level 36 as a day end, five-fold, full, taken", 36, Share::FiveFold, Unlock::Advert, false, 36},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        LocalAdvertisingKit::Get().Reset();
        LocalAdvertisingKit::Get().instant = true;
        engine::Settings::SetInt(G::LEVEL, c.level);
        GameManager* gm = LoadPlay();
        ASSERT_TRUE(gm && gm->playUI);
        const int money = G::dc.GetMoney();
        std::vector<int>& day = G::dc.gd.userControl.day;
        if (c.dayEndAt > 0)
            *std::find_if(day.begin(), day.end(), [&c](int end) { return end >= c.dayEndAt; }) = c.dayEndAt;
        int dayIndex = -1;
        for (size_t i = 0; i < day.size(); i++)
            if (day[i] == c.level) dayIndex = static_cast<int>(i);
        ASSERT_GT(dayIndex, 0) << "the case must close a day";
        const int dayReward = G::dc.gd.userControl.dayReward[static_cast<size_t>(dayIndex)];
        ASSERT_EQ(UnlockManager::IsAllUnlock(c.level), c.unlock == Unlock::None);
        const UnlockData* aim = UnlockManager::GetUnlockDataFromLevel(c.level);
        const int aimId = aim ? aim->id : -1;

        gm->GameStartClick();
        Step(5);
        gm->rewardMoney = 40;
        gm->colorRatio = 50;
        int share = 20;
        if (c.share == Share::Skipped)
        {
            LocalAdvertisingKit::Get().ScriptNext(engine::kits::AdOutcome::Reward);
            gm->SkipButton(); // the read-out's skip button: the full reward
            share = 40;
        }
        else
            gm->DumpDye(); // the read-out's next button of a customer level
        Step(3);
        ASSERT_TRUE(Active("share"));
        if (c.share == Share::FiveFold)
        {
            ASSERT_TRUE(PressAdvertised("RewardX3Button"));
            share *= 5;
        }
        else
            ASSERT_TRUE(Press("noThank"));
        StepSeconds(2.0f); // the coins fly, and a second later the chain goes on
        EXPECT_EQ(G::dc.GetMoney() - money, share);

        if (c.unlock != Unlock::None)
        {
            ASSERT_TRUE(Active("plane")) << "the unlock panel follows the share panel";
            EXPECT_FALSE(Active("share")) << "the share panel made way";
            StepSeconds(1.2f); // the fill
            if (c.unlock == Unlock::Continue)
                ASSERT_TRUE(Press("continueButton"));
            else if (c.unlock == Unlock::Decline)
                ASSERT_TRUE(Press("noThankButton"));
            else
                ASSERT_TRUE(PressAdvertised("adButton"));
            Step(3);
            EXPECT_FALSE(Active("plane")) << "the unlock panel made way";
        }
        ASSERT_TRUE(Active("profitUI")) << "the day reward closes the day";
        EXPECT_FALSE(Active("share"));
        if (c.dayAdvert)
        {
            ASSERT_TRUE(PressAdvertised("profitButton"));
            PressAdvertised("profitButton"); // a second press while the coins fly must not pay again
        }
        else
            ASSERT_TRUE(Press("profitNoThankButton"));
        StepSeconds(2.5f);

        EXPECT_EQ(engine::Settings::GetInt(G::LEVEL, 0), c.level + 1);
        EXPECT_EQ(G::dc.GetMoney() - money, share + (c.dayAdvert ? dayReward : 0));
        if (aimId >= 0)
        {
            EXPECT_EQ(UnlockManager::IsUnlocked(aimId), c.unlock == Unlock::Advert);
        }
        GameManager* next = GameManager::Instance();
        ASSERT_TRUE(next);
        EXPECT_EQ(next->curLevel, c.level + 1);
        EXPECT_EQ(next->gp, GamePhase::Prepare);
        EXPECT_TRUE(Press("startButton")) << "the next level takes its start";
        EXPECT_NE(next->gp, GamePhase::Prepare);
    }
}
