// The last level of a day played through the QA driver as a new player plays it: the customer's nail, the share
// panel, the unlock panel, then the day reward, which is paid, and the next level.
#include "DriverProcess.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>

using nlohmann::json;

namespace
{
// A field of an object, or null: reading a const json by a missing key would abort.
const json& At(const json& j, const char* key)
{
    static const json none;
    return j.is_object() && j.contains(key) ? j[key] : none;
}

bool Listed(const json& state, const char* list, const std::string& name)
{
    const json& names = At(state, list);
    return names.is_array() && std::find(names.begin(), names.end(), name) != names.end();
}

json WaitPressable(DriverProcess& d, const std::string& name, float seconds)
{
    return WaitState(d, seconds, [&name](const json& s) { return Listed(s, "pressable", name); });
}

// Paints one dip of the first pot into the work, then asks for the score and goes on: the share panel opens.
::testing::AssertionResult PaintAndScore(DriverProcess& d)
{
    auto potTouch = [](const json& st) -> json
    {
        const json& pots = At(st, "pots");
        return pots.is_array() && !pots.empty() ? At(pots[0], "touch") : json();
    };
    json s = WaitState(d, 8,
                       [&potTouch](const json& st)
                       { return At(st, "phase") == "Play" && potTouch(st).is_array() && At(st, "work").is_object(); });
    if (!potTouch(s).is_array() || !At(s, "work").is_object())
        return ::testing::AssertionFailure() << "no pot to dip into: " << s.dump();
    d.Send({{"cmd", "wait"}, {"seconds", 1.0}}); // the customer's hand settles
    const json pot = potTouch(d.Send({{"cmd", "state"}}));
    if (!pot.is_array()) return ::testing::AssertionFailure() << "the pot went out of reach";
    Touch(d, "down", pot[0], pot[1]);
    Touch(d, "up", pot[0], pot[1]);
    d.Send({{"cmd", "wait"}, {"seconds", 0.8}});
    const json rect = At(At(d.Send({{"cmd", "state"}}), "work"), "screen");
    if (!rect.is_array() || rect.size() != 2) return ::testing::AssertionFailure() << "the work left the screen";
    const float cx = (rect[0][0].get<float>() + rect[1][0].get<float>()) * 0.5f;
    const float cy = (rect[0][1].get<float>() + rect[1][1].get<float>()) * 0.5f;
    // The pen follows the finger's motion, not its place: steer it over the nail, then circle there.
    float fx = 270, fy = 480;
    Touch(d, "down", fx, fy);
    for (int f = 0; f < 400 && At(At(d.Send({{"cmd", "state"}}), "pen"), "dips") < 1; f++)
    {
        const json pen = At(At(d.Send({{"cmd", "state"}}), "pen"), "screen");
        if (!pen.is_array()) break;
        const float tx = cx + 12 * std::cos(f * 0.5f), ty = cy + 12 * std::sin(f * 0.5f);
        fx += std::clamp((tx - pen[0].get<float>()) * 0.5f, -30.0f, 30.0f);
        fy += std::clamp((ty - pen[1].get<float>()) * 0.5f, -30.0f, 30.0f);
        Touch(d, "move", fx, fy);
    }
    Touch(d, "up", fx, fy);
    s = WaitPressable(d, "nextStepButton", 3);
    if (At(d.Send({{"cmd", "click"}, {"name", "nextStepButton"}}), "ok") != true)
        return ::testing::AssertionFailure() << "no next-step button: " << s.dump();
    s = WaitPressable(d, "nextButton", 5);
    if (At(d.Send({{"cmd", "click"}, {"name", "nextButton"}}), "ok") != true)
        return ::testing::AssertionFailure() << "no next button after the score: " << s.dump();
    return ::testing::AssertionSuccess();
}

// Clicks `name` once a press would reach it and its panel has popped in; with `advert`, the next advert pays.
::testing::AssertionResult Press(DriverProcess& d, const std::string& name, bool advert = false)
{
    json s = WaitPressable(d, name, 6);
    d.Send({{"cmd", "wait"}, {"seconds", 0.5}}); // a panel pops in before a player taps it
    if (advert) d.Send({{"cmd", "ads"}, {"next", "reward"}});
    json answer = d.Send({{"cmd", "click"}, {"name", name}});
    if (At(answer, "ok") != true) return ::testing::AssertionFailure() << answer.dump() << "\n" << s.dump();
    return ::testing::AssertionSuccess();
}
} // namespace

// Level 18 closes day 3 (reward 200) while the next item's bar is still filling. Declined, the day pays nothing
// more than the share; with the adverts the share is paid five times and the day reward once. Either way the
// stored level moves on and level 19 starts.
TEST(DayEnd, Game3DayEndAfterTheUnlockPanelPaysTheDayAndStartsTheNextLevel)
{
    for (bool ads : {false, true})
    {
        SCOPED_TRACE(ads ? "watching the adverts" : "declining");
        DriverProcess d(FreshDataDir(ads ? "dayend-ads" : "dayend-decline"));
        d.Send({{"cmd", "set_pref"}, {"key", "Level"}, {"value", 18}});
        d.Send({{"cmd", "reload"}});
        d.Send({{"cmd", "step"}, {"frames", 2}});
        json s = d.Send({{"cmd", "state"}});
        ASSERT_EQ(s["gameType"], "Game3") << s.dump();
        ASSERT_TRUE(d.Send({{"cmd", "click"}, {"name", "startButton"}})["ok"].get<bool>());
        ASSERT_TRUE(PaintAndScore(d));

        s = WaitPressable(d, "noThank", 4);
        ASSERT_TRUE(Listed(s, "visible", "share")) << s.dump();
        const int money = s["money"].get<int>();
        const int share = static_cast<int>(s["colorRatio"].get<double>() * 0.01 * s["rewardMoney"].get<double>());
        ASSERT_TRUE(ads ? Press(d, "RewardX3Button", true) : Press(d, "noThank"));

        // The item's bar fills; Continue leads on and the panel makes way for the day reward.
        ASSERT_TRUE(Press(d, "continueButton"));
        s = WaitPressable(d, "profitButton", 4);
        ASSERT_TRUE(Listed(s, "visible", "profitUI")) << s.dump();
        EXPECT_FALSE(Listed(s, "visible", "plane")) << "the unlock panel stayed open";
        const int afterShare = s["money"].get<int>();
        EXPECT_EQ(afterShare - money, ads ? 5 * share : share) << s.dump();
        ASSERT_TRUE(ads ? Press(d, "profitButton", true) : Press(d, "profitNoThankButton"));

        s = WaitState(d, 6, [](const json& st) { return At(st, "level") == 19 && At(st, "phase") == "Prepare"; });
        ASSERT_EQ(s["level"], 19) << s.dump();
        EXPECT_EQ(s["money"].get<int>() - afterShare, ads ? 200 : 0) << "the day reward, once";
        EXPECT_EQ(d.Send({{"cmd", "prefs"}})["prefs"]["Level"], 19);
        ASSERT_TRUE(Press(d, "startButton"));
        s = WaitState(d, 2, [](const json& st) { return At(st, "phase") != "Prepare"; });
        EXPECT_NE(s["phase"], "Prepare") << "the next level takes its start";
        d.Send({{"cmd", "quit"}});
        EXPECT_EQ(d.Wait(), 0);
    }
}
