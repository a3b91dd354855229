/*
 * Checks the store of item amounts and how it is loaded together with the game document. The state
 * sits in two global places, G::dc and Settings. A load checks the document first and, if it is
 * accepted, takes the saved items from Settings; Save writes them back as two parallel arrays of
 * keys and values. A refused document leaves the one before it in use, and after a failed first
 * load Save does not touch the stored text. The tests count on the fixture to begin with an empty
 * store.
 */
#include "game/core/DataCenter.h"

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Settings.h"
#include "game/core/G.h"
#include "tests/unit/game/GameFixture.h"

#include <climits>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using salon::DataCenter;
using salon::G;

class DataCenterTest : public GameTest
{
};

TEST_F(DataCenterTest, ItemArithmeticAddsUsesAndReportsShortfall)
{
    DataCenter& dc = G::dc;
    EXPECT_EQ(dc.GetMoney(), 0);
    EXPECT_FALSE(dc.HasEnoughMoney(1));
    EXPECT_TRUE(dc.HasEnoughMoney(0));
    dc.AddMoney(200);
    // A use that asks for more than there is changes nothing: 300 from 200 fails and leaves 200.
    // Using exactly the whole amount is allowed and ends at 0.
    EXPECT_FALSE(dc.UseMoney(300));
    EXPECT_EQ(dc.GetMoney(), 200);
    EXPECT_TRUE(dc.UseMoney(200));
    EXPECT_EQ(dc.GetMoney(), 0);
    dc.AddMoney(200);
    dc.AddMoney(-300);
    EXPECT_EQ(dc.GetMoney(), -100); // nothing checks the result against 0
    // Without an amount, AddItem adds one and HasEnoughItems asks for one.
    dc.AddItem("Gem");
    EXPECT_EQ(dc.GetItemAmount("Gem"), 1);
    EXPECT_TRUE(dc.HasEnoughItems("Gem"));
    EXPECT_EQ(dc.GetItemAmount("None"), 0);
    EXPECT_EQ(dc.items.count("None"), 0u); // reading does not create an entry
}

TEST_F(DataCenterTest, MoneySaturatesAtTheIntLimitsInsteadOfWrapping)
{
    DataCenter& dc = G::dc;
    // INT_MAX - 10 + 100 does not fit in an int, so the sum has to stop at the limit. Signed
    // overflow would be undefined behaviour in C++.
    dc.AddMoney(INT_MAX - 10);
    dc.AddMoney(100);
    EXPECT_EQ(dc.GetMoney(), INT_MAX);
    dc.AddMoney(INT_MAX);
    EXPECT_EQ(dc.GetMoney(), INT_MAX);

    dc.items.clear();
    dc.AddMoney(INT_MIN + 5);
    dc.AddMoney(-100);
    EXPECT_EQ(dc.GetMoney(), INT_MIN);
    // Using a negative amount adds; that too must not wrap.
    dc.items.clear();
    dc.AddMoney(INT_MAX - 1);
    // A negative amount passes the check for enough money, and subtracting it adds 50 to INT_MAX -
    // 1, so the upper limit applies here too.
    EXPECT_TRUE(dc.UseMoney(-50));
    EXPECT_EQ(dc.GetMoney(), INT_MAX);
}

TEST_F(DataCenterTest, SaveWritesExactlyTheStoredTextForm)
{
    G::dc.AddMoney(250);
    G::dc.Save();
    // Compares the whole text, so a change of key names, order or spacing shows up here.
    EXPECT_EQ(engine::Settings::GetString(G::DATA_CENTER), R"({"keys":["Money"],"values":[250]})");
    EXPECT_FALSE(engine::Settings::IsDirty()); // flushed to disk
}

