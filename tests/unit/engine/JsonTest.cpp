/*
 * Checks how JSON text becomes plain structs and what is said when it can't. A record type has a
 * static FromJson that hands its members to a JsonReader; ReadRecord parses the text and runs the
 * outermost FromJson, which reaches nested records and vectors through the same reader. The reader
 * builds up a path on the way down, so a failure deep inside comes back as an empty result and one
 * line of text with the full path. ErrorOf is the shortcut for the failing cases, and the tests
 * share no state.
 */
#include "engine/Json.h"

#include <gtest/gtest.h>

using engine::Json;
using engine::JsonReader;
using engine::ReadRecord;

namespace
{
struct Level
{
    // The initial values here are the defaults of optional members: when the JSON leaves a member
    // out, Optional doesn't touch the field, so speed stays 1.0 and diffuseTex stays "none".
    int id = 0;
    int gameType = 0;
    float speed = 1.0f;
    bool hard = false;
    std::string diffuseTex = "none";
    std::vector<int> colors;

    static void FromJson(const Json& j, Level& out, JsonReader& r)
    {
        r.Required(j, "id", out.id);
        r.Required(j, "gameType", out.gameType);
        r.Optional(j, "speed", out.speed);
        r.Optional(j, "hard", out.hard);
        r.Optional(j, "diffuseTex", out.diffuseTex);
        r.Optional(j, "colors", out.colors);
    }
};

struct Shop
{
    std::vector<std::string> names;
    static void FromJson(const Json& j, Shop& out, JsonReader& r) { r.Required(j, "names", out.names); }
};

struct GameData
{
    std::vector<Level> levels;
    Shop shop;
    // A vector of vectors, so that error paths with two indices, such as grid[1][0], are covered
    // too.
    std::vector<std::vector<float>> grid;

    static void FromJson(const Json& j, GameData& out, JsonReader& r)
    {
        r.Required(j, "levels", out.levels);
        r.Optional(j, "shop", out.shop);
        r.Optional(j, "grid", out.grid);
    }
};

// Reads text that must be refused and returns the message. The name "GameData" passed here is the
// root of each path in the expected messages. If the text is accepted after all, the expectation
// fails and prints it.
std::string ErrorOf(const std::string& text)
{
    std::string error;
    EXPECT_FALSE(ReadRecord<GameData>(text, "GameData", &error)) << text;
    return error;
}
} // namespace

TEST(Json, ReadsNestedRecordsVectorsAndKeepsOptionalDefaults)
{
    // Starts non-empty so that the check for an empty string below proves that a successful read
    // clears it.
    std::string error = "stale";
    auto data = ReadRecord<GameData>(R"({
        "levels": [{"id": 1, "gameType": 2, "speed": 0.5, "hard": true, "colors": [3, 4]},
                   {"id": 2, "gameType": 3.0}],
        "shop": {"names": ["pen", "pot"]},
        "grid": [[1, 2.5], []]})",
                                     "GameData", &error);
    ASSERT_TRUE(data) << error;
    EXPECT_EQ(error, "");
    // Must be an ASSERT: the lines below index levels[0] and levels[1].
    ASSERT_EQ(data->levels.size(), 2u);
    EXPECT_EQ(data->levels[0].speed, 0.5f);
    EXPECT_TRUE(data->levels[0].hard);
    EXPECT_EQ(data->levels[0].colors, (std::vector<int>{3, 4}));
    EXPECT_EQ(data->levels[0].diffuseTex, "none");
    EXPECT_EQ(data->levels[1].gameType, 3); // a whole number written as 3.0
    EXPECT_EQ(data->levels[1].speed, 1.0f);
    EXPECT_EQ(data->shop.names, (std::vector<std::string>{"pen", "pot"}));
    // Whole numbers are accepted for floats, and an empty inner array stays in place as an empty
    // row.
    EXPECT_EQ(data->grid, (std::vector<std::vector<float>>{{1.0f, 2.5f}, {}}));
}

