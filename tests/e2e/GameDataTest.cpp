#include "DriverProcess.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

using nlohmann::json;

namespace
{
std::string ReadAll(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

json ShippedDocument()
{
    return json::parse(ReadAll(std::string(SALON_ASSETS_DIR) + "/game_data.json"));
}

// Runs the salon binary with `args` (and `input` on standard input); the exit status, standard error in `err`.
int RunSalon(const std::string& args, const std::string& input, std::string& err, const std::string& dir)
{
    std::string errFile = dir + "/stderr.txt", inFile = dir + "/stdin.txt";
    std::ofstream(inFile) << input;
    std::string command = std::string(SALON_BINARY) + " " + args + " <" + inFile + " >/dev/null 2>" + errFile;
    int status = std::system(command.c_str());
    err = ReadAll(errFile);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
} // namespace

// A player's saved progress, and a document that cannot be played: whatever the mode, the start stops with
// every reason, and the saved file is left byte for byte as it was.
TEST(GameData, ABrokenDocumentStopsEveryModeWithItsReasonsAndLeavesTheSavesAlone)
{
    const std::string dir = FreshDataDir("broken-data");
    json doc = ShippedDocument();
    doc["levels"][0]["skyIndex"] = 9;
    doc["levels"][3]["nailDataId"] = 999;
    const std::string file = dir + "/broken.json";
    std::ofstream(file) << doc.dump(1);
    const std::string saves = dir + "/saves";
    std::filesystem::create_directories(saves);
    const std::string stored = R"({"Level": 7, "data_center": "{\"keys\":[\"Money\"],\"values\":[500]}"})";
    std::ofstream(saves + "/settings.json") << stored;

    const std::string common = "--data " + file + " --data-dir " + saves;
    struct Mode
    {
        const char* what;
        std::string args;
        std::string input;
    };
    const Mode modes[] = {
        {"headless", "--headless --frames 30 " + common, ""},
        {"headless with a picture", "--headless --frames 2 --screenshot " + dir + "/error.png " + common, ""},
        {"driver", "--drive " + common, R"({"cmd":"state"})" "\n" R"({"cmd":"quit"})" "\n"},
        {"demo", "demo --no-pictures --levels 2 " + common, ""},
    };
    for (const Mode& m : modes)
    {
        std::string err;
        EXPECT_EQ(RunSalon(m.args, m.input, err, dir), 1) << m.what << "\n" << err;
        EXPECT_NE(err.find("error: levels[0] (id 1) skyIndex: 9 is outside 1..8\n"), std::string::npos) << m.what;
        EXPECT_NE(err.find("error: levels[3] (id 4) nailDataId: no nail design with id 999\n"), std::string::npos)
            << m.what;
        EXPECT_NE(err.find(file + ": the game data cannot be played (2 errors)"), std::string::npos) << m.what;
        EXPECT_EQ(ReadAll(saves + "/settings.json"), stored) << m.what;
    }
    // The picture shows what a window would: the reasons, not a level.
    EXPECT_GT(std::filesystem::file_size(dir + "/error.png"), 0u);

    std::string err;
    EXPECT_EQ(RunSalon("--headless --data " + dir + "/absent.json --data-dir " + saves, "", err, dir), 1);
    EXPECT_NE(err.find("error: " + dir + "/absent.json: cannot be opened: No such file or directory"),
              std::string::npos)
        << err;
    EXPECT_EQ(RunSalon("--headless --data " + dir + " --data-dir " + saves, "", err, dir), 1);
    EXPECT_NE(err.find("error: " + dir + ": is a directory, not a file"), std::string::npos) << err;
    EXPECT_EQ(ReadAll(saves + "/settings.json"), stored);
}

// A designer's document is played: the first level's target is the colour the document gives it, one the
// shipped document does not have, and a repeated id (the game keeps the last) does not stop the start.
TEST(GameData, AnotherDocumentIsPlayedInTheDriver)
{
    const std::string dir = FreshDataDir("other-data");
    json doc = ShippedDocument();
    doc["nailDatas"][0]["colors"] = json::array({"#1E90A0"});
    doc["nailDatas"][0]["mixColor"] = "#1E90A0";
    doc["nailDatas"].push_back(doc["nailDatas"][0]);
    const std::string file = dir + "/teal.json";
    std::ofstream(file) << doc.dump();

    DriverProcess d(dir + "/saves", {"--data", file});
    json s = d.Send({{"cmd", "state"}});
    ASSERT_TRUE(s["ok"].get<bool>()) << s.dump() << ReadAll(dir + "/saves/driver.log");
    EXPECT_EQ(s["level"], 1);
    ASSERT_TRUE(s["target"].is_array()) << s.dump();
    const int rgb[] = {0x1E, 0x90, 0xA0};
    for (int c = 0; c < 3; c++)
        EXPECT_NEAR(s["target"][c].get<double>() * 255.0, rgb[c], 0.6) << s.dump();
    EXPECT_TRUE(d.Send({{"cmd", "quit"}})["ok"].get<bool>());
    EXPECT_EQ(d.Wait(), 0);
}
