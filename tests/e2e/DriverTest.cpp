/*
 * Checks the line protocol of the driver itself: one JSON command in, one JSON answer out. Each
 * test starts its own child process on a fresh data folder, so stored levels and preferences
 * cannot pass from one test to another. Most exchanges go through Send, which waits for the
 * answer; SendRaw carries lines that must stay exactly as written, and Write queues commands
 * without waiting. A test that sends no quit leaves it to the DriverProcess destructor to end the
 * child.
 */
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

    // Read the quit's answer before Wait, which blocks until the child exits and then forgets its
    // pid, so the destructor has nothing left to kill.
    EXPECT_TRUE(d.Send({{"cmd", "quit"}})["ok"].get<bool>());
    EXPECT_EQ(d.Wait(), 0);
}

// The level is checked twice: in the running game, which shows that the reload took up the
// preference, and in the store, which shows that the reload did not overwrite it.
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

// One process takes all the bad lines in turn, so an answer to a later line also proves that the
// earlier ones did not end it. The good step at the end shows that it still obeys.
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
        // SendRaw, not Send: Send turns a lost answer into an object with ok false and an error
        // text, which would pass for a refusal here. Parsed this way, an empty answer is discarded
        // and the assertion catches it.
        auto answer = json::parse(d.SendRaw(line), nullptr, false);
        ASSERT_FALSE(answer.is_discarded()) << line;
        EXPECT_FALSE(answer["ok"].get<bool>()) << line;
        EXPECT_TRUE(answer["error"].is_string() && !answer["error"].get<std::string>().empty()) << line;
    }
    EXPECT_TRUE(d.Send({{"cmd", "step"}, {"frames", 1}})["ok"].get<bool>());
}

// The two runs differ only in their data folder; DriverProcess passes the same seed to both.
// Answers are compared as raw text, so a change in number formatting or field order counts as a
// difference too.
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
    // The picture must be taken before any command that moves the game on, since the pixel answers
    // below are compared with this very frame.
    ASSERT_TRUE(d.Send({{"cmd", "screenshot"}, {"file", file}})["ok"].get<bool>());
    int width = 0, height = 0, channels = 0;
    // The last argument forces three bytes a pixel whatever the file holds; the offsets in `shown`
    // rely on it.
    unsigned char* png = stbi_load(file.c_str(), &width, &height, &channels, 3);
    ASSERT_NE(png, nullptr);
    ASSERT_EQ(width, 540);
    ASSERT_EQ(height, 960);
    // PNG rows run from the top while screen y runs from the bottom, so the row is flipped: y = 0
    // reads row 959, and y = 959 reads row 0.
    auto shown = [&](int x, int y)
    {
        const unsigned char* p = png + (static_cast<size_t>(height - 1 - y) * width + x) * 3;
        return fmt::format("#{:02X}{:02X}{:02X}", p[0], p[1], p[2]);
    };
    // The corners, the pot, the paper and the start button: points whose colours differ.
    for (auto [x, y] : {std::pair{0, 0}, {539, 959}, {270, 280}, {270, 600}, {270, 142}, {60, 900}})
    {
        // The half aims at the pixel's centre, away from the border between two pixels.
        json answer = d.Send({{"cmd", "pixel"}, {"x", x + 0.5}, {"y", y + 0.5}});
        ASSERT_TRUE(answer["ok"].get<bool>()) << answer.dump();
        EXPECT_EQ(answer["rgb"], shown(x, y)) << "at " << x << ", " << y;
    }
    // `shown` reads this buffer by reference and must not be called from here on.
    stbi_image_free(png);

    // The far edges are already outside: 539.5 was answered above, 540 is refused.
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

