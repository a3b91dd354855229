/*
 * Checks when and in what order the local advertising kit reports the fate of rewarded adverts,
 * interstitials and banners. A Listener records the reports of one request; a test shows that
 * request, steps frames and compares the record. Reports are delivered by the frame loop, not
 * inside the show or close call. How an advert ends depends on a scripted outcome if one applies,
 * and otherwise on whether a player is present. The kit is a singleton, so tests that loop over
 * cases reset it themselves.
 */
#include "KitsFixture.h"
#include "engine/Time.h"

#include <memory>
#include <string>
#include <vector>

using namespace engine;
using namespace engine::kits;

namespace
{
// A request that writes down every report it hears, in order.
struct Listener
{
    std::shared_ptr<AdRequest> request = AdRequest::Create();
    std::vector<std::string> heard;

    // The callbacks capture this object's address, so a Listener must stay where it was built: in
    // a copy, they would still write to the first one's list.
    Listener()
    {
        request->placement = "Skip_Reward";
        request->onDisplayed.push_back([this](const std::string&) { heard.push_back("displayed"); });
        request->onClicked.push_back([this](const std::string&) { heard.push_back("clicked"); });
        request->onHidden.push_back([this](const std::string&) { heard.push_back("hidden"); });
        // The code becomes part of the text, so a failure with code 77 is recorded as "failed 77".
        request->onFailedToDisplay.push_back([this](const std::string&, int code)
                                             { heard.push_back("failed " + std::to_string(code)); });
        request->onRewardReceived.push_back([this](const std::string&, const AdReward& r)
                                            { heard.push_back("reward " + r.ToString()); });
    }
};

using Heard = std::vector<std::string>;

class LocalAdvertisingKitTest : public KitsTest
{
protected:
    LocalAdvertisingKit& kit = LocalAdvertisingKit::Get();

    void Show(AdFormat format, Listener& listener)
    {
        // Any format other than the two full-screen ones goes to ShowBanner.
        if (format == AdFormat::Rewarded)
            kit.ShowRewarded(listener.request, -1);
        else if (format == AdFormat::Interstitial)
            kit.ShowInterstitial(listener.request, -1);
        else
            kit.ShowBanner(listener.request);
    }
};
} // namespace

