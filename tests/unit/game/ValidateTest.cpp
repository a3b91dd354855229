/*
 * Checks the validator of the game document, both as a function returning a list of problems and
 * as a command that prints them and returns a status. Most tests take the shipped document, damage
 * one thing in it and look for the exact message, which ties the wording and the record paths to
 * these tests. Errors make the command return 1, while warnings are kept apart and must not count
 * as errors. The expected numbers come from the shipped data, so editing that data can change
 * them.
 */
#include "app/ValidateMode.h"
#include "engine/Json.h"
#include "tests/unit/game/GameFixture.h"

#include <algorithm>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>

using engine::Json;
using salon::ConfigProblem;

// Adds helpers for both ways in: Errors and Joined turn a problem list into text that is readable
// in a failure, and RunOn goes through the command itself.
class ValidateTest : public GameTest
{
protected:
    // Drops the warnings, so an empty result means the document has no errors, not that it has no
    // remarks.
    static std::vector<std::string> Errors(const std::vector<ConfigProblem>& problems)
    {
        std::vector<std::string> lines;
        for (const ConfigProblem& p : problems)
            if (!p.warning) lines.push_back(p.Text());
        return lines;
    }
    static std::string Joined(const std::vector<std::string>& lines)
    {
        std::string all;
        for (const std::string& l : lines)
            all += l + "\n";
        return all;
    }
    // Runs the command on `text` as a file and returns its status; `output` is replaced by
    // whatever it printed.
    int RunOn(const std::string& text, std::string& output)
    {
        std::string file = (dataDir / "doc.json").string();
        // Binary mode keeps the bytes as given, which the line and column checks depend on. The
        // stream is a temporary, so the file is flushed and closed at the end of this statement,
        // before the command reads it.
        std::ofstream(file, std::ios::binary) << text;
        std::string arg0 = "validate";
        // The strings must outlive the call, since argv only points into them.
        std::vector<char*> argv{arg0.data(), file.data()};
        // Every capture has to be fetched again before the next one starts, as GoogleTest allows
        // only one capture of stdout at a time.
        testing::internal::CaptureStdout();
        int status = salon::RunValidate(2, argv.data());
        output = testing::internal::GetCapturedStdout();
        return status;
    }
};

TEST_F(ValidateTest, TheShippedDocumentHasNoErrors)
{
    std::vector<ConfigProblem> problems = salon::ValidateDocument(ShippedDocument(), "game_data.json");
    EXPECT_EQ(Joined(Errors(problems)), "");
    std::string output;
    EXPECT_EQ(RunOn(ShippedDocument(), output), 0) << output;
    // The leading space matters: without it "10 errors" would match as well.
    EXPECT_NE(output.find(" 0 errors"), std::string::npos) << output;
}

TEST_F(ValidateTest, UnresolvedAssetsAreListedWithTheirResourcePath)
{
    Json doc = Json::parse(ShippedDocument());
    // Two records are damaged in one document, so the test also shows that the validator goes on
    // after the first unresolved name. A mesh name is looked up under Model/ and a texture name
    // under Texture/.
    doc["penTools"][0]["mashName"] = "pen_nowhere";
    doc["nailDatas"][0]["diffuseTex"] = "tex_nowhere";
    std::vector<ConfigProblem> problems = salon::ValidateDocument(doc.dump(), "doc");
    auto has = [&problems](const std::string& text)
    {
        // Needs the whole text to match, and a match that is only a warning still gives false.
        for (const ConfigProblem& p : problems)
            if (p.Text() == text) return !p.warning;
        return false;
    };
    EXPECT_TRUE(has("penTools[0] (id 1) mashName: no resource \"Model/pen_nowhere\" under assets/"));
    EXPECT_TRUE(has("nailDatas[0] (id 1) diffuseTex: no resource \"Texture/tex_nowhere\" under assets/"));
}

