// Levels played through the QA driver as a player plays them: taps, drags and clicks, then what the store kept.
#include "DriverProcess.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

using nlohmann::json;

namespace
{
bool Visible(const json& state, const std::string& name)
{
    const json& names = state["visible"];
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Steps a frame at a time until `name` is among the visible names, for at most `seconds`.
json WaitVisible(DriverProcess& d, const std::string& name, float seconds)
{
    return WaitState(d, seconds, [&name](const json& s) { return Visible(s, name); });
}
} // namespace

// Level 1 from a first launch: each pot tapped as often as the recipe needs, every dip painted onto the paper,
// the score asked for and next pressed. A full match scores 100 and the store moves on to level 2.
TEST(PlayLevel, NormalLevelIsFinishedWithTapsAndDragsAndTheStoreMovesOn)
{
    DriverProcess d(FreshDataDir("play-normal"));
    ASSERT_TRUE(d.Send({{"cmd", "click"}, {"name", "startButton"}})["ok"].get<bool>());
    d.Send({{"cmd", "wait"}, {"seconds", 2.0}});

    json s = d.Send({{"cmd", "state"}});
    ASSERT_EQ(s["gameType"], "Normal") << s.dump();
    ASSERT_EQ(s["phase"], "Play") << s.dump();
    ASSERT_TRUE(s["pen"].is_object() && s["target"].is_array() && s["work"].is_object()) << s.dump();
    ASSERT_FALSE(s["pots"].empty()) << s.dump();
    const json rect = s["work"]["screen"];
    const float x0 = rect[0][0], y0 = rect[0][1], x1 = rect[1][0], y1 = rect[1][1];
    const float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f;

    int dips = 0;
    for (size_t i = 0; i < s["pots"].size(); i++)
    {
        for (int n = 0; n < s["pots"][i]["needCount"].get<int>(); n++)
        {
            const json pot = d.Send({{"cmd", "state"}})["pots"][i]["touch"];
            ASSERT_TRUE(pot.is_array()) << "pot " << i << " cannot be touched";
            Touch(d, "down", pot[0], pot[1]);
            Touch(d, "up", pot[0], pot[1]);
            d.Send({{"cmd", "wait"}, {"seconds", 0.8}});
            // A small circle in the middle of the paper until the dip is in the work.
            Touch(d, "down", cx, cy);
            for (int f = 0; f < 240 && d.Send({{"cmd", "state"}})["pen"]["dips"].get<int>() <= dips; f++)
                Touch(d, "move", cx + 40 * std::cos(f * 0.35f), cy + 40 * std::sin(f * 0.35f));
            Touch(d, "up", cx, cy);
            ASSERT_EQ(d.Send({{"cmd", "state"}})["pen"]["dips"].get<int>(), ++dips) << "pot " << i;
        }
    }
    // Rows across the whole sheet.
    Touch(d, "down", x0, y0);
    for (float y = y0; y <= y1; y += 20)
        for (float x = x0; x <= x1; x += 40)
            Touch(d, "move", (static_cast<int>((y - y0) / 20) % 2) ? x1 - (x - x0) : x, y);
    Touch(d, "up", x1, y1);

    s = WaitVisible(d, "nextStepButton", 2);
    ASSERT_TRUE(d.Send({{"cmd", "click"}, {"name", "nextStepButton"}})["ok"].get<bool>()) << s.dump();
    d.Send({{"cmd", "wait"}, {"seconds", 3.0}});
    s = WaitVisible(d, "nextButton", 3);
    EXPECT_EQ(s["readout"], 100) << s.dump();
    EXPECT_NEAR(s["progress"].get<double>(), 100.0, 0.5) << s.dump();

    ASSERT_TRUE(d.Send({{"cmd", "click"}, {"name", "nextButton"}})["ok"].get<bool>());
    json prefs;
    for (int i = 0; i < 10 && prefs["prefs"]["Level"] != 2; i++)
    {
        d.Send({{"cmd", "wait"}, {"seconds", 0.5}});
        prefs = d.Send({{"cmd", "prefs"}});
    }
    EXPECT_EQ(prefs["prefs"]["Level"], 2) << prefs.dump();
    d.Send({{"cmd", "step"}, {"frames", 2}});
    s = d.Send({{"cmd", "state"}});
    EXPECT_EQ(s["level"], 2);
    EXPECT_EQ(s["phase"], "Prepare");
}

namespace
{
// One level played by the bot from a stored level: the state before, and the bot's line for the level.
struct Played
{
    json before;
    json line;
    json prefs;
};

Played PlayOne(const std::string& name, int level, bool ads)
{
    DriverProcess d(FreshDataDir(name));
    d.Send({{"cmd", "set_pref"}, {"key", "Level"}, {"value", level}});
    d.Send({{"cmd", "reload"}});
    d.Send({{"cmd", "step"}, {"frames", 2}});
    Played p;
    p.before = d.Send({{"cmd", "state"}});
    json answer = d.Send({{"cmd", "autoplay"}, {"levels", 1}, {"ads", ads}});
    if (answer["ok"] == true && answer["levels"].size() == 1) p.line = answer["levels"][0];
    p.prefs = d.Send({{"cmd", "prefs"}})["prefs"];
    return p;
}
} // namespace

// The pouring level (7) ends in victory: its reward is paid at once and, with the triple button the bot
// presses, three times in all. The reward is drawn from the configured money range.
TEST(PlayLevel, PouringLevelEndsInVictoryAndTheTripleButtonPaysThreeTimes)
{
    std::ifstream file(std::string(SALON_ASSETS_DIR) + "/game_data.json");
    const json range = json::parse(file, nullptr, false)["userControl"]["money"];
    ASSERT_TRUE(range.is_array() && range.size() == 2);

    const Played p = PlayOne("pay-game4", 7, false);
    ASSERT_EQ(p.before["gameType"], "Game4") << p.before.dump();
    ASSERT_TRUE(p.line.is_object()) << p.before.dump();
    const int paid = p.line["money"].get<int>();
    EXPECT_EQ(paid % 3, 0) << p.line.dump();
    EXPECT_GE(paid / 3, range[0].get<int>()) << p.line.dump();
    EXPECT_LE(paid / 3, range[1].get<int>()) << p.line.dump();
    EXPECT_EQ(p.prefs["Level"], 8);
}

// The customer level (2) pays the score's share of its reward through the share panel's no-thanks button.
TEST(PlayLevel, CustomerLevelPaysTheScoresShareThroughItsSharePanel)
{
    const Played p = PlayOne("pay-game3", 2, false);
    ASSERT_EQ(p.before["gameType"], "Game3") << p.before.dump();
    ASSERT_TRUE(p.line.is_object()) << p.before.dump();
    const int reward = p.before["rewardMoney"].get<int>();
    const int score = p.line["score"].get<int>();
    EXPECT_GE(score, 99) << p.line.dump();
    // The share's float product is rounded down.
    const int money = p.line["money"].get<int>();
    EXPECT_LE(money, score * reward / 100 + 1) << p.line.dump();
    EXPECT_GE(money, score * reward / 100 - 1) << p.line.dump();
    EXPECT_EQ(p.prefs["Level"], 3);
}

namespace
{
// The pen follows the finger's motion, not its place: moves the held finger until the pen is over `target`.
void SteerPen(DriverProcess& d, float& fx, float& fy, float tx, float ty)
{
    for (int f = 0; f < 90; f++)
    {
        const json pen = d.Send({{"cmd", "state"}})["pen"]["screen"];
        const float dx = tx - pen[0].get<float>(), dy = ty - pen[1].get<float>();
        if (std::abs(dx) < 3 && std::abs(dy) < 3) return;
        fx += std::clamp(dx * 0.5f, -30.0f, 30.0f);
        fy += std::clamp(dy * 0.5f, -30.0f, 30.0f);
        Touch(d, "move", fx, fy);
    }
}
} // namespace

// A pouring level played carelessly: one cup poured for a moment, one stroke over the nail. The nail is judged
// unfinished, the failure panel pays nothing, and its retry plays the same level again.
TEST(PlayLevel, HalfPaintedNailEndsInFailureWithNothingPaidAndRetryPlaysTheLevelAgain)
{
    DriverProcess d(FreshDataDir("play-fail"));
    d.Send({{"cmd", "set_pref"}, {"key", "Level"}, {"value", 7}});
    d.Send({{"cmd", "reload"}});
    d.Send({{"cmd", "step"}, {"frames", 2}});
    ASSERT_TRUE(d.Send({{"cmd", "click"}, {"name", "startButton"}})["ok"].get<bool>());
    json s = WaitState(d, 5, [](const json& st) { return st["phase"] == "Dump" && !st["cups"].empty(); });
    ASSERT_EQ(s["gameType"], "Game4") << s.dump();
    d.Send({{"cmd", "wait"}, {"seconds", 2.0}});

    const json cup = d.Send({{"cmd", "state"}})["cups"][0]["touch"];
    ASSERT_TRUE(cup.is_array()) << "the first cup cannot be touched";
    Touch(d, "down", cup[0], cup[1]);
    Touch(d, "up", cup[0], cup[1]);
    d.Send({{"cmd", "wait"}, {"seconds", 1.5}});
    const json bottle = d.Send({{"cmd", "state"}})["bottle"]["touch"];
    ASSERT_TRUE(bottle.is_array()) << "the bottle cannot be touched";
    Touch(d, "down", bottle[0], bottle[1]);
    d.Send({{"cmd", "wait"}, {"seconds", 1.0}});
    Touch(d, "up", bottle[0], bottle[1]);

    s = WaitVisible(d, "dumpDyeNextStepButton", 2);
    ASSERT_TRUE(d.Send({{"cmd", "click"}, {"name", "dumpDyeNextStepButton"}})["ok"].get<bool>()) << s.dump();
    s = WaitState(d, 8, [](const json& st) { return st["phase"] == "DrawNail" && st["pen"]["isDye"] == true; });
    ASSERT_EQ(s["phase"], "DrawNail") << s.dump();
    d.Send({{"cmd", "wait"}, {"seconds", 1.5}});

    s = d.Send({{"cmd", "state"}});
    ASSERT_TRUE(s["work"].is_object()) << s.dump();
    const json rect = s["work"]["screen"];
    const float x0 = rect[0][0], x1 = rect[1][0], y = (rect[0][1].get<float>() + rect[1][1].get<float>()) * 0.5f;
    float fx = 270, fy = 480;
    Touch(d, "down", fx, fy);
    for (float x = x0; x <= x1; x += 8)
        SteerPen(d, fx, fy, x, y);
    Touch(d, "up", fx, fy);
    const double share = d.Send({{"cmd", "state"}})["pen"]["nailShare"].get<double>();
    EXPECT_GT(share, 0.0);
    EXPECT_LT(share, 0.9);

    s = WaitVisible(d, "drawNailNextStepButton", 2);
    ASSERT_TRUE(d.Send({{"cmd", "click"}, {"name", "drawNailNextStepButton"}})["ok"].get<bool>()) << s.dump();
    s = WaitVisible(d, "failPanel", 4);
    EXPECT_TRUE(Visible(s, "failPanel")) << s.dump();
    EXPECT_FALSE(Visible(s, "victoryPanel"));
    EXPECT_EQ(s["money"], 0);

    ASSERT_TRUE(d.Send({{"cmd", "click"}, {"name", "retryButton"}})["ok"].get<bool>());
    s = WaitState(d, 3, [](const json& st) { return st["phase"] == "Prepare"; });
    EXPECT_EQ(s["level"], 7) << s.dump();
    EXPECT_EQ(s["money"], 0);
    EXPECT_EQ(d.Send({{"cmd", "prefs"}})["prefs"]["Level"], 7);
}
