/*
 * Checks when a caller's reward action runs, when an interstitial is let through and how a failed
 * banner is retried, against a local kit with scripted outcomes. A test scripts the outcome first,
 * then asks through AdsManager, then steps frames, because the kit's reports arrive in later
 * frames. The reward tests read the counters that RequestCounted's action writes; the interstitial
 * tests watch InterstitialAdTime and the request's own callbacks.
 */
#include "ServicesFixture.h"
#include "engine/Settings.h"
#include "engine/Time.h"

#include <string>
#include <vector>

using engine::kits::AdFormat;
using engine::kits::AdOutcome;
using engine::kits::LocalAdvertisingKit;
using salon::AdsManager;

namespace
{
class AdsManagerTest : public ServicesTest
{
protected:
    LocalAdvertisingKit& kit = LocalAdvertisingKit::Get();
    int runs = 0;
    // Starts at -1, which is no frame number, so an action that did not run cannot match a
    // report's frame.
    int ranAtFrame = -1;

    void RequestCounted(const std::string& placement)
    {
        AdsManager::RequestReward(placement,
                                  [this]
                                  {
                                      runs++;
                                      ranAtFrame = engine::Time::frameCount;
                                  });
    }
    // Frames until the advert manager has heard the end of its rewarded advert (at most 2 s).
    void StepUntilRewardedEnds()
    {
        // 120 frames at 60 per second make the 2 s. Running out of them raises no failure here, so
        // the caller's own expectations have to show it.
        for (int i = 0; i < 120 && ads->IsRewardedPending(); i++)
            Step();
        // One frame past the end, so work the manager leaves to its next Update is done too.
        Step();
    }
    int InterstitialsDisplayed() const { return displayed; }
    void CountInterstitials()
    {
        // The count starts with this call; adverts displayed earlier are not in it.
        ads->_ShowInterstitialAdRequest->onDisplayed.push_back([this](const std::string&) { displayed++; });
    }

private:
    int displayed = 0;
};
} // namespace

TEST_F(AdsManagerTest, RewardRunsTheActionOnceInTheFirstUpdateAfterTheReportAndNeverInsideIt)
{
    // Without this the advert counts down for 3 s, longer than the 2 s StepUntilRewardedEnds
    // waits.
    kit.instant = true;
    kit.ScriptNext(AdOutcome::Reward);
    int reportFrame = -1;
    int runsAtReport = -1;
    ads->_ShowRewardedAdRequest->onRewardReceived.push_back(
        [&](const std::string&, const engine::kits::AdReward&)
        {
            reportFrame = engine::Time::frameCount;
            // Copies the count at the moment of the report; a 1 here would mean the action ran
            // inside the kit's callback.
            runsAtReport = runs;
        });

    RequestCounted("Skip_Reward");
    EXPECT_EQ(runs, 0) << "nothing runs inside the request";
    StepUntilRewardedEnds();

    EXPECT_EQ(runsAtReport, 0) << "the action waits for a frame update";
    EXPECT_EQ(runs, 1);
    // Reports arrive in the input stage; the advert manager's Update of that frame is the first after it.
    EXPECT_EQ(ranAtFrame, reportFrame);
    EXPECT_FALSE(AdsManager::successCallback) << "a run action is dropped";
    EXPECT_TRUE(LogHas("Received Reward :: Reward = 1 Reward :: Ad Unit ID = local-rewarded"));

    Step(30);
    EXPECT_EQ(runs, 1) << "later frames run nothing";
}