TEST_F(ValidateTest, EachBrokenDocumentGetsItsMessage)
{
    struct Case
    {
        const char* what;
        // Damages a fresh copy of the shipped document in place. It should break just the one rule
        // under test, so several cases also adjust a neighbouring field.
        std::function<void(Json&)> breakIt;
        std::string message; // a fragment of one error line (of a warning line when `warning`)
        bool warning = false;
    };
    const std::vector<Case> cases = {
        {"repeated design id: the game keeps the last, so a warning",
         [](Json& d)
         {
             // The shipped list has 48 designs, so the appended one gets index 48 in the message,
             // while its id 1 points back to nailDatas[0].
             d["nailDatas"].push_back({{"id", 1},
                                       {"colors", {"#123456"}},
                                       {"colorCount", {1}},
                                       {"nailName", "nail_round"},
                                       {"diffuseTex", ""},
                                       {"mixColor", "#123456"}});
         },
         "nailDatas[48] (id 1) id: repeats the id of nailDatas[0]; the game keeps this one", true},
        {"level id out of the run", [](Json& d) { d["levels"][1]["id"] = 1; },
         "levels id: no level with id 2 (ids must run 1..72)"},
        {"negative map", [](Json& d) { d["levels"][5]["mapId"] = -1; },
         "levels[5] (id 6) mapId: -1 is not a map of the game (1..1)"},
        {"unknown map", [](Json& d) { d["levels"][5]["mapId"] = 7; },
         "levels[5] (id 6) mapId: 7 is not a map of the game (1..1)"},
        {"negative day", [](Json& d) { d["levels"][5]["day"] = -2; }, "levels[5] (id 6) day: -2; days count from 1"},
        {"day that disagrees with the day table", [](Json& d) { d["levels"][5]["day"] = 4; },
         "levels[5] (id 6) day: 4, but userControl.day puts level 6 in day 2", true},
        {"negative showAd", [](Json& d) { d["levels"][5]["showAd"] = -1; }, "levels[5] (id 6) showAd: -1 is negative"},
        {"missing level nailName", [](Json& d) { d["levels"][5].erase("nailName"); },
         "levels[5] (id 6) nailName: missing: every level names its nail mesh"},
        {"level nailName that names no mesh", [](Json& d) { d["levels"][5]["nailName"] = "nail_blob"; },
         "levels[5] (id 6) nailName: no resource \"Model/nail_blob\" under assets/"},
        {"empty design nailName", [](Json& d) { d["nailDatas"][3]["nailName"] = ""; },
         "nailDatas[3] (id 4) nailName: no resource \"Model/\" under assets/"},
        {"icon that names no picture", [](Json& d) { d["fingerNailDatas"][2]["iconName"] = "icon_none"; },
         "fingerNailDatas[2] (id 3) iconName: no resource \"Texture/icon_none\" under assets/"},
        {"negative interstitial time", [](Json& d) { d["adsConfig"]["interstitialAdTime"] = -5; },
         "adsConfig interstitialAdTime: -5 is negative"},
        {"negative safe duration", [](Json& d) { d["adsConfig"]["nextLevelSafeDuration"] = -30; },
         "adsConfig nextLevelSafeDuration: -30 is negative"},
        {"negative retry step", [](Json& d) { d["adsConfig"]["retryAdSeq"][1] = -4; },
         "adsConfig retryAdSeq[1]: -4 is negative"},
        {"negative unlock level", [](Json& d) { d["unlockDatas"][0]["level"] = -1; },
         "unlockDatas[0] (id 1) level: -1 is negative"},
        {"negative day reward", [](Json& d) { d["userControl"]["dayReward"][0] = -10; },
         "userControl dayReward[0]: -10 is negative"},
        {"item without a name", [](Json& d) { d["penTools"][1]["text"] = ""; },
         "penTools[1] (id 2) text: empty: the unlock panel shows the item by this name"},
        {"doses beyond what a level can mix", [](Json& d) { d["nailDatas"][1]["colorCount"][0] = 2000000000; },
         "nailDatas[1] (id 2) colorCount[0]: 2000000000 doses; the target is mixed one dose at a time, at most 100"},
        {"a day longer than the day bar", [](Json& d) { d["userControl"]["day"][10] = 100000; },
         "userControl day[10]: a day of 99936 levels; the day bar shows one mark a level, at most 100"},
        {"missing design", [](Json& d) { d["levels"][0]["nailDataId"] = 999; },
         "levels[0] (id 1) nailDataId: no nail design with id 999"},
        {"missing pen of an unlock", [](Json& d) { d["unlockDatas"][2]["typeId"] = 99; },
         "unlockDatas[2] (id 3) typeId: no pen with id 99"},
        {"no default nail shape", [](Json& d) { d["fingerNailDatas"][0]["id"] = 100; },
         "fingerNailDatas id: no nail shape with id 1"},
        {"no default pen", [](Json& d) { d["penTools"][0]["id"] = 100; }, "penTools id: no pen with id 1"},
        {"sky out of range", [](Json& d) { d["levels"][3]["skyIndex"] = 0; },
         "levels[3] (id 4) skyIndex: 0 is outside 1..8"},
        {"game type out of range", [](Json& d) { d["levels"][3]["gameType"] = 5; },
         "levels[3] (id 4) gameType: 5 is outside 0..4"},
        {"colour that does not parse", [](Json& d) { d["nailDatas"][1]["colors"][0] = "pink"; },
         "nailDatas[1] (id 2) colors[0]: \"pink\" is not a #RRGGBB colour"},
        {"counts shorter than colours", [](Json& d) { d["nailDatas"][1]["colorCount"] = Json::array({1}); },
         "nailDatas[1] (id 2) colorCount: 1 entries for 2 colours"},
        {"negative dose", [](Json& d) { d["nailDatas"][1]["colorCount"][0] = -1; },
         "nailDatas[1] (id 2) colorCount[0]: -1 doses is negative"},
        {"money bounds",
         [](Json& d) {
             // Equal bounds are the edge case: the lower one must be strictly below the upper.
             d["userControl"]["money"] = Json::array({50, 50});
         },
         "userControl money: lower bound 50 is not below the upper 50"},
        {"day not ascending", [](Json& d) { d["userControl"]["day"][3] = 5; },
         "userControl day[3]: 5 does not follow 11 in ascending order"},
        {"one day entry",
         [](Json& d)
         {
             // The rewards are cut to one entry along with the days, so the lists still agree in
             // length and the shortage is the only thing wrong with them.
             d["userControl"]["day"] = Json::array({0});
             d["userControl"]["dayReward"] = Json::array({0});
         },
         "userControl day: 1 entries; needs at least 2"},
        {"day rewards of another length", [](Json& d) { d["userControl"]["dayReward"].erase(0); },
         "userControl dayReward: 10 entries for 11 days entries"},
        {"too few levels for the replay loop",
         [](Json& d)
         {
             // Levels go from the end, so the remaining ids still run from 1 without a gap. Sixty
             // satisfies the minimum for the content but not the replay loop, which needs 68.
             while (d["levels"].size() > 60)
                 d["levels"].erase(d["levels"].size() - 1);
         },
         "levels: 60 levels; the replay loop after day[9] = 64 needs at least 68"},
        {"schedule without an owned head",
         [](Json& d)
         {
             // Every record at the head of the schedule is moved, since a single one left at order
             // 0 or below would satisfy the rule.
             for (Json& u : d["unlockDatas"])
                 if (u["order"].get<int>() <= 0)
                 {
                     u["order"] = 20;
                     // Once scheduled, a record needs at least one level; setting it keeps that
                     // other error out of this case.
                     u["needLevel"] = 1;
                 }
         },
         "unlockDatas order: no record of order 0 or below at the head of the schedule"},
        {"scheduled unlock without levels", [](Json& d) { d["unlockDatas"][2]["needLevel"] = 0; },
         "unlockDatas[2] (id 3) needLevel: 0; a scheduled unlock needs at least 1"},
        {"unknown unlock type", [](Json& d) { d["unlockDatas"][2]["typeName"] = "hat"; },
         "unlockDatas[2] (id 3) typeName: \"hat\" is neither \"nail\" nor \"pen\""},
        {"no shop prices", [](Json& d) { d["userControl"]["shopCost"] = Json::array(); },
         "userControl shopCost: no prices"},
        {"wrong type", [](Json& d) { d["levels"][0]["gameType"] = 1.5; }, "gameType"},
        {"missing member", [](Json& d) { d.erase("userControl"); }, "userControl"},
        {"fewer levels than the content has",
         [](Json& d)
         {
             // One fewer than the 60 levels the content must have, so this lands just on the wrong
             // side of that limit.
             while (d["levels"].size() > 59)
                 d["levels"].erase(d["levels"].size() - 1);
         },
         "levels: 59 levels; the content has at least 60"},
        {"two designs asking for one colour",
         [](Json& d)
         {
             Json copy = d["nailDatas"][0];
             // The copy keeps the id of the record it replaces; otherwise the case would also
             // repeat an id, which is a different problem.
             copy["id"] = d["nailDatas"][1]["id"];
             d["nailDatas"][1] = copy;
         },
         "is too close to that of nailDatas[0] (id 1)"},
        {"shown colour not the target", [](Json& d) { d["nailDatas"][1]["mixColor"] = "#000000"; },
         "nailDatas[1] (id 2) mixColor: #000000 is not the target #"},
        {"too many doses", [](Json& d) { d["nailDatas"][1]["colorCount"][0] = 4; },
         "nailDatas[1] (id 2) colorCount[0]: 4 doses; every colour takes 1..3"},
        {"a type missing early",
         [](Json& d)
         {
             // Indices 0..7 are the levels with ids 1..8. Game type 4 is replaced by 0 there and
             // left alone in later levels, so it is missing only from the opening stretch.
             for (int i = 0; i < 8; i++)
                 if (d["levels"][i]["gameType"] == 4) d["levels"][i]["gameType"] = 0;
         },
         "levels gameType: game type 4 is not played within levels 1..8"},
        {"default pen not owned",
         [](Json& d)
         {
             // This is the unlock record of the default pen. A positive order puts it in the
             // schedule instead of among the items owned from the start, and needLevel 1 keeps the
             // record otherwise valid.
             d["unlockDatas"][1]["order"] = 30;
             d["unlockDatas"][1]["needLevel"] = 1;
         },
         "penTools[0] (id 1) id: the default item's unlock record 2 has order 30"},
        {"falling prices", [](Json& d) { d["userControl"]["shopCost"][1] = 100; },
         "userControl shopCost[1]: 100 falls below the previous 400"},
    };
    // Parsed once and copied for each case, so the damage from one case cannot reach the next.
    const Json shipped = Json::parse(ShippedDocument());
    for (const Case& c : cases)
    {
        Json doc = shipped;
        c.breakIt(doc);
        // The edited document is written back to text because the validator takes text; the name
        // "doc" stands in for a file name.
        std::vector<ConfigProblem> problems = salon::ValidateDocument(doc.dump(), "doc");
        std::string lines;
        for (const ConfigProblem& p : problems)
            if (p.warning == c.warning) lines += p.Text() + "\n";
        // A fragment is enough, as one damaged field may cause further problems beside the
        // expected one.
        EXPECT_NE(lines.find(c.message), std::string::npos) << c.what << "\n" << lines;
        if (c.warning)
        {
            // A case that expects a warning must leave the document free of errors, or the command
            // would reject it.
            EXPECT_EQ(Joined(Errors(problems)), "") << c.what;
        }
    }
}

