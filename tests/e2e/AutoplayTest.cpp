#include "DriverProcess.h"
#include "Picture.h"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>

using nlohmann::json;

namespace
{
struct DemoRun
{
    int status = -1;
    std::vector<std::string> lines; // standard output, one per level
};

// Runs `salon demo` with `args` (the log goes to the data folder).
DemoRun RunDemo(const std::string& dataDir, const std::string& args)
{
    DemoRun run;
    std::string command =
        std::string(SALON_BINARY) + " demo --data-dir " + dataDir + " " + args + " 2>" + dataDir + "/demo.log";
    FILE* out = popen(command.c_str(), "r");
    if (!out) return run;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, out))
    {
        std::string line = buffer;
        if (!line.empty() && line.back() == '\n') line.pop_back();
        run.lines.push_back(line);
    }
    int status = pclose(out);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// The stored values of a data folder, as the game wrote them.
json StoredSettings(const std::string& dataDir)
{
    std::ifstream in(dataDir + "/settings.json");
    std::stringstream text;
    text << in.rdbuf();
    json settings = json::parse(text.str(), nullptr, false);
    return settings.is_discarded() ? json::object() : settings;
}

int StoredMoney(const json& settings)
{
    json center = settings.value("data_center", json());
    if (!center.is_string()) return -1;
    json items = json::parse(center.get<std::string>(), nullptr, false);
    if (items.is_discarded()) return -1;
    for (size_t i = 0; i < items["keys"].size(); i++)
        if (items["keys"][i] == "Money") return items["values"][i].get<int>();
    return -1;
}

std::string LogOf(const std::string& dataDir, const char* file)
{
    std::ifstream in(dataDir + "/" + file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
} // namespace

// The shipped levels 1 to 7 hold every game type; the bot plays them from a first launch as a player would,
// the store keeps where it got and what it earned, and each level leaves its pictures.
TEST(Autoplay, DemoPlaysEveryGameTypeFromAFirstLaunchAndTheStoreKeepsLevelAndMoney)
{
    const std::string dir = FreshDataDir("demo-types");
    const std::string out = dir + "/pictures";
    DemoRun run = RunDemo(dir, "--levels 7 --seed 3 --out " + out);
    ASSERT_EQ(run.status, 0) << LogOf(dir, "demo.log");
    ASSERT_EQ(run.lines.size(), 8u) << LogOf(dir, "demo.log");

    std::set<std::string> types;
    int lastMoney = -1;
    for (size_t i = 0; i + 1 < run.lines.size(); i++)
    {
        int level = 0, score = 0, money = 0;
        char type[16] = {};
        ASSERT_EQ(std::sscanf(run.lines[i].c_str(), "level %d %15s score %d money %d", &level, type, &score, &money), 4)
            << run.lines[i];
        EXPECT_EQ(level, static_cast<int>(i) + 1) << run.lines[i];
        // Dosing in the recipe's proportions matches the target.
        EXPECT_GE(score, 99) << run.lines[i];
        EXPECT_GE(money, lastMoney) << "money never goes down in play: " << run.lines[i];
        types.insert(type);
        lastMoney = money;

        // Every level's start, painting, score and end, as PNG files.
        std::string lower = type;
        for (char& c : lower)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        for (const char* moment : {"start", "painted", "score", "end"})
        {
            char name[96];
            std::snprintf(name, sizeof name, "/level%02d-%s-%s.png", level, lower.c_str(), moment);
            std::ifstream png(out + name, std::ios::binary);
            ASSERT_TRUE(png.good()) << name;
            char magic[8] = {};
            png.read(magic, 8);
            EXPECT_EQ(std::string(magic + 1, 3), "PNG") << name;
        }
        // Each picture shows its own moment: the start has the green PLAY button, the painting has it gone.
        const float playGreen[3] = {81 / 255.0f, 185 / 255.0f, 119 / 255.0f};
        const std::string prefix = out + "/level" + (level < 10 ? "0" : "") + std::to_string(level) + "-" + lower;
        const Picture start(prefix + "-start.png"), painted(prefix + "-painted.png");
        ASSERT_TRUE(start.ok() && painted.ok()) << prefix;
        EXPECT_LT(start.At(150, 115).Distance(playGreen), 0.05f) << prefix << "-start.png";
        EXPECT_GT(painted.At(150, 115).Distance(playGreen), 0.15f) << prefix << "-painted.png";
    }
    EXPECT_EQ(types, (std::set<std::string>{"Normal", "Game1", "Game2", "Game3", "Game4"}));
    EXPECT_GT(lastMoney, 0) << "customer and pouring levels pay";

    // After the level lines, one summary: levels, game and wall seconds, their ratio, the money.
    int played = 0, money = 0;
    double game = 0, wall = 0, ratio = 0;
    ASSERT_EQ(std::sscanf(run.lines.back().c_str(),
                          "played %d levels: %lf game s in %lf wall s (%lf x real time), money %d", &played, &game,
                          &wall, &ratio, &money),
              5)
        << run.lines.back();
    EXPECT_EQ(played, 7);
    EXPECT_EQ(money, lastMoney);
    EXPECT_GT(game, 7 * 5.0) << "every level takes seconds of play";
    EXPECT_GT(wall, 0);
    EXPECT_NEAR(ratio, game / wall, 0.1 + 0.06 * ratio) << "printed to one decimal";

    json settings = StoredSettings(dir);
    EXPECT_EQ(settings.value("Level", 0), 8) << settings.dump();
    EXPECT_EQ(StoredMoney(settings), lastMoney) << settings.dump();
}

// With adverts the bot buys the dye tips and takes the five-fold share of a customer level.
TEST(Autoplay, DriverAutoplayTakesTheAdvertPathWhenTold)
{
    DriverProcess d(FreshDataDir("autoplay-ads"));
    d.Send({{"cmd", "set_pref"}, {"key", "Level"}, {"value", 2}});
    d.Send({{"cmd", "reload"}});
    d.Send({{"cmd", "step"}, {"frames", 2}});
    json before = d.Send({{"cmd", "state"}});
    ASSERT_EQ(before["gameType"], "Game3") << before.dump();
    const int reward = before["rewardMoney"].get<int>();

    json answer = d.Send({{"cmd", "autoplay"}, {"levels", 1}, {"ads", true}});
    ASSERT_TRUE(answer["ok"].get<bool>()) << answer.dump();
    ASSERT_EQ(answer["levels"].size(), 1u);
    EXPECT_EQ(answer["levels"][0]["level"], 2);
    EXPECT_EQ(d.Send({{"cmd", "prefs"}})["prefs"]["Level"], 3);

    // A full match shares the whole reward (the score's float share may round it down by one), five times.
    const int money = answer["levels"][0]["money"].get<int>();
    EXPECT_GE(money, 5 * (reward - 1)) << answer.dump();
    EXPECT_LE(money, 5 * reward) << answer.dump();
    const std::string events = d.Send({{"cmd", "events"}}).dump();
    EXPECT_NE(events.find("ShareUI_Reward"), std::string::npos);
    EXPECT_NE(events.find("ShowTips_Rewrad"), std::string::npos);
}

TEST(Autoplay, DemoRefusesBadArguments)
{
    const std::string dir = FreshDataDir("demo-args");
    for (const char* args : {"--levels 0", "--levels many", "--out", "--fly"})
    {
        DemoRun run = RunDemo(dir, args);
        EXPECT_EQ(run.status, 2) << args;
        EXPECT_TRUE(run.lines.empty()) << args;
    }
}
