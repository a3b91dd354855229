/*
 * Records runs of the salon program, plays the recordings back with --replay and compares
 * checkpoints, pictures and saved settings with the recorded run. A recording holds one JSON
 * object a line: a header with seed, mode and starting settings, then events told apart by their
 * "e" field. Sessions are recorded either through DriverProcess or by a shell run of the binary;
 * the file helpers then read, count or alter the lines before the replay is started. A driver
 * session has to be told to quit and waited for before its recording is read.
 */
#include "DriverProcess.h"

#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

using nlohmann::json;
namespace fs = std::filesystem;

namespace
{
struct SalonRun
{
    // Stays -1 when the shell could not be started or did not exit normally, which matches none of
    // the codes 0, 1 and 2 expected below.
    int status = -1;
    std::string out; // standard output
    std::string log; // standard error
};

// Runs `salon` with `args` (after `environment`, "NAME=value " settings); standard error goes to `dir`/name.log.
SalonRun Salon(const std::string& dir, const std::string& name, const std::string& args,
               const std::string& environment = "")
{
    SalonRun run;
    const std::string logFile = dir + "/" + name + ".log";
    // The shell splits `args` at spaces and takes `environment` as assignments in front of the
    // binary, so `environment` must end in a space. Standard error is redirected inside the
    // command because popen's pipe carries standard output only.
    FILE* out = popen((environment + SALON_BINARY + " " + args + " 2>" + logFile).c_str(), "r");
    if (!out) return run;
    char buffer[512];
    // A line longer than 511 characters arrives in pieces and is joined again here. Reading to the
    // end before pclose keeps the program from stalling on a full pipe.
    while (std::fgets(buffer, sizeof buffer, out))
        run.out += buffer;
    // Waits for the program to end, so the log read below is complete.
    int status = pclose(out);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream log(logFile);
    std::stringstream text;
    text << log.rdbuf();
    run.log = text.str();
    return run;
}

// Reads in binary mode so that pictures can be compared byte for byte; a file that cannot be
// opened gives an empty string, not an error.
std::string Bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A line that is not valid JSON does not throw: it keeps its place in the result as a discarded
// value. A missing file gives an empty vector, so callers check the size before they index the
// header.
std::vector<json> Lines(const std::string& path)
{
    std::vector<json> lines;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line))
        lines.push_back(json::parse(line, nullptr, false));
    return lines;
}

// Replaces the file's contents. The stream closes on return, so the file is whole before a
// following Salon call opens it.
void WriteLines(const std::string& path, const std::vector<json>& lines)
{
    std::ofstream out(path, std::ios::trunc);
    for (const json& line : lines)
        out << line.dump() << '\n';
}

// Adds 1 for each line whose "e" equals `kind`; a line without "e" reads as an empty kind. The
// lines must be JSON objects, since value() throws on anything else.
int Count(const std::vector<json>& lines, const std::string& kind)
{
    int n = 0;
    for (const json& line : lines)
        n += line.value("e", std::string()) == kind;
    return n;
}

// Expects the replay to have run to its end with every checkpoint equal, and returns how many it checked.
int ExpectAllCheckpointsEqual(const SalonRun& run)
{
    // The start values differ on purpose: if the scan fails, equal (-1) and total (-2) still
    // disagree, and the -2 returned also fails a caller's minimum. "replay: 120 frames, 4 of 4"
    // gives 4 and 4, and returns 4.
    int frames = 0, equal = -1, total = -2;
    EXPECT_EQ(std::sscanf(run.out.c_str(), "replay: %d frames, %d of %d", &frames, &equal, &total), 3) << run.out;
    EXPECT_EQ(equal, total) << run.out << run.log;
    EXPECT_EQ(run.status, 0) << run.out << run.log;
    return total;
}
} // namespace