TEST_F(ValidateTest, ABrokenFileExitsWithOneAndOneLineAProblem)
{
    Json doc = Json::parse(ShippedDocument());
    doc["levels"][3]["skyIndex"] = 0;
    // A second, unrelated fault: both must be printed, each on its own line with the "error: "
    // prefix.
    doc["levels"][4]["gameType"] = 9;
    std::string output;
    EXPECT_EQ(RunOn(doc.dump(), output), 1);
    EXPECT_NE(output.find("error: levels[3] (id 4) skyIndex: 0 is outside 1..8\n"), std::string::npos) << output;
    EXPECT_NE(output.find("error: levels[4] (id 5) gameType: 9 is outside 0..4\n"), std::string::npos) << output;

    EXPECT_EQ(RunOn("{ not json", output), 1);
    EXPECT_NE(output.find("error: "), std::string::npos);
    EXPECT_NE(output.find("not valid JSON"), std::string::npos) << output;
}

// Every read failure names its place: line and column in the text, the record path of a field, or the file.
TEST_F(ValidateTest, EveryReadFailureNamesItsPlace)
{
    std::string shipped = ShippedDocument();
    std::string overflow = shipped;
    // 13 is the length of the text being replaced, quotes and digit included. 1e999 is valid JSON
    // syntax but lies beyond the largest double, about 1.8e308, so the number conversion has to
    // report it.
    overflow.replace(overflow.find("\"skyIndex\": 1"), 13, "\"skyIndex\": 1e999");
    const size_t at = overflow.find("1e999");
    // Computes the place from the text itself, so the test survives edits to the shipped file: the
    // newlines before the number plus one give the line.
    const size_t line = static_cast<size_t>(std::count(overflow.begin(), overflow.begin() + at, '\n')) + 1;
    // The distance from the preceding newline makes the first character of a line column 1.
    const size_t column = at - overflow.rfind('\n', at);
    std::string wrongType = shipped;
    // Replaces the first match in the text, which belongs to levels[0], as the path in the
    // expected message says.
    wrongType.replace(wrongType.find("\"gameType\": 0"), 13, "\"gameType\": 1.5");
    struct Case
    {
        const char* what;
        std::string text;
        std::string message; // a fragment of the one error line
    };
    const Case cases[] = {
        {"empty", "",
         "not valid JSON: parse error at line 1, column 1: syntax error while parsing value - unexpected end of input"},
        {"truncated", shipped.substr(0, 300), "not valid JSON: parse error at line "},
        {"number beyond double", overflow,
         fmt::format("not valid JSON: number overflow parsing '1e999' at line {}, column {}", line, column)},
        {"top level not an object", "\n  [1, 2]",
         "the document is not a JSON object: its top level is an array at line 2, column 3"},
        {"wrong type", wrongType, "GameData.levels[0].gameType: expected an integer, got 1.5"},
        {"nested too deep", std::string(5000, '['),
         "not valid JSON: nesting deeper than 512 levels at line 1, column 513"},
    };
    for (const Case& c : cases)
    {
        std::string output;
        EXPECT_EQ(RunOn(c.text, output), 1) << c.what;
        // The message must follow the file's path directly, so the reader learns which file failed
        // as well as where.
        EXPECT_NE(output.find("error: " + (dataDir / "doc.json").string() + ": " + c.message), std::string::npos)
            << c.what << "\n"
            << output;
    }

    // Files that are not documents: refused at once, never waited on.
    std::filesystem::create_directory(dataDir / "folder");
    // Opening a pipe for reading normally blocks until a writer appears, and none ever does here.
    // The command therefore has to look at the kind of file before opening it, or this test would
    // hang.
    ASSERT_EQ(::mkfifo((dataDir / "pipe").c_str(), 0600), 0);
    const std::pair<std::string, std::string> files[] = {
        {(dataDir / "folder").string(), "is a directory, not a file"},
        {(dataDir / "pipe").string(), "is not a regular file"},
        {(dataDir / "absent.json").string(), "cannot be opened: No such file or directory"},
    };
    for (const auto& [file, message] : files)
    {
        // `files` is const while argv needs writable characters, so the path is copied first.
        std::string arg0 = "validate", path = file;
        std::vector<char*> argv{arg0.data(), path.data()};
        testing::internal::CaptureStdout();
        EXPECT_EQ(salon::RunValidate(2, argv.data()), 1) << file;
        // The whole output is compared: a refused file gives this single line and no summary after
        // it.
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "error: " + file + ": " + message + "\n");
    }
}