TEST_F(LocalAdvertisingKitTest, ScriptedOutcomesReportInOrderFromTheFrameLoopNotFromTheShowCall)
{
    struct Case
    {
        AdFormat format;
        AdOutcome outcome;
        Heard expected;
    };
    const Case cases[] = {
        {AdFormat::Rewarded, AdOutcome::Reward, {"displayed", "reward 1 Reward", "hidden"}},
        {AdFormat::Rewarded, AdOutcome::Close, {"displayed", "hidden"}},
        {AdFormat::Rewarded, AdOutcome::Fail, {"failed 77"}},
        {AdFormat::Interstitial, AdOutcome::Reward, {"displayed", "hidden"}}, // interstitials never pay
        {AdFormat::Interstitial, AdOutcome::Close, {"displayed", "hidden"}},
        {AdFormat::Interstitial, AdOutcome::Fail, {"failed 77"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(ToString(c.format)) + " outcome " + std::to_string(static_cast<int>(c.outcome)));
        // The order matters: the reset comes first, and the instant flag and the script are set on
        // the fresh kit.
        kit.Reset();
        kit.instant = true;
        // The code is passed for every outcome, but only the Fail rows expect to see it.
        kit.ScriptNext(c.outcome, 77);
        Listener listener;
        Show(c.format, listener);
        EXPECT_TRUE(listener.heard.empty()) << "nothing may be reported inside the show call";
        Step(2);
        EXPECT_EQ(listener.heard, c.expected);
        EXPECT_FALSE(kit.Overlay().showing());
        EXPECT_EQ(kit.ScriptedCount(), 0u);
    }
}

TEST_F(LocalAdvertisingKitTest, ScriptedRewardWaitsForTheUnscaledCountdownThenClosesItself)
{
    kit.ScriptNext(AdOutcome::Reward);
    Time::timeScale = 0.0f; // a paused game does not hold the advert up
    Listener listener;
    kit.ShowRewarded(listener.request);
    ASSERT_TRUE(kit.Overlay().showing());
    EXPECT_EQ(kit.Overlay().kind(), AdFormat::Rewarded);
    EXPECT_EQ(kit.Overlay().placement(), "Skip_Reward");
    EXPECT_FLOAT_EQ(kit.Overlay().secondsLeft(), 3.0f);
    EXPECT_FALSE(kit.Overlay().closeEnabled());

    Step(1);
    EXPECT_EQ(listener.heard, (Heard{"displayed"}));
    Step(178); // 179 frames of 1/60 s: one frame short of 3 s
    EXPECT_EQ(listener.heard, (Heard{"displayed"}));
    EXPECT_TRUE(kit.Overlay().showing());
    // One frame is about 0.0167 s. The tolerance absorbs the rounding of 179 float steps yet stays
    // far below a frame, so a countdown off by one would still fail.
    EXPECT_NEAR(kit.Overlay().secondsLeft(), 1.0f / 60.0f, 1e-3f);
    // Frame 180 completes the 3 s, and this one step delivers both the reward and the hidden
    // report.
    Step(1);
    EXPECT_EQ(listener.heard, (Heard{"displayed", "reward 1 Reward", "hidden"}));
    EXPECT_FALSE(kit.Overlay().showing());
}

TEST_F(LocalAdvertisingKitTest, InAWindowThePlayerClosesAndEarnsTheRewardOnlyAfterTheCountdown)
{
    Application::isHeadless = false;
    struct Case
    {
        // The countdown needs 180 frames: 60 is 1 s and earns nothing, while 200 is about 3.3 s
        // and earns the reward.
        int framesBeforeClose;
        Heard expected;
    };
    const Case cases[] = {
        {60, {"displayed", "hidden"}},                                // closed with the back key after 1 s
        {200, {"displayed", "clicked", "reward 1 Reward", "hidden"}}, // watched to the end, tapped it
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.framesBeforeClose);
        kit.Reset();
        Listener listener;
        kit.ShowRewarded(listener.request);
        Step(c.framesBeforeClose);
        ASSERT_TRUE(kit.Overlay().showing()) << "nobody but the player closes an unscripted advert";
        EXPECT_EQ(kit.Overlay().closeEnabled(), c.framesBeforeClose >= 180);
        // Only the watched case taps the advert, which is why "clicked" is missing from the other
        // list.
        if (kit.Overlay().closeEnabled()) kit.Overlay().Click();
        kit.Overlay().Close();
        EXPECT_FALSE(kit.Overlay().showing());
        // The tap is held back as well: after Click and Close the list still has only the earlier
        // display.
        EXPECT_EQ(listener.heard, (Heard{"displayed"})) << "the close reports from the next frame";
        Step(1);
        EXPECT_EQ(listener.heard, c.expected);
    }
}

TEST_F(LocalAdvertisingKitTest, HeadlessUnscriptedRewardedAdvertPaysAtOnce)
{
    Listener listener;
    // With no window and no script there is no 3 s wait, so one frame brings all three reports. A
    // scripted reward does wait, even when headless.
    kit.ShowRewarded(listener.request);
    Step(1);
    EXPECT_EQ(listener.heard, (Heard{"displayed", "reward 1 Reward", "hidden"}));
}

TEST_F(LocalAdvertisingKitTest, SecondFullScreenShowFailsWhileOneIsOnScreenAndLeavesItAlone)
{
    Application::isHeadless = false;
    Listener first, second;
    kit.ShowRewarded(first.request);
    // Both full-screen formats share one place on the screen, so a rewarded advert makes the
    // interstitial unready too.
    EXPECT_FALSE(kit.IsRewardedReady());
    EXPECT_FALSE(kit.IsInterstitialReady());
    // The refusal goes to the second request alone, in the next frame, with code 409.
    kit.ShowInterstitial(second.request);
    Step(1);
    EXPECT_EQ(first.heard, (Heard{"displayed"}));
    EXPECT_EQ(second.heard, (Heard{"failed 409"}));
    EXPECT_EQ(kit.Overlay().kind(), AdFormat::Rewarded);

    kit.Overlay().Close();
    Step(1);
    EXPECT_TRUE(kit.IsRewardedReady());

    // Unavailability is a different refusal, reported as 204 rather than 409.
    kit.available = false;
    EXPECT_FALSE(kit.IsRewardedReady());
    kit.ScriptNext(AdOutcome::Reward);
    kit.ShowRewarded(first.request);
    Step(1);
    // Only the last entry is read, because this listener already holds the reports of its first
    // show.
    EXPECT_EQ(first.heard.back(), "failed 204");
    EXPECT_EQ(kit.ScriptedCount(), 1u) << "a script serves an advert that is shown, not a refused one";
}