TEST_F(AdsManagerTest, CloseOrFailureRunsNothingAndKeepsTheActionUntilTheNextRequest)
{
    struct Case
    {
        AdOutcome outcome;
        std::string logLine;
    };
    const Case cases[] = {
        {AdOutcome::Close, "Closed Rewarded Ad :: Ad Unit ID = local-rewarded"},
        {AdOutcome::Fail, "Failed To Display Rewarded Ad :: Error = 204 :: Ad Unit ID = local-rewarded"},
    };
    for (const Case& c : cases)
    {
        // Both cases share one log, so it is emptied to keep the first case's line from answering
        // for the second.
        engine::Log::Clear();
        runs = 0;
        kit.instant = true;
        // No error code is given, and the failure is then logged as 204, the same number the
        // banner test gets with ERROR_NO_FILL.
        kit.ScriptNext(c.outcome);
        RequestCounted("ShowTips_Rewrad");
        StepUntilRewardedEnds();
        Step(10);
        EXPECT_EQ(runs, 0) << static_cast<int>(c.outcome);
        EXPECT_TRUE(AdsManager::successCallback) << "the action stays registered";
        EXPECT_FALSE(ads->IsRewardedPending()) << "the end of the advert was heard";
        EXPECT_TRUE(LogHas(c.logLine)) << c.logLine;
    }
}

