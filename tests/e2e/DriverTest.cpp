#include "DriverProcess.h"

#include <gtest/gtest.h>

using nlohmann::json;

TEST(Driver, FirstLaunchWaitsInPrepareAndTheStartButtonStartsPlay)
{
    DriverProcess d(FreshDataDir("start"));
    json s = d.Send({{"cmd", "state"}});
    ASSERT_TRUE(s["ok"].get<bool>()) << s.dump();
    EXPECT_EQ(s["scene"], "PlayScene");
    EXPECT_EQ(s["phase"], "Prepare");
    EXPECT_EQ(s["level"], 1);

    json click = d.Send({{"cmd", "click"}, {"name", "startButton"}});
    ASSERT_TRUE(click["ok"].get<bool>()) << click.dump();
    EXPECT_EQ(d.Send({{"cmd", "state"}})["phase"], "Play");

    EXPECT_TRUE(d.Send({{"cmd", "quit"}})["ok"].get<bool>());
    EXPECT_EQ(d.Wait(), 0);
}

TEST(Driver, StoredLevelIsPlayedAfterAReload)
{
    DriverProcess d(FreshDataDir("level"));
    ASSERT_TRUE(d.Send({{"cmd", "set_pref"}, {"key", "Level"}, {"value", 4}})["ok"].get<bool>());
    ASSERT_TRUE(d.Send({{"cmd", "reload"}})["ok"].get<bool>());
    d.Send({{"cmd", "step"}, {"frames", 2}});
    EXPECT_EQ(d.Send({{"cmd", "state"}})["level"], 4);
    json prefs = d.Send({{"cmd", "prefs"}});
    EXPECT_EQ(prefs["prefs"]["Level"], 4);
}

TEST(Driver, BadLinesGetErrorsAndTheDriverReadsOn)
{
    DriverProcess d(FreshDataDir("errors"));
    const char* bad[] = {
        "this is not json",
        "[1, 2]",
        R"({"nocmd": 1})",
        R"({"cmd": "fly"})",
        R"({"cmd": "click", "name": "noSuchButton"})",
        R"({"cmd": "step", "frames": -3})",
        R"({"cmd": "touch", "phase": "sideways", "x": 1, "y": 2})",
        R"({"cmd": "find", "name": 7})",
        R"({"cmd": "set_pref", "key": "Level", "value": [1]})",
        R"({"cmd": "ads", "next": "maybe"})",
    };
    for (const char* line : bad)
    {
        auto answer = json::parse(d.SendRaw(line), nullptr, false);
        ASSERT_FALSE(answer.is_discarded()) << line;
        EXPECT_FALSE(answer["ok"].get<bool>()) << line;
        EXPECT_TRUE(answer["error"].is_string() && !answer["error"].get<std::string>().empty()) << line;
    }
    EXPECT_TRUE(d.Send({{"cmd", "step"}, {"frames", 1}})["ok"].get<bool>());
}

TEST(Driver, SameSeedAndCommandsGiveTheSameAnswers)
{
    auto run = [](const std::string& name) {
        DriverProcess d(FreshDataDir(name));
        std::vector<std::string> answers;
        const char* script[] = {
            R"({"cmd":"state"})",
            R"({"cmd":"click","name":"startButton"})",
            R"({"cmd":"wait","seconds":1.5})",
            R"({"cmd":"touch","phase":"down","x":270,"y":400})",
            R"({"cmd":"step","frames":3})",
            R"({"cmd":"touch","phase":"move","x":300,"y":450})",
            R"({"cmd":"step","frames":3})",
            R"({"cmd":"touch","phase":"up","x":300,"y":450})",
            R"({"cmd":"step","frames":3})",
            R"({"cmd":"state"})",
            R"({"cmd":"find","name":"pen"})",
        };
        for (const char* line : script)
            answers.push_back(d.SendRaw(line));
        return answers;
    };
    EXPECT_EQ(run("seed-a"), run("seed-b"));
}