// A level played by the bot through the driver, recorded, replays to the same state at every checkpoint and
// to a last picture byte for byte the session's last screenshot; the player's saved data is left alone.
TEST(Replay, DrivenLevelReplaysToTheSameStatesAndTheSessionsLastPicture)
{
    const std::string dir = FreshDataDir("replay-level");
    const std::string data = dir + "/data", file = dir + "/level.jsonl";
    {
        DriverProcess d(data, {"--record", file});
        ASSERT_TRUE(d.Send({{"cmd", "state"}})["ok"].get<bool>());
        json played = d.Send({{"cmd", "autoplay"}, {"levels", 1}, {"ads", true}});
        ASSERT_TRUE(played["ok"].get<bool>()) << played.dump();
        // Changes the saved data outside of play, so the replay can only reproduce it from the
        // recorded "driver" event.
        ASSERT_TRUE(d.Send({{"cmd", "set_pref"}, {"key", "replayNote"}, {"value", "kept"}})["ok"].get<bool>());
        ASSERT_TRUE(d.Send({{"cmd", "step"}, {"frames", 30}})["ok"].get<bool>());
        ASSERT_TRUE(d.Send({{"cmd", "state"}})["ok"].get<bool>());
        // No step comes between this picture and quit, so it shows the state in which the replay
        // has to end.
        ASSERT_TRUE(d.Send({{"cmd", "screenshot"}, {"file", dir + "/session.png"}})["ok"].get<bool>());
        ASSERT_TRUE(d.Send({{"cmd", "quit"}})["ok"].get<bool>());
        ASSERT_EQ(d.Wait(), 0);
    }
    std::vector<json> lines = Lines(file);
    // Guards the uses of the first and last line below.
    ASSERT_GT(lines.size(), 2u);
    EXPECT_EQ(lines[0]["format"], "colour-salon-replay");
    EXPECT_EQ(lines[0]["version"], 1);
    EXPECT_EQ(lines[0]["seed"], 5);
    EXPECT_EQ(lines[0]["settings"], json::object()) << "a first launch starts without saved data";
    EXPECT_GT(Count(lines, "touch"), 20);
    EXPECT_GT(Count(lines, "ad"), 0) << "the bot's advert scripts decide the run and are kept";
    EXPECT_EQ(Count(lines, "clock"), 2) << "the two launch times";
    EXPECT_EQ(Count(lines, "driver"), 1) << "the set_pref";
    EXPECT_EQ(lines.back()["e"], "end");
    // Taken before the replay starts, to be compared once it has run.
    const std::string savedBefore = Bytes(data + "/settings.json");

    // No --data-dir is given here, so this run must find a place of its own for saved data.
    SalonRun replay = Salon(dir, "replay", "--replay " + file + " --headless --screenshot " + dir + "/replay.png");
    // The minimum matters because a replay reporting 0 of 0 would also count as all equal.
    EXPECT_GE(ExpectAllCheckpointsEqual(replay), 3);
    EXPECT_EQ(Bytes(dir + "/replay.png"), Bytes(dir + "/session.png")) << "the last pictures differ";
    EXPECT_EQ(Bytes(data + "/settings.json"), savedBefore) << "the replay touched the player's saved data";

    // Into a folder of the tester's choice: the saved data ends as the session left it, launch times included.
    SalonRun into = Salon(dir, "into", "--replay " + file + " --headless --data-dir " + dir + "/replayed");
    ExpectAllCheckpointsEqual(into);
    // Parsed before comparing, so key order and spacing in the two files do not matter.
    json session = json::parse(Bytes(data + "/settings.json"), nullptr, false);
    json replayed = json::parse(Bytes(dir + "/replayed/settings.json"), nullptr, false);
    EXPECT_EQ(replayed, session);
    EXPECT_EQ(replayed.value("replayNote", std::string()), "kept");
}

// A headless run's own picture, and a run that starts from saved data.
TEST(Replay, HeadlessRunFromSavedDataReplaysToItsOwnPicture)
{
    const std::string dir = FreshDataDir("replay-headless");
    fs::create_directories(dir + "/data");
    // The temporary stream closes at the end of this statement, so the settings are on disk before
    // the program starts.
    std::ofstream(dir + "/data/settings.json") << R"({"Level": 3, "unlock_nail": 1})";
    SalonRun recorded = Salon(dir, "record",
                              "--headless --frames 90 --seed 9 --data-dir " + dir + "/data --screenshot " + dir +
                                  "/run.png --record " + dir + "/run.jsonl");
    ASSERT_EQ(recorded.status, 0) << recorded.log;
    std::vector<json> lines = Lines(dir + "/run.jsonl");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0]["settings"]["Level"], 3);
    EXPECT_EQ(lines[0]["mode"], "headless");

    // Neither seed nor frame count is passed: both have to come from the recording.
    SalonRun replay =
        Salon(dir, "replay", "--replay " + dir + "/run.jsonl --headless --screenshot " + dir + "/replay.png");
    ExpectAllCheckpointsEqual(replay);
    EXPECT_EQ(Bytes(dir + "/replay.png"), Bytes(dir + "/run.png"));
}

