#include "DriverProcess.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <stb/stb_image.h>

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
    auto run = [](const std::string& name)
    {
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

// `pixel` reads the frame a screenshot would show, in the same screen points as `touch` (y from the bottom),
// and draws a new frame once the game has moved on.
TEST(Driver, PixelAnswersTheRenderedFrameAtAScreenPoint)
{
    const std::string dir = FreshDataDir("pixel");
    DriverProcess d(dir);
    const std::string file = dir + "/frame.png";
    ASSERT_TRUE(d.Send({{"cmd", "screenshot"}, {"file", file}})["ok"].get<bool>());
    int width = 0, height = 0, channels = 0;
    unsigned char* png = stbi_load(file.c_str(), &width, &height, &channels, 3);
    ASSERT_NE(png, nullptr);
    ASSERT_EQ(width, 540);
    ASSERT_EQ(height, 960);
    auto shown = [&](int x, int y)
    {
        const unsigned char* p = png + (static_cast<size_t>(height - 1 - y) * width + x) * 3;
        return fmt::format("#{:02X}{:02X}{:02X}", p[0], p[1], p[2]);
    };
    // The corners, the pot, the paper and the start button: points whose colours differ.
    for (auto [x, y] : {std::pair{0, 0}, {539, 959}, {270, 280}, {270, 600}, {270, 142}, {60, 900}})
    {
        json answer = d.Send({{"cmd", "pixel"}, {"x", x + 0.5}, {"y", y + 0.5}});
        ASSERT_TRUE(answer["ok"].get<bool>()) << answer.dump();
        EXPECT_EQ(answer["rgb"], shown(x, y)) << "at " << x << ", " << y;
    }
    stbi_image_free(png);

    for (auto [x, y] : {std::pair{-1.0, 10.0}, {540.0, 10.0}, {10.0, 960.0}, {10.0, -0.5}})
    {
        json answer = d.Send({{"cmd", "pixel"}, {"x", x}, {"y", y}});
        EXPECT_FALSE(answer["ok"].get<bool>()) << x << ", " << y;
        EXPECT_NE(answer.value("error", "").find("off the screen"), std::string::npos) << answer.dump();
    }
    EXPECT_EQ(d.Send({{"cmd", "pixel"}, {"x", 10}})["error"], "\"y\" must be a number");

    // The start button's tap opens play: the pot's pixel is read from the new frame, not the cached one.
    const std::string before = d.Send({{"cmd", "pixel"}, {"x", 270}, {"y", 142}})["rgb"];
    ASSERT_TRUE(d.Send({{"cmd", "click"}, {"name", "startButton"}})["ok"].get<bool>());
    d.Send({{"cmd", "wait"}, {"seconds", 1.5}});
    EXPECT_NE(d.Send({{"cmd", "pixel"}, {"x", 270}, {"y", 142}})["rgb"], before);
}