TEST_F(DataCenterTest, LoadRestoresSavedItemsAndKeepsThemOnAFirstLaunch)
{
    const std::string doc = ShippedDocument();
    ASSERT_TRUE(G::dc.LoadFromText(doc, "game_data")) << G::dc.loadError;
    EXPECT_EQ(G::dc.GetMoney(), 0); // no "data_center": a first launch

    engine::Settings::SetString(G::DATA_CENTER, R"({"keys":["Money"],"values":[250]})");
    ASSERT_TRUE(G::dc.LoadFromText(doc, "game_data"));
    EXPECT_EQ(G::dc.GetMoney(), 250);

    // Saving and loading again gives the same text.
    G::dc.Save();
    ASSERT_TRUE(G::dc.LoadFromText(doc, "game_data"));
    EXPECT_EQ(engine::Settings::GetString(G::DATA_CENTER), R"({"keys":["Money"],"values":[250]})");
}

TEST_F(DataCenterTest, SavedItemsAreReadAsUntrustedText)
{
    struct Case
    {
        const char* stored;
        int money;          // after Load, starting from 77
        const char* logged; // a fragment of the log, or "" for none
    };
    // Nesting this deep can exhaust the stack of a parser that recurses without a limit; here it
    // must end as an ordinary parse error. The string has to outlive the table, which keeps only a
    // pointer to its characters.
    const std::string deep(60000, '[');
    // Text that cannot be used as a whole leaves the items as they were, so 77 stays. An object
    // with two arrays replaces the items, and pairs that do not fit are skipped. Money given as
    // 2.5 is therefore missing afterwards and reads as 0, not 77.
    const Case cases[] = {
        {R"({"keys":["Money"],"values":[250]})", 250, ""},
        {R"({"keys":["Money","Gem"],"values":[250]})", 250, "skipped 1"}, // paired to the shorter
        {R"({"keys":["Money"],"values":[1,2,3]})", 1, "skipped 2"},
        {R"({"keys":["Money","Money"],"values":[1,9]})", 9, ""},         // later duplicate wins
        {R"({"keys":["Money"],"values":[2.5]})", 0, "skipped 1"},        // not an integer
        {R"({"keys":["Money"],"values":[3000000000]})", 0, "skipped 1"}, // beyond int
        {R"({"keys":["Money"],"values":[-3000000000]})", 0, "skipped 1"},
        {R"({"keys":[7],"values":[5]})", 0, "skipped 1"}, // key not a string
        {R"({"keys":["Money"],"values":[-500]})", 0, "[store] warning: saved Money is -500, below 0; using 0"},
        {deep.c_str(), 77, "not valid JSON"},
        {R"({"keys":[],"values":[]})", 0, ""},
        {R"({"keys":["Money"],"values":[250)", 77, "not valid JSON"},
        {R"(["Money",250])", 77, "not a JSON object"},
        {R"({"keys":"Money","values":[250]})", 77, "must both be arrays"},
        {R"({"values":[250]})", 77, "must both be arrays"},
        {"null", 77, "not a JSON object"},
    };
    const std::string doc = ShippedDocument();
    for (const Case& c : cases)
    {
        // The log and the items are reset in every round, so that neither a message nor an amount
        // from an earlier case can satisfy this one.
        engine::Log::Clear();
        G::dc.items = {{"Money", 77}};
        engine::Settings::SetString(G::DATA_CENTER, c.stored);
        // The load succeeds in every case: bad saved items never stop the document from loading.
        ASSERT_TRUE(G::dc.LoadFromText(doc, "game_data")) << c.stored;
        EXPECT_EQ(G::dc.GetMoney(), c.money) << c.stored;
        if (*c.logged)
        {
            EXPECT_TRUE(engine::Log::Contains(c.logged)) << c.stored;
        }
    }
}

TEST_F(DataCenterTest, OversizedSavedItemsAreRefusedUnread)
{
    // The spaces stand inside otherwise valid JSON that would set Money to 1. That it stays at 5
    // shows the text is refused for its length and not for its content.
    std::string huge = R"({"keys":["Money"],"values":[1)" + std::string(DataCenter::MAX_ITEMS_TEXT, ' ') + "]}";
    G::dc.items = {{"Money", 5}};
    engine::Settings::SetString(G::DATA_CENTER, huge);
    ASSERT_TRUE(G::dc.LoadFromText(ShippedDocument(), "game_data"));
    EXPECT_EQ(G::dc.GetMoney(), 5);
    EXPECT_TRUE(engine::Log::Contains("too long"));
}