// The window's loop measures every frame's time; its replay runs those times headless, frame for frame. (SDL's
// offscreen video driver stands in for a display.)
TEST(Replay, WindowRunReplaysHeadlessWithItsOwnFrameTimesToTheSamePicture)
{
    const std::string dir = FreshDataDir("replay-window");
    SalonRun recorded = Salon(dir, "record",
                              "--frames 120 --seed 4 --no-sound --data-dir " + dir + "/data --screenshot " + dir +
                                  "/window.png --record " + dir + "/window.jsonl",
                              "SDL_VIDEODRIVER=offscreen ");
    ASSERT_EQ(recorded.status, 0) << recorded.log;
    std::vector<json> lines = Lines(dir + "/window.jsonl");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0]["mode"], "window");
    EXPECT_FALSE(lines[0]["headless"].get<bool>());
    // One "dt" line for each of the 120 frames.
    EXPECT_EQ(Count(lines, "dt"), 120) << "every measured frame time differs from 1/60 s";

    SalonRun replay =
        Salon(dir, "replay", "--replay " + dir + "/window.jsonl --headless --screenshot " + dir + "/replay.png");
    ExpectAllCheckpointsEqual(replay);
    EXPECT_EQ(Bytes(dir + "/replay.png"), Bytes(dir + "/window.png"));
}

// A replay that does not play the same says where, and files that cannot be replayed here are refused.
TEST(Replay, DriftIsReportedAndUnplayableFilesAreRefused)
{
    const std::string dir = FreshDataDir("replay-refuse");
    const std::string file = dir + "/run.jsonl";
    {
        DriverProcess d(dir + "/data", {"--record", file});
        ASSERT_TRUE(d.Send({{"cmd", "click"}, {"name", "startButton"}})["ok"].get<bool>());
        ASSERT_TRUE(d.Send({{"cmd", "step"}, {"frames", 5}})["ok"].get<bool>());
        ASSERT_EQ(d.Send({{"cmd", "state"}})["phase"], "Play");
        ASSERT_TRUE(d.Send({{"cmd", "quit"}})["ok"].get<bool>());
        ASSERT_EQ(d.Wait(), 0);
    }
    std::vector<json> lines = Lines(file);
    ASSERT_EQ(Count(lines, "touch"), 2) << "the click's finger down and up";

    // Without the click the level never starts: the checkpoint says so.
    std::vector<json> drifted;
    // Only the touch lines are dropped; the checkpoints keep the states recorded with the click,
    // so the replay must disagree with them.
    for (const json& line : lines)
        if (line.value("e", std::string()) != "touch") drifted.push_back(line);
    WriteLines(dir + "/drifted.jsonl", drifted);
    SalonRun drift = Salon(dir, "drift", "--replay " + dir + "/drifted.jsonl --headless");
    // Drift ends with status 1, while the refusals below end with 2.
    EXPECT_EQ(drift.status, 1);
    EXPECT_NE(drift.log.find("differs at its checkpoint after frame"), std::string::npos) << drift.log;
    EXPECT_NE(drift.log.find("recorded"), std::string::npos) << drift.log;

    // Each altered recording starts from a fresh copy of the good one and differs in one place, so
    // its refusal can be tied to that change.
    std::vector<json> otherData = lines;
    otherData[0]["dataHash"] = "fnv1a64:0000000000000000";
    WriteLines(dir + "/other-data.jsonl", otherData);
    std::vector<json> newer = lines;
    newer[0]["version"] = 99;
    WriteLines(dir + "/newer.jsonl", newer);
    std::vector<json> backwards = lines;
    // Frame 1 is appended after the events of a session that had already stepped five frames, so
    // the frame numbers run backwards.
    backwards.push_back({{"f", 1}, {"e", "touch"}, {"id", 0}, {"phase", "down"}, {"x", 1}, {"y", 1}});
    WriteLines(dir + "/backwards.jsonl", backwards);
    std::ofstream(dir + "/other.json") << R"({"Level": 7})" << '\n';
    fs::create_directories(dir + "/used");
    std::ofstream(dir + "/used/settings.json") << R"({"Level": 7})";

    const struct
    {
        std::string args;
        std::string says;
    } refused[] = {
        {"--replay " + dir + "/other-data.jsonl --headless", "recorded with another game data document"},
        {"--replay " + dir + "/newer.jsonl --headless", "replay version 99 is newer"},
        {"--replay " + dir + "/backwards.jsonl --headless", "goes back before frame"},
        {"--replay " + dir + "/missing.jsonl --headless", "cannot open"},
        {"--replay " + dir + "/other.json --headless", "not a replay file"},
        {"--replay " + file + " --headless --data-dir " + dir + "/used", "already holds saved data"},
        {"--replay " + file + " --headless --seed 3", "--replay takes no --seed"},
        {"--replay " + file + " --record " + dir + "/again.jsonl", "--replay takes no --record"},
    };
    // The runs share one log name; Salon reads the log before the next run overwrites it.
    for (const auto& r : refused)
    {
        SalonRun run = Salon(dir, "refused", r.args);
        EXPECT_EQ(run.status, 2) << r.args;
        EXPECT_NE(run.log.find(r.says), std::string::npos) << r.args << "\n" << run.log;
    }
    // The refused run must leave the folder's settings exactly as written above, without even a
    // trailing newline added.
    EXPECT_EQ(Bytes(dir + "/used/settings.json"), R"({"Level": 7})");
}

