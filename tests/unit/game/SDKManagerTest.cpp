/*
 * Calls SDKManager's static reporting functions and reads back what they left in AnalyticsLog, as
 * parsed events filtered by kit and, in one test, as raw lines of the log's file. The tests expect
 * exact event counts, so they rely on the clean log that the fixture prepares. Order matters too:
 * one call can feed two kits, and the social kit reports activation after initialisation.
 */
#include "game/ads/SDKManager.h"

#include "ServicesFixture.h"
#include "engine/Json.h"

#include <fstream>
#include <string>
#include <vector>

using engine::Json;
using engine::kits::AnalyticsLog;
using engine::kits::LocalSocialKit;
using salon::SDKManager;

namespace
{
using SDKManagerTest = ServicesTest;

// Reads the log's file line by line, so a test can compare what is on disk with what Events()
// returns. A file that cannot be opened gives an empty list.
std::vector<std::string> FileLines()
{
    std::vector<std::string> lines;
    std::ifstream in(AnalyticsLog::FilePath());
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}
} // namespace

TEST_F(SDKManagerTest, LevelStartAndCompleteReachTheEventsFileWithAttemptOne)
{
    SDKManager::LevelStart(7);
    SDKManager::LevelComplete(7);

    std::vector<Json> events = AnalyticsLog::Events("level");
    // An ASSERT, because the lines below index into the list and would read past its end if an
    // event were lost.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["event"], "level_start");
    EXPECT_EQ(events[1]["event"], "level_complete");
    for (const Json& e : events)
    {
        EXPECT_EQ(e["level"], 7);
        EXPECT_EQ(e["attempt"], 1);
        EXPECT_FALSE(e.contains("score")) << "the optional arguments stay empty";
    }
    std::vector<std::string> lines = FileLines();
    ASSERT_EQ(lines.size(), 2u);
    // Each line is parsed on its own, so every event has to be a complete JSON value on a single
    // line.
    EXPECT_EQ(Json::parse(lines[0])["event"], "level_start");
    EXPECT_EQ(Json::parse(lines[1])["level"], 7);
}

TEST_F(SDKManagerTest, AdvertEventsCarryTheLevelTextInTheNetworkField)
{
    SDKManager::LogRewardAd("12", "Profit_Rewrad");
    SDKManager::LogInterstitial("4", "Result_Interstitial");
    std::vector<Json> events = AnalyticsLog::Events("general");
    ASSERT_EQ(events.size(), 2u);
    const Json expected[] = {
        {{"action", "show"}, {"adType", "rewarded_video"}, {"networkName", "12"}, {"placement", "Profit_Rewrad"}},
        {{"action", "show"}, {"adType", "interstitial"}, {"networkName", "4"}, {"placement", "Result_Interstitial"}},
    };
    for (size_t i = 0; i < 2; i++)
    {
        EXPECT_EQ(events[i]["event"], "ad");
        // Comparing key by key lets an event carry further fields, such as "event" itself, without
        // failing the test.
        for (const auto& [key, value] : expected[i].items())
            EXPECT_EQ(events[i][key], value) << key;
    }
}

TEST_F(SDKManagerTest, ProgressionEventsNameTheLevelFirst)
{
    SDKManager::LogLevelStart("3");
    SDKManager::LogLevelComplete("3");
    SDKManager::LogLevelFail("3");
    std::vector<Json> events = AnalyticsLog::Events("general");
    ASSERT_EQ(events.size(), 3u);
    const char* statuses[] = {"start", "complete", "fail"};
    for (size_t i = 0; i < 3; i++)
    {
        EXPECT_EQ(events[i]["status"], statuses[i]);
        EXPECT_EQ(events[i]["progression01"], "3");
    }
}

TEST_F(SDKManagerTest, SentEventLogSendsTheDesignEventFirstThenTheAppEventWithOneParameter)
{
    SDKManager::SentEventLog("n", 2.5f);
    // With no filter the events of both kits come back in one sequence, which is what shows the
    // design event going out first.
    std::vector<Json> events = AnalyticsLog::Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["kit"], "general");
    EXPECT_EQ(events[0]["event"], "design");
    EXPECT_EQ(events[0]["value"], 2.5);
    EXPECT_EQ(events[1]["kit"], "social");
    EXPECT_EQ(events[1]["name"], "n");
    EXPECT_FALSE(events[1].contains("valueToSum"));
    // The number travels under the event's own name. 2.5 has an exact binary form, so the float
    // argument compares equal to this double.
    EXPECT_EQ(events[1]["parameters"], Json({{"n", 2.5}}));
}

TEST_F(SDKManagerTest, AdvertAppEventsAreNamedByTypeAndCarryTypeAndLevel)
{
    SDKManager::LogPlayRewardAdEvent("t", 4);
    SDKManager::LogPlayInterstitialAdEvent("u", 5);
    std::vector<Json> events = AnalyticsLog::Events("social");
    ASSERT_EQ(events.size(), 2u);
    // The type is used twice: it ends the event name, "playRewardAd_" plus "t", and it is a
    // parameter beside the level.
    EXPECT_EQ(events[0]["name"], "playRewardAd_t");
    EXPECT_EQ(events[0]["parameters"], Json({{"type", "t"}, {"level", 4}}));
    EXPECT_EQ(events[1]["name"], "playInterstitialAd_u");
    EXPECT_EQ(events[1]["parameters"], Json({{"type", "u"}, {"level", 5}}));
}

TEST_F(SDKManagerTest, SocialInitActivatesTheAppOnceTheKitIsReadyOrLogsItsFailure)
{
    SDKManager::SocialInit();
    EXPECT_TRUE(AnalyticsLog::Events("social").empty()) << "the kit finishes its initialisation later";
    Step();
    std::vector<Json> events = AnalyticsLog::Events("social");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["event"], "initialize");
    EXPECT_EQ(events[1]["event"], "activate_app");

    SDKManager::SocialInit(); // a second start: already initialised, activation at once
    EXPECT_EQ(AnalyticsLog::Events("social").back()["event"], "activate_app");
    // Two events from the first start plus one: the second start adds an activation but no second
    // initialize.
    EXPECT_EQ(AnalyticsLog::Events("social").size(), 3u);

    // Without Reset() the kit would still count as initialised, SocialInit() would activate at
    // once and the failure would not be reached. The log is cleared so that the loop below sees
    // this attempt alone.
    LocalSocialKit::Get().Reset();
    LocalSocialKit::Get().initSucceeds = false;
    AnalyticsLog::Clear();
    SDKManager::SocialInit();
    Step();
    EXPECT_TRUE(LogHas("the social kit failed to initialise"));
    for (const Json& e : AnalyticsLog::Events("social"))
        EXPECT_NE(e["event"], "activate_app");
}
