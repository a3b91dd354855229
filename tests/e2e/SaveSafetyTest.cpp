// The saved progress of the real `salon` binary: kills at random moments, hostile save files, and writes that
// fail. Each run is a child process on its own data folder.
#include "DriverProcess.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <poll.h>
#include <random>
#include <set>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>

using nlohmann::json;

namespace
{
using Clock = std::chrono::steady_clock;

struct Outcome
{
    int status = -1;                // exit status; 128 + n when ended by signal n
    std::vector<std::string> lines; // standard output
    std::string log;                // standard error
};

struct Launch
{
    std::vector<std::string> args; // after the program
    long fileSizeLimit = -1;       // bytes any file may grow to (RLIMIT_FSIZE); < 0: no limit
    double killAfter = -1;         // seconds until SIGKILL, counted from line `killAfterLine`; < 0: never
    int killAfterLine = 0;         // output lines to wait for before counting; 0: count from the start
    int signalAfterLine = 0;       // sends `signal` once this many output lines came; 0: never
    int signal = SIGTERM;
    double timeout = 300; // seconds until the run counts as hung (then SIGKILL)
};

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Starts `salon` with the launch's arguments and limits and collects what it says until it ends. Both outputs
// are pipes: a file size limit must not silence the log.
Outcome Start(const Launch& launch)
{
    Outcome run;
    int out[2], err[2];
    if (pipe(out) != 0 || pipe(err) != 0) return run;
    pid_t pid = fork();
    if (pid == 0)
    {
        int null = open("/dev/null", O_RDONLY);
        dup2(null, 0); // the driver's input ends at once
        dup2(out[1], 1);
        dup2(err[1], 2);
        close(out[0]);
        close(err[0]);
        if (launch.fileSizeLimit >= 0)
        {
            // A write past the limit then fails with EFBIG instead of ending the process.
            signal(SIGXFSZ, SIG_IGN);
            rlimit limit{static_cast<rlim_t>(launch.fileSizeLimit), static_cast<rlim_t>(launch.fileSizeLimit)};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        ExecSalon(launch.args);
    }
    close(out[1]);
    close(err[1]);
    const Clock::time_point start = Clock::now();
    auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
    std::string pending;
    auto takeLines = [&]
    {
        for (size_t eol; (eol = pending.find('\n')) != std::string::npos;)
        {
            run.lines.push_back(pending.substr(0, eol));
            pending.erase(0, eol + 1);
        }
    };
    bool signalled = false, outOpen = true, errOpen = true;
    double killAt = launch.killAfter >= 0 && launch.killAfterLine == 0 ? launch.killAfter : -1;
    while (outOpen || errOpen)
    {
        if (killAt < 0 && launch.killAfter >= 0 && static_cast<int>(run.lines.size()) >= launch.killAfterLine)
            killAt = elapsed() + launch.killAfter;
        double left = (killAt >= 0 ? std::min(killAt, launch.timeout) : launch.timeout) - elapsed();
        if (left <= 0)
        {
            kill(pid, SIGKILL);
            break;
        }
        pollfd p[2] = {{outOpen ? out[0] : -1, POLLIN, 0}, {errOpen ? err[0] : -1, POLLIN, 0}};
        if (poll(p, 2, static_cast<int>(left * 1000) + 1) <= 0) continue;
        char buffer[4096];
        if (p[0].revents)
        {
            ssize_t n = read(out[0], buffer, sizeof buffer);
            if (n <= 0)
                outOpen = false;
            else
                pending.append(buffer, static_cast<size_t>(n));
            takeLines();
        }
        if (p[1].revents)
        {
            ssize_t n = read(err[0], buffer, sizeof buffer);
            if (n <= 0)
                errOpen = false;
            else
                run.log.append(buffer, static_cast<size_t>(n));
        }
        if (launch.signalAfterLine > 0 && !signalled && static_cast<int>(run.lines.size()) >= launch.signalAfterLine)
        {
            kill(pid, launch.signal);
            signalled = true;
        }
    }
    // What was written before a kill is still in the pipes.
    char buffer[4096];
    for (ssize_t n; outOpen && (n = read(out[0], buffer, sizeof buffer)) > 0;)
        pending.append(buffer, static_cast<size_t>(n));
    takeLines();
    for (ssize_t n; errOpen && (n = read(err[0], buffer, sizeof buffer)) > 0;)
        run.log.append(buffer, static_cast<size_t>(n));
    close(out[0]);
    close(err[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
    return run;
}

// The stored values; {} before the first save, null when the file does not parse.
json Stored(const std::string& dataDir)
{
    if (!std::filesystem::exists(dataDir + "/settings.json")) return json::object();
    json settings = json::parse(ReadAll(dataDir + "/settings.json"), nullptr, false);
    return settings.is_discarded() ? json() : settings;
}

int StoredMoney(const json& settings)
{
    if (!settings.is_object() || !settings.value("data_center", json()).is_string()) return 0;
    json items = json::parse(settings["data_center"].get<std::string>(), nullptr, false);
    if (items.is_discarded()) return -1;
    for (size_t i = 0; i < items["keys"].size() && i < items["values"].size(); i++)
        if (items["keys"][i] == "Money") return items["values"][i].get<int>();
    return 0;
}

int StoredLevel(const json& settings)
{
    return settings.is_object() ? settings.value("Level", 1) : 1;
}

// The level a demo line reports complete ("level  7  Game3  score 100  money 420"), or 0.
int ReportedLevel(const std::string& line)
{
    int level = 0;
    return std::sscanf(line.c_str(), "level %d", &level) == 1 ? level : 0;
}

int KillRounds()
{
    const char* rounds = std::getenv("SALON_KILL_ROUNDS");
    return rounds && std::atoi(rounds) > 0 ? std::atoi(rounds) : 20;
}
} // namespace

// The bot plays while the process is killed at random moments, each time started again on the same data folder.
// After every kill the stored level is past the last level reported complete, money never goes down (the bot
// buys nothing), and a level is never paid twice: money only grows together with the level, and no level is
// reported complete twice. SALON_KILL_ROUNDS sets the number of kills (20 by default).
TEST(SaveSafety, KillsAtRandomMomentsNeverLoseACompletedLevelNorPayOneTwice)
{
    const std::string dir = FreshDataDir("kills");
    std::mt19937 rng(16);
    // Counted from the start (the boot, the first level) or from the report of the first or second level, so
    // that kills land in every moment of a level and the play still moves on, however loaded the machine.
    std::uniform_real_distribution<double> moment(0.0, 5.0);
    std::uniform_int_distribution<int> afterLine(0, 2);
    int lastReported = 0, storedLevel = 1, storedMoney = 0, completed = 0;
    std::set<int> reported;
    const int rounds = KillRounds();
    for (int round = 0; round < rounds; round++)
    {
        Launch launch;
        launch.args = {"demo",       "--levels", "1000",   "--no-pictures",
                       "--data-dir", dir,        "--seed", std::to_string(round + 1)};
        launch.killAfter = moment(rng);
        launch.killAfterLine = afterLine(rng);
        Outcome run = Start(launch);
        SCOPED_TRACE("kill " + std::to_string(round + 1) + " " + std::to_string(launch.killAfter) + " s after line " +
                     std::to_string(launch.killAfterLine));
        ASSERT_EQ(run.log.find("ERROR: AddressSanitizer"), std::string::npos) << run.log;
        for (const std::string& line : run.lines)
            if (int level = ReportedLevel(line))
            {
                EXPECT_TRUE(reported.insert(level).second) << "level " << level << " was completed twice";
                EXPECT_GE(level, storedLevel) << "the run replayed a level before the stored one: " << line;
                lastReported = std::max(lastReported, level);
                completed++;
            }
        json settings = Stored(dir);
        ASSERT_TRUE(settings.is_object()) << "the saved data does not parse after the kill\n" << run.log;
        const int level = StoredLevel(settings), money = StoredMoney(settings);
        EXPECT_GE(level, lastReported + 1) << settings.dump();
        EXPECT_GE(money, storedMoney) << "money went down: " << settings.dump();
        EXPECT_GE(level, storedLevel) << settings.dump();
        if (level == storedLevel)
        {
            EXPECT_EQ(money, storedMoney) << "paid without the level moving on: " << settings.dump();
        }
        storedLevel = level;
        storedMoney = money;
    }
    std::printf("%d kills: %d levels completed, stored level %d, money %d\n", rounds, completed, storedLevel,
                storedMoney);
    EXPECT_GE(storedLevel - 1, rounds / 2) << "the kills came too early to test anything";
}

// A table of hostile save files, each starting the real game: the message it gives, what it keeps, and whether
// it saves over the file.
TEST(SaveSafety, HostileSaveFilesStartTheGameWithAMessageAndTheirSalvage)
{
    const std::string money250 = R"("data_center": "{\"keys\":[\"Money\"],\"values\":[250]}")";
    struct Case
    {
        const char* name;
        std::function<void(const std::string& file)> make;
        const char* said; // a fragment of the log
        json kept;        // stored values after the run ("money": the stored money); null: the file is untouched
        int status;       // exit status
        bool aside;       // kept as settings.json.bad-1
    };
    auto text = [](std::string body) { return [body](const std::string& file) { std::ofstream(file) << body; }; };
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    std::vector<Case> cases = {
        {"deep nesting",
         text("{\"Level\": 4, \"deep\": " + deep + ", " + money250 + "}"),
         "dropped key deep: a value nested more than 16 levels deep",
         {{"Level", 4}, {"money", 250}},
         0,
         false},
        {"fifo", [](const std::string& file) { mkfifo(file.c_str(), 0644); },
         "(it is not a regular file); playing without saving over it", json(), 1, false},
        {"directory", [](const std::string& file) { std::filesystem::create_directory(file); },
         "(it is not a regular file); playing without saving over it", json(), 1, false},
        // Read as the default, and kept until the game writes the key.
        {"wrong types",
         text(R"({"Level": "3", "Audio": 3.5, )" + money250 + "}"),
         "Level holds \"3\" (text), not a whole number; reading 1 instead",
         {{"Level", "3"}, {"money", 250}},
         0,
         false},
        {"huge numbers",
         text(R"({"Level": 1e308, "Haptics": 99999999999, )" + money250 + "}"),
         "dropped key Level: 1e308, a number too large to keep",
         {{"money", 250}},
         0,
         false},
        {"negative money",
         text(R"({"Level": 2, "data_center": "{\"keys\":[\"Money\"],\"values\":[-500]}"})"),
         "saved Money is -500, below 0; using 0",
         {{"Level", 2}},
         0,
         false},
        {"negative level",
         text(R"({"Level": -7, )" + money250 + "}"),
         "stored level -7 is below 1; playing level 1",
         {{"money", 250}},
         0,
         false},
        {"truncated",
         text("{\"Level\": 5, " + money250 + ", \"Audio\": 0, \"Hapt"),
         "kept the 3 values read before the damage",
         {{"Level", 5}, {"Audio", 0}, {"money", 250}},
         0,
         true},
        {"empty", text(""), "is damaged (empty)", {{"money", 0}}, 0, true},
    };
    if (geteuid() != 0)
        cases.push_back({"unreadable",
                         [](const std::string& file)
                         {
                             std::ofstream(file) << R"({"Level": 9})";
                             chmod(file.c_str(), 0);
                         },
                         "cannot open it: Permission denied", json(), 1, false});
    else
        std::printf("note: running as root, where a file without permissions is still read; the unreadable "
                    "file's row is skipped\n");

    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string dir = FreshDataDir(std::string("hostile-") + c.name);
        const std::string file = dir + "/settings.json";
        c.make(file);
        const auto type = std::filesystem::symlink_status(file).type();
        const std::string before = type == std::filesystem::file_type::regular ? ReadAll(file) : std::string();

        Launch launch;
        launch.args = {"--headless", "--frames", "30", "--data-dir", dir};
        launch.timeout = 60;
        Outcome run = Start(launch);
        EXPECT_EQ(run.status, c.status) << run.log;
        EXPECT_NE(run.log.find(c.said), std::string::npos) << run.log;
        EXPECT_EQ(run.log.find("ERROR: AddressSanitizer"), std::string::npos) << run.log;
        EXPECT_EQ(std::filesystem::exists(dir + "/settings.json.bad-1"), c.aside);
        if (c.kept.is_null())
        {
            EXPECT_EQ(std::filesystem::symlink_status(file).type(), type);
            if (type == std::filesystem::file_type::regular)
            {
                EXPECT_EQ(ReadAll(file), before);
            }
            EXPECT_NE(run.log.find("not saving"), std::string::npos) << run.log;
        }
        else
        {
            json settings = Stored(dir);
            for (auto& [key, value] : c.kept.items())
            {
                if (key == "money")
                {
                    EXPECT_EQ(StoredMoney(settings), value.get<int>()) << settings.dump();
                }
                else
                {
                    EXPECT_EQ(settings.value(key, json()), value) << key << " in " << settings.dump();
                }
            }
        }
        chmod(file.c_str(), 0644);
        std::filesystem::remove_all(dir);
    }
}

// Asked-for work that cannot be written says so and ends with a non-zero status.
TEST(SaveSafety, FailedWritesGiveTheirMessageAndAFailingStatus)
{
    const std::string dir = FreshDataDir("writes");
    struct Case
    {
        const char* name;
        Launch launch;
        const char* said;
    };
    Case cases[] = {
        {"screenshot to a full device",
         {{"--headless", "--frames", "3", "--screenshot", "/dev/full", "--data-dir", dir}},
         "[screenshot] error: cannot write /dev/full: No space left on device"},
        {"demo pictures past the file size limit",
         {{"demo", "--levels", "1", "--out", dir + "/pictures", "--data-dir", dir}, 16 * 1024},
         "File too large"},
        {"a save at exit",
         {{"--headless", "--frames", "3", "--data-dir", dir}, 0},
         "[settings] error: cannot save: cannot write"},
        {"a save at the driver's quit", {{"--drive", "--data-dir", dir}, 0}, "cannot save"},
    };
    for (Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(dir + "/settings.json");
        c.launch.timeout = 120;
        Outcome run = Start(c.launch);
        EXPECT_EQ(run.status, 1) << run.log;
        EXPECT_NE(run.log.find(c.said), std::string::npos) << run.log;
        EXPECT_EQ(run.log.find("wrote /dev/full"), std::string::npos) << run.log;
    }
}

// SIGTERM and SIGINT stop every mode at the next frame: progress saved, status 128 + the signal.
TEST(SaveSafety, SignalsStopTheGameCleanlyWithProgressSaved)
{
    const std::string dir = FreshDataDir("signals");
    struct Case
    {
        const char* name;
        Launch launch;
    };
    Case cases[] = {
        {"demo with pictures, SIGTERM", {{"demo", "--levels", "50", "--out", dir + "/pictures", "--data-dir", dir}}},
        {"demo without pictures, SIGINT", {{"demo", "--levels", "50", "--no-pictures", "--data-dir", dir}}},
    };
    cases[0].launch.signalAfterLine = 1;
    cases[1].launch.signalAfterLine = 1;
    cases[1].launch.signal = SIGINT;
    for (Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(dir + "/settings.json");
        c.launch.timeout = 200;
        Clock::time_point start = Clock::now();
        Outcome run = Start(c.launch);
        EXPECT_EQ(run.status, 128 + c.launch.signal) << run.log;
        EXPECT_NE(run.log.find("progress saved"), std::string::npos) << run.log;
        EXPECT_LT(run.lines.size(), 5u) << "the demo went on after the signal";
        EXPECT_GE(StoredLevel(Stored(dir)), 2) << run.log;
        EXPECT_LT(Clock::now() - start, std::chrono::seconds(150));
    }

    // A headless game with a frame limit it will not reach, and the driver waiting on its input.
    for (std::vector<std::string> args : {std::vector<std::string>{"--headless", "--frames", "1000000", "--data-dir", dir},
                                          std::vector<std::string>{"--drive", "--data-dir", dir}})
    {
        SCOPED_TRACE(args[0]);
        std::filesystem::remove(dir + "/settings.json");
        pid_t pid = fork();
        if (pid == 0)
        {
            int null = open("/dev/null", O_RDWR);
            dup2(null, 1);
            dup2(null, 2);
            int in[2];
            if (pipe(in) == 0) dup2(in[0], 0); // input that never comes, nor ends
            ExecSalon(args);
        }
        // Started once the boot scene has stored the launch time.
        for (int i = 0; i < 300 && !std::filesystem::exists(dir + "/settings.json"); i++)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        kill(pid, SIGTERM);
        int status = 0;
        for (int i = 0; i < 300 && waitpid(pid, &status, WNOHANG) == 0; i++)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (waitpid(pid, &status, WNOHANG) == 0)
        {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            ADD_FAILURE() << "did not stop on SIGTERM";
        }
        EXPECT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM);
        EXPECT_TRUE(Stored(dir).contains("login_time"));
    }
}
