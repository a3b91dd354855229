/*
 * Checks that a replay header and recorded input survive being written as JSON text and read back,
 * and that loading a broken file fails with a message that locates the fault. The first test pairs
 * each writer with its reader, going through dump() and parse so that the values compared have
 * really been text. The second writes whole files into a temporary folder, since Load takes a
 * path, and ends with one good file.
 */
#include "app/ReplayFile.h"

#include "../engine/TempDir.h"

#include <gtest/gtest.h>
#include <string>

using engine::InputEvent;
using engine::Json;
using salon::ReplayFile;
using salon::ReplayHeader;

namespace
{
// A header line that Load accepts, so a bad case built on it fails because of the line that
// follows. Only the mode and the data hash are set; the other fields keep their defaults.
std::string HeaderText()
{
    ReplayHeader h;
    h.mode = "drive";
    h.dataHash = salon::DataHash("{}");
    return salon::HeaderJson(h).dump();
}
} // namespace

TEST(ReplayFile, HeaderAndEveryInputEventReadBackAsWritten)
{
    ReplayHeader h;
    h.mode = "window";
    // Above 2147483647, so a seed squeezed through a signed 32-bit number would not come back the
    // same.
    h.seed = 4000000000u;
    h.dt = 0.013;
    h.dataHash = salon::DataHash("document");
    h.settings = {{"Level", 4}, {"volume", 0.25}, {"name", "x"}};
    h.width = 1080;
    h.height = 1920;
    h.safeTop = 88;
    h.headless = false;
    h.language = "ChineseSimplified";
    h.pictureAfterFrame = true;
    h.debug = true;
    // The inner braces fill the time fields in declaration order; the checks below read the first,
    // third, fourth and fifth back as time, deltaTime, frameCount and timeScale.
    h.start = salon::ReplayStart{"PlayScene", {12.5, 13.25, 1.0 / 60, 777, 0.5f, 0.02f}, "1 2 3"};
    ReplayHeader back;
    std::string error;
    ASSERT_TRUE(salon::ReadHeader(Json::parse(salon::HeaderJson(h).dump()), back, error)) << error;
    EXPECT_EQ(back.mode, "window");
    EXPECT_EQ(back.seed, h.seed);
    EXPECT_EQ(back.dt, h.dt);
    EXPECT_EQ(back.dataHash, h.dataHash);
    EXPECT_EQ(back.settings, h.settings);
    EXPECT_EQ(back.width, 1080);
    EXPECT_EQ(back.safeTop, 88);
    EXPECT_FALSE(back.headless);
    EXPECT_EQ(back.language, h.language);
    EXPECT_TRUE(back.pictureAfterFrame);
    EXPECT_TRUE(back.debug);
    // The start is optional and is dereferenced below, so the test has to stop here when it is
    // absent.
    ASSERT_TRUE(back.start);
    EXPECT_EQ(back.start->time.time, 12.5);
    EXPECT_EQ(back.start->time.deltaTime, 1.0 / 60);
    EXPECT_EQ(back.start->time.frameCount, 777);
    EXPECT_EQ(back.start->time.timeScale, 0.5f);
    EXPECT_EQ(back.start->random, "1 2 3");

    // Positions that are not short decimals must come back to the same float.
    const InputEvent events[] = {
        {InputEvent::Device::Touch, 3, engine::TouchEvent::Move, false, {123.456789f, 0.1f}},
        {InputEvent::Device::Touch, 0, engine::TouchEvent::Cancel, false, {-1.0f / 3, 1e-7f}},
        {InputEvent::Device::MouseMove, 0, engine::TouchEvent::Down, false, {539.99994f, 7}},
        {InputEvent::Device::MouseButton, 2, engine::TouchEvent::Down, true, {0, 0}},
        {InputEvent::Device::Key, static_cast<int>(engine::Key::F10), engine::TouchEvent::Down, false, {0, 0}},
    };
    for (const InputEvent& e : events)
    {
        Json line = Json::parse(salon::InputLine(42, e).dump());
        // ReadInput fills only the event, so the frame number is checked on the JSON line itself.
        EXPECT_EQ(line["f"], 42);
        InputEvent read;
        ASSERT_TRUE(salon::ReadInput(line, read, error)) << line.dump() << error;
        EXPECT_EQ(read, e) << line.dump();
    }
}

TEST(ReplayFile, LoadNamesTheLineThatIsWrong)
{
    const std::string header = HeaderText();
    const struct
    {
        std::string text;
        std::string says;
    } bad[] = {
        {"", "no replay header"},
        {R"({"format":"something else","version":1})", "not a replay file"},
        {header + "\n{\"f\":3,\"e\":\"touch\"", "line 2: not a JSON object"},
        {header + "\n{\"f\":3,\"e\":\"warp\"}", "line 2: unknown kind \"warp\""},
        {header + "\n{\"e\":\"end\"}", "line 2: \"f\" must be a whole number"},
        {header + "\n{\"f\":3,\"e\":\"touch\",\"id\":0,\"phase\":\"hover\",\"x\":1,\"y\":2}", "\"phase\" must be"},
        {header + "\n{\"f\":3,\"e\":\"key\",\"key\":\"F99\",\"down\":true}", "\"key\" names no key"},
        {header + "\n{\"f\":3,\"e\":\"dt\",\"dt\":-1}", "line 2: \"dt\" must not be negative"},
        {header + "\n{\"f\":5,\"e\":\"end\"}\n{\"f\":2,\"e\":\"touch\",\"id\":0,\"phase\":\"down\",\"x\":1,\"y\":2}",
         "line 3: frame 2 goes back before frame 5"},
    };
    TempDir dir;
    for (const auto& b : bad)
    {
        dir.Write("r.jsonl", b.text);
        // A new object for each case, so nothing kept from one failed load can affect the next.
        ReplayFile file;
        std::string error;
        EXPECT_FALSE(file.Load(dir / "r.jsonl", error)) << b.text;
        EXPECT_NE(error.find(b.says), std::string::npos) << b.text << "\n" << error;
    }

    // Lines before a frame and after it interleave as they happened; the replay ends after the last.
    dir.Write("r.jsonl", header + "\n" + R"({"f":1,"e":"clock","ns":5,"utcOffset":0})" + "\n" +
                             R"({"f":3,"e":"state","state":{}})" + "\n" +
                             R"({"f":4,"e":"touch","id":0,"phase":"down","x":1,"y":2})" + "\n" +
                             R"({"f":3,"e":"clock","ns":6,"utcOffset":0})" + "\n" + R"({"f":9,"e":"end"})" + "\n");
    ReplayFile good;
    std::string error;
    // The clock line of frame 3 after the touch of frame 4 is accepted here, while the step from
    // frame 5 to frame 2 above is refused.
    ASSERT_TRUE(good.Load(dir / "r.jsonl", error)) << error;
    // Six lines were written; the header is not counted, but the closing "end" line is.
    EXPECT_EQ(good.lines.size(), 5u);
    EXPECT_EQ(good.LastFrame(), 9);
    EXPECT_NE(salon::DataHash("{\"a\":1}"), salon::DataHash("{\"a\":2}"));
}