TEST_F(DataCenterTest, BrokenDocumentStopsLoadWithFileAndProblem)
{
    struct Case
    {
        std::string text;
        const char* error;
    };
    const Case cases[] = {
        {"", "game_data: not valid JSON"},
        {"{\"levels\": [", "game_data: not valid JSON"},
        {"[1, 2]", "game_data: the document is not a JSON object"},
        {"{}", "game_data: "}, // the first missing member is named by the reader
    };
    for (const Case& c : cases)
    {
        EXPECT_FALSE(G::dc.LoadFromText(c.text, "game_data")) << c.text;
        // rfind with position 0 matches only at the beginning, so this tests the start of the
        // message, which is the name passed to the load.
        EXPECT_EQ(G::dc.loadError.rfind(c.error, 0), 0u) << G::dc.loadError;
    }
    EXPECT_TRUE(engine::Log::Contains("game_data: not valid JSON"));
}

TEST_F(DataCenterTest, DocumentThatBreaksAnInvariantIsRefusedAndTheOldOneKept)
{
    const std::string doc = ShippedDocument();
    ASSERT_TRUE(G::dc.LoadFromText(doc, "game_data"));
    size_t levels = G::dc.gd.levels.size();
    std::string broken = doc;
    // Replaces the 13 characters of the first match, which is in the first level. If the document
    // no longer had this text, find would return npos and replace would throw, so the test cannot
    // go on with an unchanged document.
    broken.replace(broken.find("\"skyIndex\": 1"), 13, "\"skyIndex\": 9");
    EXPECT_FALSE(G::dc.LoadFromText(broken, "game_data"));
    EXPECT_NE(G::dc.loadError.find("levels[0] (id 1) skyIndex: 9 is outside 1..8"), std::string::npos)
        << G::dc.loadError;
    // Both the list and the lookup still come from the accepted document, so a refused load must
    // not have changed either.
    EXPECT_EQ(G::dc.gd.levels.size(), levels);
    EXPECT_EQ(G::dc.gd.levelDict.at(1)->skyIndex, 1);
}

TEST_F(DataCenterTest, LoadReadsTheShippedResource)
{
    ASSERT_TRUE(G::dc.Load()) << G::dc.loadError;
    EXPECT_GE(G::dc.gd.levels.size(), 60u);
    // The dictionary holds pointers into the levels vector, so it is valid only as long as it is
    // rebuilt whenever that vector is replaced.
    EXPECT_EQ(G::dc.gd.levelDict.at(1), &G::dc.gd.levels[0]);
}

// Every level loads the document again: an edit between two loads is seen, a broken one still refused.
TEST_F(DataCenterTest, EachLoadSeesTheDocumentAsItIsNow)
{
    const std::string doc = ShippedDocument();
    const std::filesystem::path file = dataDir / "edited.json";
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // next load reads it.
    auto write = [&file](const std::string& text) { std::ofstream(file, std::ios::binary) << text; };
    // Points Load at a file the test can rewrite, in place of the shipped document.
    G::dc.documentFile = file.string();
    std::string edited = doc;
    edited.replace(edited.find("\"skyIndex\": 1"), 13, "\"skyIndex\": 2");
    std::string broken = doc;
    broken.replace(broken.find("\"skyIndex\": 1"), 13, "\"skyIndex\": 9");

    write(doc);
    ASSERT_TRUE(G::dc.Load()) << G::dc.loadError;
    ASSERT_TRUE(G::dc.Load()) << G::dc.loadError;
    EXPECT_EQ(G::dc.gd.levelDict.at(1)->skyIndex, 1);
    // After a second load the pointers must lead into the present vector and not into the one it
    // replaced.
    EXPECT_EQ(G::dc.gd.levelDict.at(1), &G::dc.gd.levels[0]);
    write(edited);
    ASSERT_TRUE(G::dc.Load()) << G::dc.loadError;
    EXPECT_EQ(G::dc.gd.levelDict.at(1)->skyIndex, 2);
    write(broken);
    EXPECT_FALSE(G::dc.Load());
    EXPECT_FALSE(G::dc.Check());
    // The value 2 is from the edited document, the last one accepted; neither the failed load nor
    // the failed check put anything in its place.
    EXPECT_EQ(G::dc.gd.levelDict.at(1)->skyIndex, 2);
    write(edited);
    ASSERT_TRUE(G::dc.Load()) << G::dc.loadError;
    // A successful load also clears the message left by the failed one.
    EXPECT_TRUE(G::dc.loadError.empty());
    EXPECT_EQ(G::dc.gd.levelDict.at(1)->skyIndex, 2);
}