TEST_F(LocalAdvertisingKitTest, ScriptsServeTheFirstShowTheyApplyTo)
{
    kit.instant = true;
    // The third argument ties a script to one format. A show takes the earliest script that fits
    // it, so a script for another format is passed over and stays queued.
    kit.ScriptNext(AdOutcome::Fail, 5, AdFormat::Banner);
    kit.ScriptNext(AdOutcome::Close);
    kit.ScriptNext(AdOutcome::Fail, 6, AdFormat::Interstitial);
    Listener banner, rewarded, interstitial;

    kit.ShowRewarded(rewarded.request); // takes Close, skipping the banner's script
    // A banner does not compete for the full-screen place, so it can be shown in the same frame as
    // the rewarded advert and still gets its own scripted failure.
    kit.ShowBanner(banner.request);     // takes its own
    // Lets the rewarded advert finish first; an interstitial shown while it was up would be
    // refused with 409 and leave its script unused.
    Step(1);
    kit.ShowInterstitial(interstitial.request);
    Step(1);
    kit.ShowBanner(banner.request); // nothing left for banners: displayed
    Step(1);

    EXPECT_EQ(rewarded.heard, (Heard{"displayed", "hidden"}));
    EXPECT_EQ(interstitial.heard, (Heard{"failed 6"}));
    EXPECT_EQ(banner.heard, (Heard{"failed 5", "displayed"}));
    EXPECT_TRUE(kit.IsBannerShowing());
}

TEST_F(LocalAdvertisingKitTest, ReportsOfARequestNobodyHoldsAreDroppedAndCallbacksMayShowAgain)
{
    kit.instant = true;
    {
        // The request dies with this scope. Its callbacks point into the destroyed Listener, so a
        // report delivered later would touch dead memory.
        Listener gone;
        kit.ShowRewarded(gone.request);
    }
    Step(1); // nothing to call; must not crash
    EXPECT_FALSE(kit.Overlay().showing());

    // A failed banner asks again from its own failure callback, as a retrying game does; the new show's
    // report waits for the next frame instead of running inside this delivery.
    Listener banner;
    int failures = 0;
    banner.request->onFailedToDisplay.push_back(
        [&](const std::string&, int)
        {
            // Only the first failure asks again, so a second one could not start an endless chain.
            // The Listener's own callback was added earlier and has already recorded this failure.
            if (++failures == 1)
            {
                kit.ShowBanner(banner.request);
            }
        });
    // One script for two shows: the first fails with 3 and the retry, finding no script, is
    // displayed.
    kit.ScriptNext(AdOutcome::Fail, 3, AdFormat::Banner);
    kit.ShowBanner(banner.request);
    Step(1);
    EXPECT_EQ(banner.heard, (Heard{"failed 3"}));
    Step(1);
    EXPECT_EQ(banner.heard, (Heard{"failed 3", "displayed"}));
}

TEST_F(LocalAdvertisingKitTest, RequestsAskingForAnalyticsGetTheKitsEventsAsTheyStoodAtTheShow)
{
    kit.instant = true;
    Listener listener;
    listener.request->sendAnalyticsEvents = true;
    listener.request->level = 12;
    listener.request->placement = "Profit_Rewrad";
    listener.request->SetEventParameter("Level_", 12);
    kit.ShowRewarded(listener.request, -1);
    // The events below must still carry the old placement, which shows that the kit took its
    // values during the show call.
    listener.request->placement = "changed after the show";

    Listener quiet; // no analytics flag: no events
    kit.ScriptNext(AdOutcome::Fail, 9);
    kit.ShowInterstitial(quiet.request);
    Step(1);

    auto events = AnalyticsLog::Events("ads");
    // All three belong to the first request; the failing interstitial did not ask for analytics
    // and adds none.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0]["event"], "rewarded_displayed");
    EXPECT_EQ(events[1]["event"], "rewarded_reward");
    EXPECT_EQ(events[2]["event"], "rewarded_hidden");
    for (const Json& e : events)
    {
        EXPECT_EQ(e["level"], 12);
        EXPECT_EQ(e["placement"], "Profit_Rewrad");
        // A braced pair that starts with a string becomes a JSON object, so this is {"Level_":12}
        // and not an array.
        EXPECT_EQ(e["parameters"], (Json{{"Level_", 12}}));
        EXPECT_EQ(e["adUnitId"], LocalAdvertisingKit::REWARDED_UNIT);
    }
    EXPECT_EQ(FileLines().size(), 3u);
}