// F10 (here through the driver's key command) saves the last stretch of play, from a level load when the
// launch is further back than the ring reaches; it replays to the same states and the picture at F10.
TEST(Replay, F10SavesTheLastLevelsAsAReplayThatPlaysTheSame)
{
    const std::string dir = FreshDataDir("replay-f10");
    const std::string data = dir + "/data";
    {
        // A ring of one second is far shorter than the two levels played next, which pushes the
        // launch out of its reach.
        DriverProcess d(data, {"--ring-seconds", "1"});
        json played = d.Send({{"cmd", "autoplay"}, {"levels", 2}});
        ASSERT_TRUE(played["ok"].get<bool>()) << played.dump();
        ASSERT_TRUE(d.Send({{"cmd", "click"}, {"name", "startButton"}})["ok"].get<bool>());
        ASSERT_TRUE(d.Send({{"cmd", "key"}, {"key", "F10"}})["ok"].get<bool>());
        // The picture is taken exactly one frame after the key, to match the frame on which the
        // saved replay ends.
        ASSERT_TRUE(d.Send({{"cmd", "step"}, {"frames", 1}})["ok"].get<bool>());
        ASSERT_TRUE(d.Send({{"cmd", "screenshot"}, {"file", dir + "/f10.png"}})["ok"].get<bool>());
        ASSERT_TRUE(d.Send({{"cmd", "quit"}})["ok"].get<bool>());
        ASSERT_EQ(d.Wait(), 0);
    }
    const std::string file = data + "/replays/salon-0001.jsonl";
    ASSERT_TRUE(fs::exists(file)) << Bytes(data + "/driver.log");
    std::vector<json> lines = Lines(file);
    ASSERT_FALSE(lines.empty());
    // Has to hold before the next line indexes "start", as operator[] on a non-const object would
    // insert a null for a missing key.
    ASSERT_TRUE(lines[0].contains("start")) << "the launch is older than the ring reaches";
    EXPECT_EQ(lines[0]["start"]["scene"], "PlayScene");
    // Above 1 means that the saved stretch begins after at least one level was won; a missing
    // Level reads as 0 and fails.
    EXPECT_GT(lines[0]["settings"].value("Level", 0), 1) << "the saved data as it stood at that level's load";
    EXPECT_EQ(lines.back()["e"], "end");

    SalonRun replay = Salon(dir, "replay", "--replay " + file + " --headless --screenshot " + dir + "/replay.png");
    EXPECT_GE(ExpectAllCheckpointsEqual(replay), 1);
    EXPECT_EQ(Bytes(dir + "/replay.png"), Bytes(dir + "/f10.png")) << "the pictures at F10 differ";
}