TEST_F(DataCenterTest, AMissingDocumentStopsLoadNamingTheFile)
{
    // The assets path is global, so the result is kept and the path is reset before anything is
    // checked.
    engine::Resources::SetAssetsPath(dataDir.string());
    bool loaded = G::dc.Load();
    engine::Resources::SetAssetsPath("");
    EXPECT_FALSE(loaded);
    EXPECT_EQ(G::dc.loadError.rfind("game_data: missing or unreadable", 0), 0u) << G::dc.loadError;
    EXPECT_NE(G::dc.loadError.find("game_data.json"), std::string::npos) << G::dc.loadError;
}

TEST_F(DataCenterTest, AFailedFirstLoadNeverWritesOverTheSavedItems)
{
    const std::string stored = R"({"keys":["Money"],"values":[500]})";
    engine::Settings::SetString(G::DATA_CENTER, stored);
    EXPECT_FALSE(G::dc.LoadFromText("{\"levels\": [", "game_data"));
    EXPECT_TRUE(G::dc.IsStoreUnread());
    G::dc.AddMoney(5); // what a stalled play might still do
    // Memory holds only the 5 just added, because the failed load never read the saved 500.
    // Writing now would replace 500 with 5.
    G::dc.Save();
    EXPECT_EQ(engine::Settings::GetString(G::DATA_CENTER), stored);
    EXPECT_TRUE(engine::Log::Contains("saved data not written"));

    // Once a document loads, the saved items are read and saving goes on from them.
    ASSERT_TRUE(G::dc.LoadFromText(ShippedDocument(), "game_data")) << G::dc.loadError;
    // The result is 500 and not 505: reading the store replaces what was added while it was
    // unread. Only the next 5 counts, which gives the 505 saved below.
    EXPECT_EQ(G::dc.GetMoney(), 500);
    G::dc.AddMoney(5);
    G::dc.Save();
    EXPECT_EQ(engine::Settings::GetString(G::DATA_CENTER), R"({"keys":["Money"],"values":[505]})");
    // A later failure keeps the items read from the store; saving them is still right.
    EXPECT_FALSE(G::dc.LoadFromText("[]", "game_data"));
    EXPECT_FALSE(G::dc.IsStoreUnread());
}

TEST_F(DataCenterTest, ARepeatedIdLoadsAndTheLastRecordWins)
{
    engine::Json doc = engine::Json::parse(ShippedDocument());
    // The copy keeps its id and differs only in mixColor, so the lookup by id shows which of the
    // two records was taken. A repeated id is not a reason to refuse the document.
    engine::Json copy = doc["nailDatas"][0];
    copy["mixColor"] = "#123456";
    doc["nailDatas"].push_back(copy);
    ASSERT_TRUE(G::dc.LoadFromText(doc.dump(), "game_data")) << G::dc.loadError;
    EXPECT_EQ(G::dc.gd.nailDatasDict.at(1)->mixColor, "#123456");
}