TEST(Json, FieldErrorsNameTheRecordPathTheFieldAndTheReason)
{
    struct Case
    {
        const char* text;
        const char* error;
    };
    // An integer can fail in two ways: 1.5 isn't whole, while 1e12 is whole but outside the int
    // range, so its message gives the limits and writes the number out in full. Scalars are quoted
    // as they were read, whereas objects and arrays are only named by kind. Indices in paths count
    // from zero.
    const Case cases[] = {
        {R"({"levels": [{"id": 1, "gameType": 1.5}]})", "GameData.levels[0].gameType: expected an integer, got 1.5"},
        {R"({"levels": [{"id": 1, "gameType": 1e12}]})",
         "GameData.levels[0].gameType: expected an integer in [-2147483648, 2147483647], got 1000000000000"},
        {R"({"levels": [{"id": 1, "gameType": 3000000000}]})",
         "GameData.levels[0].gameType: expected an integer in [-2147483648, 2147483647], got 3000000000"},
        {R"({"levels": [{"id": 1, "gameType": -3000000000}]})",
         "GameData.levels[0].gameType: expected an integer in [-2147483648, 2147483647], got -3000000000"},
        {R"({"levels": [{"id": 1, "gameType": "2"}]})", "GameData.levels[0].gameType: expected an integer, got \"2\""},
        {R"({"levels": [{"id": 1, "gameType": true}]})", "GameData.levels[0].gameType: expected an integer, got true"},
        {R"({"levels": [{"id": 1, "gameType": 0}, {"id": 2}]})",
         "GameData.levels[1].gameType: missing required member"},
        {R"({"levels": [{"id": 1, "gameType": 0, "speed": "fast"}]})",
         "GameData.levels[0].speed: expected a number, got \"fast\""},
        {R"({"levels": [{"id": 1, "gameType": 0, "speed": 1e300}]})",
         "GameData.levels[0].speed: expected a number in the float range, got 1e+300"},
        {R"({"levels": [{"id": 1, "gameType": 0, "hard": 1}]})",
         "GameData.levels[0].hard: expected true or false, got 1"},
        {R"({"levels": [{"id": 1, "gameType": 0, "diffuseTex": null}]})",
         "GameData.levels[0].diffuseTex: expected a string, got null"},
        {R"({"levels": [{"id": 1, "gameType": 0, "colors": [1, 2.5]}]})",
         "GameData.levels[0].colors[1]: expected an integer, got 2.5"},
        {R"({"levels": [7]})", "GameData.levels[0]: expected an object, got 7"},
        {R"({"levels": {"id": 1}})", "GameData.levels: expected an array, got an object"},
        {R"({"levels": [], "shop": {"names": [1]}})", "GameData.shop.names[0]: expected a string, got 1"},
        {R"({"levels": [], "grid": [[1], [true]]})", "GameData.grid[1][0]: expected a number, got true"},
        {R"({})", "GameData.levels: missing required member"},
        {R"([1, 2])", "GameData: expected an object, got an array"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ErrorOf(c.text), c.error) << c.text;
}

TEST(Json, SyntaxErrorsBecomeErrorTextWithTheirPosition)
{
    // The newline puts the doubled comma on the second line, so a position counted from the start
    // of the text alone wouldn't pass.
    std::string error = ErrorOf("{\"levels\": [\n  {\"id\": 1,,}]}");
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test.
    EXPECT_EQ(error.rfind("GameData: ", 0), 0u) << error;
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
    // The JSON library tags its exception texts with this word; the tag has to be stripped before
    // the message is returned.
    EXPECT_EQ(error.find("json.exception"), std::string::npos) << error;

    std::string parseError;
    // Empty text is an error, not an empty value. The call two lines down shows that the error
    // pointer may be left out.
    EXPECT_FALSE(engine::ParseJson("", &parseError));
    EXPECT_FALSE(parseError.empty());
    EXPECT_TRUE(engine::ParseJson("[1]"));
}

TEST(Json, AFailedVectorReadLeavesTheTargetUnchanged)
{
    // The first element of the array below is a good integer and the second isn't. A reader that
    // cleared or filled the target as it went would leave {} or {1} here instead of {9}.
    std::vector<int> values = {9};
    JsonReader r("Rec");
    Json j = Json::parse(R"({"v": [1, "x"]})");
    EXPECT_THROW(r.Optional(j, "v", values), engine::JsonError);
    EXPECT_EQ(values, std::vector<int>{9});
    // An absent optional member is no error, and it doesn't empty the vector either.
    r.Optional(j, "absent", values);
    EXPECT_EQ(values, std::vector<int>{9});
}

TEST(Json, LongStringsAreShortenedInMessages)
{
    // The quotes around the 100 letters belong to the raw strings on both sides. The id wants an
    // integer, so the string is refused and quoted in the message, cut to its first 40 characters
    // and three dots.
    std::string error = ErrorOf(R"({"levels": [{"id": ")" + std::string(100, 'a') + R"("}]})");
    EXPECT_NE(error.find("got \"" + std::string(40, 'a') + "...\""), std::string::npos) << error;
}

TEST(Json, EveryParseErrorNamesItsLineAndColumn)
{
    struct Case
    {
        std::string text;
        const char* message; // the whole error text
    };
    const Case cases[] = {
        {"{\"a\": 1,\n \"b\": 1e999}", "number overflow parsing '1e999' at line 2, column 7"},
        {"[-1e400]", "number overflow parsing '-1e400' at line 1, column 2"},
        {"{\"a\": [1, 2,]}", "parse error at line 1, column 13: syntax error while parsing value - unexpected ']'; "
                             "expected '[', '{', or a literal"},
        {std::string(100000, '['), "nesting deeper than 512 levels at line 1, column 513"},
        {"[\"[[[[\",\n" + std::string(600, '['), "nesting deeper than 512 levels at line 2, column 512"},
    };
    for (const Case& c : cases)
    {
        std::string error;
        // Prints the expected message rather than the text, which is 100000 characters long in one
        // case.
        EXPECT_FALSE(engine::ParseJson(c.text, &error)) << c.message;
        EXPECT_EQ(error, c.message);
    }
    // As deep as allowed still parses.
    EXPECT_TRUE(engine::ParseJson(std::string(512, '[') + std::string(512, ']')));
}