// Each bad argument is refused with an error that names the field, and nothing reaches the game or the store.
TEST(Driver, BadArgumentsAreRefusedNamingTheField)
{
    // The folder must start without a stored Level, because the check after the loop takes its
    // absence as proof that no refused set_pref was written.
    DriverProcess d(FreshDataDir("refusals"));
    // Each line is paired with its whole error text. The numbers sit where a careless conversion
    // would go unnoticed: -1e39 is a fine double but too big for a float, and
    // 18446744073709551615, the largest unsigned 64-bit value, would become -1 if cut to 32 bits.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"cmd":"touch","phase":"down","x":1e300,"y":10})", R"("x" 1e+300 is beyond the float range)"},
        {R"({"cmd":"touch","phase":"down","x":20,"y":-1e39})", R"("y" -1e+39 is beyond the float range)"},
        {R"({"cmd":"touch","phase":"down","x":"5","y":10})", R"("x" must be a number)"},
        {R"({"cmd":"pixel","x":10,"y":-1e300})", R"("y" -1e+300 is beyond the float range)"},
        {R"({"cmd":"pixel","x":-1,"y":10})", R"("x" -1 is off the screen (0 to 540))"},
        {R"({"cmd":"set_pref","key":"Level","value":18446744073709551615})",
         R"("value" 18446744073709551615 does not fit a stored integer (-2147483648 to 2147483647))"},
        {R"({"cmd":"set_pref","key":"Level","value":-3000000000})",
         R"("value" -3000000000 does not fit a stored integer (-2147483648 to 2147483647))"},
        {R"({"cmd":"set_pref","key":"Level","value":2.5})", R"("value" must be an integer or a string)"},
        {R"({"cmd":"set_pref","key":"","value":1})", R"("key" must not be empty)"},
        {R"({"cmd":"step","frames":1e7})", R"("frames" must be a whole number from 0 to 1000000)"},
        {R"({"cmd":"step","frames":2.5})", R"("frames" must be a whole number from 0 to 1000000)"},
        {R"({"cmd":"wait","seconds":1e308})", R"("seconds" must be from 0 to 3600)"},
        {R"({"cmd":"autoplay","levels":18446744073709551615})", R"("levels" must be a whole number from 1 to 1000)"},
    };
    for (const auto& [line, error] : cases)
    {
        json answer = json::parse(d.SendRaw(line), nullptr, false);
        ASSERT_FALSE(answer.is_discarded()) << line;
        EXPECT_FALSE(answer["ok"].get<bool>()) << line;
        EXPECT_EQ(answer["error"], error) << line;
    }
    // The parser gives up at the first bracket too many: 512 levels are allowed, so the error
    // names column 513 and not the end of the line.
    json deep = json::parse(d.SendRaw(std::string(100000, '[')), nullptr, false);
    EXPECT_EQ(deep["error"], "malformed line: not JSON: nesting deeper than 512 levels at line 1, column 513");

    json prefs = d.Send({{"cmd", "prefs"}});
    EXPECT_FALSE(prefs["prefs"].contains("Level")) << prefs.dump();
    EXPECT_EQ(d.Send({{"cmd", "state"}})["phase"], "Prepare"); // no touch reached the game

    // A finger dragged past the edge stays on it, as on a phone, and the answer says where it went.
    json edge = d.Send({{"cmd", "touch"}, {"phase", "down"}, {"x", -26.5}, {"y", 1200}});
    // Compares the whole object, so an extra field would fail as well. Here -26.5 becomes 0 and
    // 1200 becomes 960; the touch inside the screen below gets a plain ok without `clamped`.
    EXPECT_EQ(edge, (json{{"ok", true}, {"clamped", true}, {"x", 0.0}, {"y", 960.0}}));
    EXPECT_EQ(d.Send({{"cmd", "touch"}, {"phase", "up"}, {"x", 20}, {"y", 30}}), (json{{"ok", true}}));
}

// A step of a million frames would take minutes; a quit queued behind it, or the end of the input, stops it
// after a frame's work, and the driver ends cleanly.
TEST(Driver, ALongStepStopsAtAQuitOrTheEndOfInput)
{
    {
        // Send would block until the step's answer came, and the quit could never queue behind it;
        // hence Write three times, then Read three times. Answers come in the order of the
        // commands, so the state is still answered although a quit is waiting.
        DriverProcess d(FreshDataDir("interrupt-quit"));
        d.Write(R"({"cmd":"step","frames":1000000})");
        d.Write(R"({"cmd":"state"})"); // waits its turn: does not stop the step
        d.Write(R"({"cmd":"quit"})");
        json step = d.Read();
        EXPECT_FALSE(step["ok"].get<bool>()) << step.dump();
        EXPECT_TRUE(step["interrupted"].get<bool>()) << step.dump();
        EXPECT_LT(step["frame"].get<long long>(), 1000000) << step.dump();
        EXPECT_TRUE(d.Read()["ok"].get<bool>()); // the state
        EXPECT_TRUE(d.Read()["ok"].get<bool>()); // the quit
        EXPECT_EQ(d.Wait(), 0);
    }
    {
        DriverProcess d(FreshDataDir("interrupt-eof"));
        d.Write(R"({"cmd":"wait","seconds":3600})");
        // Closes only the writing end; the answer to the interrupted wait can still be read. No
        // quit is sent, yet the exit status must be 0.
        d.CloseInput();
        json wait = d.Read();
        EXPECT_TRUE(wait["interrupted"].get<bool>()) << wait.dump();
        EXPECT_EQ(d.Wait(), 0);
    }
}