TEST_F(ValidateTest, APlainNailWhoseColourNoRecipeMixesIsWarnedAbout)
{
    // Keeps only the warnings about reachability. Changing a mixColor can also raise the error
    // that it differs from the design's target, and that one is not of interest here.
    auto reachWarnings = [](const Json& doc)
    {
        std::vector<std::string> lines;
        for (const ConfigProblem& p : salon::ValidateDocument(doc.dump(), "doc"))
            if (p.warning && p.reason.find("is not reachable") != std::string::npos) lines.push_back(p.Text());
        return lines;
    };
    Json doc = Json::parse(ShippedDocument());
    EXPECT_EQ(Joined(reachWarnings(doc)), "") << "every shipped plain nail can be mixed";

    // The colours tried below are chosen for this blue and white pair. If the shipped design
    // changes, the test stops here instead of failing later for a reason that is hard to see.
    ASSERT_EQ(doc["nailDatas"][1]["colors"], Json::array({"#6EC6FF", "#FFFFFF"}));
    doc["nailDatas"][1]["mixColor"] = "#92D4FF"; // 2 blue + 1 white: another recipe than the design's, still mixable
    EXPECT_EQ(Joined(reachWarnings(doc)), "");
    doc["nailDatas"][1]["mixColor"] = "#E04060"; // a red that blue and white never make
    std::vector<std::string> lines = reachWarnings(doc);
    // Asserted rather than expected, because the checks that follow read lines[0].
    ASSERT_EQ(lines.size(), 1u) << Joined(lines);
    EXPECT_NE(lines[0].find("nailDatas[1] (id 2) mixColor: #E04060 is not reachable within 1..3 doses"),
              std::string::npos)
        << lines[0];
    // The suggested command takes the design's id, 2, not its index in the list, 1.
    EXPECT_NE(lines[0].find("salon blend --design 2"), std::string::npos) << lines[0];
}