// The second request replaces the registered action even though the kit shows no second advert, so
// the reward of the first advert pays the second caller.
TEST_F(AdsManagerTest, OnlyTheLatestCallersActionAnswersAReward)
{
    kit.instant = true;
    kit.ScriptNext(AdOutcome::Reward);
    int first = 0;
    int second = 0;
    AdsManager::RequestReward("ShowTips_Rewrad", [&] { first++; });
    AdsManager::RequestReward("Profit_Rewrad", [&] { second++; }); // the kit refuses: one advert is on screen
    Step(30);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(AdsManagerTest, AnActionLeftFromAnEarlierRequestDoesNotAnswerALaterAdvert)
{
    // A closed advert leaves its action registered, which is the leftover this test needs.
    kit.instant = true;
    kit.ScriptNext(AdOutcome::Close);
    RequestCounted("ShowTips_Rewrad");
    StepUntilRewardedEnds();

    // A caller that asks without registering: the old action must not be paid for this advert.
    kit.ScriptNext(AdOutcome::Reward);
    ads->ShowRewardedVideo("Skip_Reward");
    StepUntilRewardedEnds();
    Step(5);
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(ads->isSuccessCallback) << "the report was consumed with nothing to run";
}

TEST_F(AdsManagerTest, RewardedRequestCarriesLevelPlacementAndLevelParameter)
{
    engine::Settings::SetInt(salon::G::LEVEL, 12);
    Step(); // the stored level is read each frame
    kit.instant = true;
    kit.ScriptNext(AdOutcome::Close);
    ads->ShowRewardedVideo("Skip_Reward");
    // No frame is stepped before these checks: the request object is filled inside the call
    // itself.
    EXPECT_EQ(ads->_ShowRewardedAdRequest->level, 12);
    EXPECT_EQ(ads->_ShowRewardedAdRequest->placement, "Skip_Reward");
    EXPECT_EQ(ads->_ShowRewardedAdRequest->eventParameters["Level_"], 12);
    EXPECT_TRUE(ads->_ShowRewardedAdRequest->sendAnalyticsEvents);
    EXPECT_FALSE(ads->_ShowInterstitialAdRequest->sendAnalyticsEvents);
}

TEST_F(AdsManagerTest, InterstitialCadenceCountsOnlyFromLevelThreeAndNeedsMoreThanTheAim)
{
    CountInterstitials();
    kit.instant = true;

    engine::Settings::SetInt(salon::G::LEVEL, 2);
    // 20 s is longer than the 15 s aim, so a timer still at 0 shows the level gate and not a lack
    // of time.
    StepSeconds(20.0f);
    EXPECT_EQ(ads->InterstitialAdTime, 0.0f) << "below level 3 the timer stands";
    ads->ShowInterstitialVideo("Result_Interstitial");
    Step(3);
    EXPECT_EQ(InterstitialsDisplayed(), 0);

    engine::Settings::SetInt(salon::G::LEVEL, 3);
    StepSeconds(10.0f);
    ads->ShowInterstitialVideo("GameEnd_Interstitial");
    Step(3);
    EXPECT_EQ(InterstitialsDisplayed(), 0) << "10 s of a 15 s aim";
    EXPECT_GT(ads->InterstitialAdTime, 9.9f) << "an ignored request leaves the timer running";

    // Set by hand and asked at once, because a single frame in between would already carry the
    // timer past the aim.
    ads->InterstitialAdTime = ads->aimInterstitialAdTime;
    ads->ShowInterstitialVideo("GameEnd_Interstitial");
    Step();
    EXPECT_EQ(InterstitialsDisplayed(), 0) << "equal to the aim is not yet past it";

    StepSeconds(6.0f);
    // The timer adds whole frames until it is past the aim. From exactly 15 s one more frame gives
    // about 15.0167 s, and there it stays for the rest of the 6 s.
    EXPECT_LE(ads->InterstitialAdTime, ads->aimInterstitialAdTime + 1.0f / 60.0f + 1e-4f) << "stops past the aim";
    ads->ShowInterstitialVideo("GameEnd_Interstitial");
    // Read before the next frame, as the timer starts to count again from there.
    EXPECT_EQ(ads->InterstitialAdTime, 0.0f) << "an honoured request resets the timer";
    EXPECT_EQ(ads->_ShowInterstitialAdRequest->placement, "GameEnd_Interstitial");
    Step(3);
    EXPECT_EQ(InterstitialsDisplayed(), 1);
}

TEST_F(AdsManagerTest, ClosingAnInterstitialRestartsTheCadence)
{
    engine::Settings::SetInt(salon::G::LEVEL, 5);
    kit.interstitialSeconds = 2.0f;
    kit.ScriptNext(AdOutcome::Reward, LocalAdvertisingKit::ERROR_NO_FILL, AdFormat::Interstitial);
    bool hidden = false;
    float timerAtClose = -1.0f;
    ads->_ShowInterstitialAdRequest->onHidden.push_back(
        [&](const std::string&)
        {
            hidden = true;
            // The manager has reset the timer by the time this listener runs. Without a reset at
            // the close it would read about 2 s, the length of the advert.
            timerAtClose = ads->InterstitialAdTime;
        });
    // One second more than the 15 s aim, so the request is honoured.
    StepSeconds(16.0f);
    ads->ShowInterstitialVideo("Result_Interstitial");
    StepSeconds(1.0f);
    EXPECT_FALSE(hidden);
    EXPECT_GT(ads->InterstitialAdTime, 0.5f) << "play time during the advert counts";
    StepSeconds(2.0f);
    ASSERT_TRUE(hidden);
    EXPECT_EQ(timerAtClose, 0.0f);
}

TEST_F(AdsManagerTest, FailedBannerAsksAgainFiveSecondsLater)
{
    kit.ScriptNext(AdOutcome::Fail, LocalAdvertisingKit::ERROR_NO_FILL, AdFormat::Banner);
    ads->ShowBannerVideo();
    Step();
    EXPECT_TRUE(LogHas("Failed To Display Banner Ad :: Error = 204 :: Ad Unit ID = local-banner"));
    EXPECT_FALSE(kit.IsBannerShowing());
    // The two waits bracket the five seconds: nothing at 4.8 s, a banner by 5.2 s. The script
    // covers one advert, so the retry succeeds.
    StepSeconds(4.8f);
    EXPECT_FALSE(kit.IsBannerShowing());
    StepSeconds(0.4f);
    EXPECT_TRUE(kit.IsBannerShowing());
}

TEST_F(AdsManagerTest, TheOldestLiveInstanceIsTheDoor)
{
    engine::GameObject* second = engine::GameObject::Create("AdsManager2");
    AdsManager* newer = second->AddComponent<AdsManager>();
    EXPECT_EQ(AdsManager::Instance(), ads);

    engine::GameObject::Destroy(ads->gameObject);
    // The destroyed manager is gone after this frame, so the fixture's ads pointer must not be
    // used below.
    Step();
    EXPECT_EQ(AdsManager::Instance(), newer);
}

TEST_F(AdsManagerTest, AManagerGoneBeforeTheRewardRunsNothing)
{
    // The kit is not instant here, which leaves time to destroy the manager between the request
    // and the report; the 4 s below outlast the countdown.
    kit.ScriptNext(AdOutcome::Reward); // paid when the 3 s countdown ends
    RequestCounted("Skip_Reward");
    engine::GameObject::Destroy(ads->gameObject);
    StepSeconds(4.0f);
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(LogHas("report dropped")) << "the kit's reports find no request";
}
