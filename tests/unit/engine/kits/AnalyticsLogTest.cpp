/*
 * Checks the log that the analytics kits write to: each call becomes one JSON object, kept in
 * memory and appended as a line to a file in the data folder. The tests call the kits, then
 * compare the file's lines with what AnalyticsLog::Events returns. KitsTest clears the log and
 * supplies an empty folder each time, so counts and indexes start from zero. Failed writes,
 * malformed text and the delayed end of social initialisation are covered too.
 */
#include "KitsFixture.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/kits/GeneralAnalyticsKit.h"
#include "engine/kits/LevelAnalyticsKit.h"
#include "engine/kits/SocialKit.h"

#include <functional>
#include <string>

using namespace engine;
using namespace engine::kits;

namespace
{
// Adds nothing to KitsTest; it gives these tests a suite name of their own.
class AnalyticsLogTest : public KitsTest
{
};
} // namespace

TEST_F(AnalyticsLogTest, EachKitWritesOneLineInItsOwnWordsAndKeepsItInMemory)
{
    struct Case
    {
        const char* what;
        std::function<void()> call;
        std::string expectedLineStart; // everything up to the frame number
    };
    const Case cases[] = {
        {"level start", [] { LevelAnalyticsKit::Instance().LevelStart(3, 1); },
         R"({"kit":"level","event":"level_start","level":3,"attempt":1,"frame":)"},
        {"level complete", [] { LevelAnalyticsKit::Instance().LevelComplete(4, 1, 90); },
         R"({"kit":"level","event":"level_complete","level":4,"attempt":1,"score":90,"frame":)"},
        {"progression", [] { GeneralAnalyticsKit::Instance().ProgressionEvent(ProgressionStatus::Fail, "7"); },
         R"({"kit":"general","event":"progression","status":"fail","progression01":"7","frame":)"},
        {"advert",
         [] { GeneralAnalyticsKit::Instance().AdEvent(AdAction::Show, AdType::RewardedVideo, "12", "Profit_Rewrad"); },
         R"({"kit":"general","event":"ad","action":"show","adType":"rewarded_video","networkName":"12","placement":"Profit_Rewrad","frame":)"},
        {"design with value", [] { GeneralAnalyticsKit::Instance().DesignEvent("n", 2.5f); },
         R"({"kit":"general","event":"design","name":"n","value":2.5,"frame":)"},
        {"design without value", [] { GeneralAnalyticsKit::Instance().DesignEvent("n"); },
         R"({"kit":"general","event":"design","name":"n","frame":)"},
        {"app event",
         [] {
             // The parameters go in as type, then level, but are expected as level, then type,
             // because the JSON object sorts its keys. The nullopt value leaves no "value" key in
             // the line.
             SocialKit::Instance().LogAppEvent("playRewardAd_t", std::nullopt, {{"type", "t"}, {"level", 4}});
         },
         R"({"kit":"social","event":"app_event","name":"playRewardAd_t","parameters":{"level":4,"type":"t"},"frame":)"},
        {"activation", [] { SocialKit::Instance().ActivateApp(); },
         R"({"kit":"social","event":"activate_app","frame":)"},
    };

    // No frame passes between the calls below, so each line ends in the same frame number and the
    // loop can append "5}" to every expected start.
    Step(5);
    for (const Case& c : cases)
        c.call();

    std::vector<std::string> lines = FileLines();
    std::vector<Json> events = AnalyticsLog::Events();
    // Both sizes are asserted before the loop, which indexes the two lists by case number.
    ASSERT_EQ(lines.size(), std::size(cases));
    ASSERT_EQ(events.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); i++)
    {
        SCOPED_TRACE(cases[i].what);
        EXPECT_EQ(lines[i], cases[i].expectedLineStart + "5}");
        EXPECT_EQ(events[i], Json::parse(lines[i]));
    }
}

TEST_F(AnalyticsLogTest, AnUnwritableFileCostsOneErrorLineAndTheEventsStayInMemory)
{
    // A regular file where the data folder should be: nothing can be created or appended under it.
    std::string blocked = (dataDir / "not-a-folder").string();
    // The temporary stream closes at the end of this statement, so the file exists before the data
    // path points at it.
    std::ofstream(blocked) << "x";
    Application::SetDataPath(blocked);

    LevelAnalyticsKit::Instance().LevelStart(1, 1);
    LevelAnalyticsKit::Instance().LevelStart(2, 1);
    LevelAnalyticsKit::Instance().LevelStart(3, 1);
    int errors = 0;
    // Three appends fail but one error line is expected; find returning 0 means the line begins
    // with the message.
    for (const auto& line : Log::Lines())
        if (line.text.find("[analytics] error: cannot append") == 0) errors++;
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(AnalyticsLog::Events("level").size(), 3u);

    Application::SetDataPath(dataDir.string());
    LevelAnalyticsKit::Instance().LevelStart(4, 1);
    // The only line is the fourth event: the three that could not be written stay in memory and
    // are not added to the file later.
    ASSERT_EQ(FileLines().size(), 1u) << "writing resumes once the folder is usable";
    EXPECT_EQ(Json::parse(FileLines()[0])["level"], 4);
}

TEST_F(AnalyticsLogTest, TextThatIsNotUtf8IsWrittenAsValidJson)
{
    // Neither 0xff nor 0xfe can occur in UTF-8. The second escape ends before the n, which is not
    // a hex digit; a letter from a to f there would be read as part of the escape.
    GeneralAnalyticsKit::Instance().DesignEvent(std::string("bad\xff\xfename"), 1.0f);
    ASSERT_EQ(FileLines().size(), 1u);
    // The false turns parse exceptions off, so bad JSON comes back as a discarded value that the
    // next assertion can report.
    Json parsed = Json::parse(FileLines()[0], nullptr, false);
    ASSERT_FALSE(parsed.is_discarded());
    // Only the readable start is compared, which leaves open what stands in for the bad bytes.
    EXPECT_EQ(parsed["name"].get<std::string>().substr(0, 3), "bad");
}

TEST_F(AnalyticsLogTest, SocialInitialisationFinishesInTheNextFrameAndMayFail)
{
    struct Case
    {
        bool succeeds;
    };
    for (Case c : {Case{true}, Case{false}})
    {
        SCOPED_TRACE(c.succeeds);
        LocalSocialKit& kit = LocalSocialKit::Get();
        // Both rounds run inside one test, so the kit and the log are cleared by hand; otherwise
        // the second round would find two events and read the first one's result.
        kit.Reset();
        AnalyticsLog::Clear();
        kit.initSucceeds = c.succeeds;
        int completions = 0;
        bool initialisedAtCompletion = false;
        kit.Initialize(
            [&]
            {
                completions++;
                // Read inside the callback to show that the state is already settled when the
                // completion runs. A failed initialisation still completes, with IsInitialized
                // false.
                initialisedAtCompletion = kit.IsInitialized();
            });
        EXPECT_EQ(completions, 0) << "no completion inside the call";
        Step(1);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(initialisedAtCompletion, c.succeeds);
        auto events = AnalyticsLog::Events("social");
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0]["event"], "initialize");
        EXPECT_EQ(events[0]["success"], c.succeeds);
        // A further frame shows that the completion is not delivered twice.
        Step(1);
        EXPECT_EQ(completions, 1);
    }
}
