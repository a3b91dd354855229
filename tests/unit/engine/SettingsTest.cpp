/*
 * Runs the static Settings store against a real settings.json in a temporary folder: typed reads
 * and writes, saving, loading, autosave, background writes, damaged or unreadable files and writes
 * that fail. Tests either put a file on disk and call Load, or set values, save them and look at
 * the file. Since the store, its data path and the log are shared by the whole process, the
 * fixture points them at the folder and puts them back afterwards. Failures are provoked with
 * system means such as a file size limit, a FIFO, links and a killed child process.
 */
#include "engine/Settings.h"

#include "TempDir.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <poll.h>
#include <random>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using engine::Settings;

namespace
{
class SettingsTest : public ::testing::Test
{
protected:
    TempDir data;

    void SetUp() override
    {
        // The log is cleared before Load, so that a line logged by loading the empty folder would
        // count in the test.
        engine::Log::SetEcho(false);
        engine::Log::Clear();
        engine::Application::SetDataPath(data.Path().string());
        Settings::Load();
    }
    void TearDown() override
    {
        // Drop unsaved changes here, so nothing is written into the folder once it is gone.
        Settings::WriteInBackground(false);
        Settings::UninstallAutosave();
        Settings::SetSavedHandler(nullptr);
        // Has to come before the path is cleared: when the path changes, the store writes unsaved
        // values into the folder it is leaving, and Load discards them first.
        Settings::Load();
        engine::Application::SetDataPath("");
        engine::Log::SetEcho(true);
    }

    // Parsing throws on broken text, so a test that calls this also fails when the file is not
    // sound JSON.
    nlohmann::json OnDisk() const { return nlohmann::json::parse(data.Read("settings.json")); }
};

// While it lives, every write into a file fails: a file size limit of 0, which holds for root too.
struct NoFileWrites
{
    // The limits that held before, put back by the destructor.
    struct rlimit old
    {
    };
    void (*oldHandler)(int) = nullptr;
    // Whether the limit was accepted. Tests assert it first, as without it the writes would
    // succeed and prove nothing.
    bool on = false;

    NoFileWrites()
    {
        ::getrlimit(RLIMIT_FSIZE, &old);
        // A write beyond the limit raises SIGXFSZ, which would end the process. Ignored, it lets
        // the write fail with the error "File too large" instead, so it must be set before the
        // limit is.
        oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit none = old;
        // Only the soft limit is lowered. The hard one stays, because a process without privileges
        // could not raise it again.
        none.rlim_cur = 0;
        on = ::setrlimit(RLIMIT_FSIZE, &none) == 0;
    }
    // The limit goes back first, so that no write meets the old signal handling while the limit is
    // still 0.
    ~NoFileWrites()
    {
        ::setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);
    }
};
} // namespace

TEST_F(SettingsTest, ReadsReturnTheDefaultWhenAbsentOrOfAnotherType)
{
    Settings::SetInt("i", 5);
    Settings::SetFloat("f", 2.5f);
    Settings::SetString("s", "text");

    EXPECT_EQ(Settings::GetInt("i", 9), 5);
    EXPECT_EQ(Settings::GetFloat("f", 9), 2.5f);
    EXPECT_EQ(Settings::GetString("s", "d"), "text");

    EXPECT_EQ(Settings::GetInt("missing", 3), 3);
    // Numbers are not converted between the types either: "f" holds 2.5 and does not read as 2,
    // and "i" holds 5 and does not read as 5.0.
    EXPECT_EQ(Settings::GetInt("f", 3), 3);
    EXPECT_EQ(Settings::GetInt("s", 3), 3);
    EXPECT_EQ(Settings::GetFloat("i", 1.5f), 1.5f);
    EXPECT_EQ(Settings::GetFloat("s", 1.5f), 1.5f);
    EXPECT_EQ(Settings::GetString("i", "d"), "d");
    EXPECT_EQ(Settings::GetString("f", "d"), "d");

    // A write of another type replaces the value and its type.
    Settings::SetString("i", "now text");
    EXPECT_EQ(Settings::GetInt("i", 3), 3);
    EXPECT_EQ(Settings::GetString("i"), "now text");
}

TEST_F(SettingsTest, DeleteKeyAndDeleteAllRemoveValues)
{
    Settings::SetInt("a", 1);
    Settings::SetInt("b", 2);
    Settings::DeleteKey("a");
    EXPECT_FALSE(Settings::HasKey("a"));
    EXPECT_TRUE(Settings::HasKey("b"));
    Settings::DeleteAll();
    EXPECT_FALSE(Settings::HasKey("b"));
    EXPECT_EQ(Settings::DumpJson(), "{}");
}

TEST_F(SettingsTest, SavedValuesSurviveLoadWithTheirTypesAndUnsavedOnesDoNot)
{
    Settings::SetInt("coins", 120);
    Settings::SetFloat("volume", 1.0f); // a whole float must come back as a float
    Settings::SetString("name", "Dye \"Rose\" ✓");
    EXPECT_TRUE(Settings::IsDirty());
    Settings::Save();
    EXPECT_FALSE(Settings::IsDirty());

    // Changes made after the save are what Load has to throw away: 5 gives way to 120, and
    // "unsaved" disappears.
    Settings::SetInt("coins", 5);
    Settings::SetInt("unsaved", 1);
    Settings::Load();

    EXPECT_EQ(Settings::GetInt("coins"), 120);
    EXPECT_EQ(Settings::GetFloat("volume", 0.5f), 1.0f);
    // Shows that 1.0 came back as a float, since an integer 1 would be returned here.
    EXPECT_EQ(Settings::GetInt("volume", -1), -1);
    EXPECT_EQ(Settings::GetString("name"), "Dye \"Rose\" ✓");
    EXPECT_FALSE(Settings::HasKey("unsaved"));
    // Compared as parsed JSON, so spacing and the order of keys do not matter.
    EXPECT_EQ(nlohmann::json::parse(Settings::DumpJson()), OnDisk());
}

TEST_F(SettingsTest, WritingTheSameValueAgainIsNoChange)
{
    Settings::SetInt("coins", 7);
    Settings::Save();
    Settings::SetInt("coins", 7);
    // Removing a key that is not there must not mark the store as changed either.
    Settings::DeleteKey("absent");
    EXPECT_FALSE(Settings::IsDirty());
}

TEST_F(SettingsTest, AutosaveWritesAtTheEndOfAFrameThatChangedSomething)
{
    Settings::InstallAutosave();
    Settings::InstallAutosave(); // idempotent
    Settings::SetInt("level", 4);
    // Setting a value writes nothing by itself; the file appears with the end of the frame.
    EXPECT_FALSE(std::filesystem::exists(data / "settings.json"));
    engine::Engine::Frame(1.0 / 60);
    EXPECT_FALSE(Settings::IsDirty());
    EXPECT_EQ(OnDisk()["level"], 4);
    // Saves go through this temporary name, which must not remain after a completed one.
    EXPECT_FALSE(std::filesystem::exists(data / "settings.json.tmp"));
}

TEST_F(SettingsTest, AChangedDataFolderIsReadOnNextUseAndTheOldOneKeepsItsChanges)
{
    TempDir other;
    Settings::SetInt("coins", 10); // not saved yet
    engine::Application::SetDataPath(other.Path().string());
    // The new folder has no file, so the first read after the change gives the default and not the
    // 10 from the old folder.
    EXPECT_EQ(Settings::GetInt("coins", -1), -1);
    Settings::SetInt("coins", 20);
    Settings::Save();

    engine::Application::SetDataPath(data.Path().string());
    // Nobody called Save for this 10. It was written to the old folder when the store moved on,
    // and coming back reads it from there.
    EXPECT_EQ(Settings::GetInt("coins", -1), 10);
    EXPECT_EQ(OnDisk()["coins"], 10);
}

TEST_F(SettingsTest, ADataFolderRemovedWhileRunningIsMadeAgainByTheNextSave)
{
    Settings::SetInt("coins", 3);
    ASSERT_TRUE(Settings::Save());
    std::filesystem::remove_all(data.Path());

    // The path is the same as before, so the missing folder does not count as a change and causes
    // no new load.
    EXPECT_EQ(Settings::GetInt("coins", -1), 3); // the values read stay
    Settings::SetInt("coins", 4);
    EXPECT_TRUE(Settings::Save());
    EXPECT_EQ(OnDisk()["coins"], 4);
}

TEST_F(SettingsTest, NonFiniteFloatsAreRefused)
{
    Settings::SetFloat("f", 1.0f);
    // JSON has no form for NaN or infinity. Both are refused when set, and the earlier 1.0 stays.
    Settings::SetFloat("f", std::numeric_limits<float>::quiet_NaN());
    Settings::SetFloat("f", std::numeric_limits<float>::infinity());
    EXPECT_EQ(Settings::GetFloat("f"), 1.0f);
    EXPECT_TRUE(engine::Log::Contains("[settings] warning: ignored non-finite value for f"));
}

TEST_F(SettingsTest, AnUnreadableFileIsKeptAsideAndTheNextSaveWritesAFreshOne)
{
    // An object cut short, a list in place of an object, an empty file and bytes that are no text.
    const char* broken[] = {"{\"coins\": 12", "[1, 2]", "", "\x89PNG\r\n"};
    int n = 0;
    for (const char* text : broken)
    {
        SCOPED_TRACE(text);
        n++;
        engine::Log::Clear();
        data.Write("settings.json", text);
        Settings::Load();

        EXPECT_EQ(Settings::DumpJson(), "{}");
        // Files set aside earlier are kept, so the number rises with the rounds from bad-1 to
        // bad-4 and nothing saved before is overwritten.
        std::string aside = "settings.json.bad-" + std::to_string(n);
        EXPECT_EQ(data.Read(aside), text);
        EXPECT_FALSE(std::filesystem::exists(data / "settings.json"));
        auto lines = engine::Log::Texts();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].rfind("[settings] error: ", 0), 0u) << lines[0];
        EXPECT_NE(lines[0].find(aside), std::string::npos) << lines[0];

        // Writes although no value was set since the load: the file was moved away, so an empty
        // store still has to reach the disk.
        Settings::Save();
        EXPECT_EQ(OnDisk(), nlohmann::json::object());
    }
}

TEST_F(SettingsTest, ValuesOfUnsupportedTypesAreDroppedAndTheRestKept)
{
    // 5000000000 does not fit a 32-bit int, whose largest value is 2147483647. It is dropped and
    // not cut down, and true is not read as 1.
    data.Write("settings.json", R"({"coins": 3, "flag": true, "list": [1], "big": 5000000000, "name": "x"})");
    Settings::Load();
    EXPECT_EQ(Settings::GetInt("coins"), 3);
    EXPECT_EQ(Settings::GetString("name"), "x");
    EXPECT_FALSE(Settings::HasKey("flag"));
    EXPECT_FALSE(Settings::HasKey("list"));
    EXPECT_FALSE(Settings::HasKey("big"));
    EXPECT_TRUE(engine::Log::Contains("[settings] warning: dropped key flag"));
}

// A process killed at any moment leaves a file that parses and holds the last completed save or a later one.
TEST_F(SettingsTest, AKilledWriterNeverLeavesAPartialFile)
{
    // The fixed seed repeats the delays from run to run, though where a kill lands still depends
    // on scheduling.
    std::mt19937 rng(2024);
    int lastReported = 0;
    for (int round = 0; round < 20; round++)
    {
        SCOPED_TRACE(round);
        // Carries the counter from the child to the parent, sent after the save it belongs to has
        // returned.
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        // The child must leave by _exit or by the kill and never return from here, or it would go
        // on to run the rest of the test and its clean-up as a second process.
        if (pid == 0)
        {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            ::close(fds[0]);
            Settings::Load();
            // A large value so that kills land inside writes too.
            Settings::SetString("padding", std::string(64 * 1024, 'p'));
            // Goes on from the counter the previous round left on disk, so the numbers keep rising
            // over the rounds.
            for (int i = Settings::GetInt("counter") + 1; i < 1000000; i++)
            {
                Settings::SetInt("counter", i);
                Settings::Save();
                if (::write(fds[1], &i, sizeof i) != sizeof i) break;
            }
            ::_exit(0);
        }
        ::close(fds[1]);
        // Wait for a first completed save, then kill at a random moment.
        int got = 0;
        // Blocks until one save is complete. From then on there is a file to check, however soon
        // the kill comes.
        ASSERT_EQ(::read(fds[0], &got, sizeof got), static_cast<ssize_t>(sizeof got));
        lastReported = got;
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 20000)(rng)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        // Reads the reports still waiting in the pipe after the child's death. The loop ends
        // because no writer is left, which is why the parent closed its own writing end before.
        while (::read(fds[0], &got, sizeof got) == static_cast<ssize_t>(sizeof got))
            lastReported = got;
        ::close(fds[0]);

        // Exceptions are off here, so a partial file gives a discarded value that the next line
        // can report.
        nlohmann::json onDisk = nlohmann::json::parse(data.Read("settings.json"), nullptr, false);
        ASSERT_FALSE(onDisk.is_discarded());
        ASSERT_TRUE(onDisk["counter"].is_number_integer());
        int counter = onDisk["counter"];
        EXPECT_GE(counter, lastReported);
        // The kill may land after a save and before its report. If 57 was the last number
        // reported, the disk may hold 57 or 58, but neither 56 nor 59.
        EXPECT_LE(counter, lastReported + 1);
        EXPECT_EQ(onDisk["padding"].get<std::string>().size(), 64u * 1024u);
    }
    EXPECT_GE(lastReported, 20); // every round completed a save of its own
}

// What a damaged or hostile file gives up: each value before the damage that the store can hold, one warning
// per value dropped, and the file kept aside when it is not a sound store. Nothing here may recurse on the
// nesting of a value (a 100 000 deep list once overflowed the stack in a warning).
TEST_F(SettingsTest, HostileFilesGiveUpWhatParsesAndSayWhatWasDropped)
{
    // Balanced and well-formed, so depth is the only thing wrong with it. The values on both sides
    // of it must survive.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // Two outcomes are told apart. A value that can be skipped as a whole is dropped and the file
    // stays in place; a break in the object itself moves the file aside. "Money": 12 at the very
    // end is not kept, because the text stops after 24 bytes and the number may have had more
    // digits, while "Audio": 0 is followed by a comma and counts as complete.
    struct Case
    {
        const char* name;
        std::string text;
        nlohmann::json kept; // the values read
        const char* said;    // a fragment of the log
        bool aside;          // moved to settings.json.bad-1
    } cases[] = {
        {"deep nesting",
         "{\"Level\": 4, \"deep\": " + deep + ", \"name\": \"x\"}",
         {{"Level", 4}, {"name", "x"}},
         "dropped key deep: a value nested more than 16 levels deep",
         false},
        {"cut short",
         "{\"Level\": 5, \"Audio\": 0, \"Hapti",
         {{"Level", 5}, {"Audio", 0}},
         "is damaged (cut short after 31 bytes); kept it as settings.json.bad-1 and kept the 2 values read",
         true},
        {"cut inside a number", "{\"Level\": 5, \"Money\": 12", {{"Level", 5}}, "cut short after 24 bytes", true},
        {"huge numbers",
         R"({"Level": 1e308, "big": 99999999999, "neg": -99999999999, "ok": 2})",
         {{"ok", 2}},
         "dropped key Level: 1e308, a number too large to keep; it reads as its default",
         false},
        {"other types",
         R"({"t": true, "n": null, "o": {"a": 1}, "Level": 3})",
         {{"Level", 3}},
         "dropped key o: an object ({\"a\": 1})",
         false},
        {"garbage after", R"({"Level": 6} trailing)", {{"Level", 6}}, "unexpected text after the object", true},
        {"bad escape",
         R"({"Level": 2, "s": "\q", "Audio": 1})",
         {{"Level", 2}, {"Audio", 1}},
         "dropped key s: unreadable text",
         false},
        {"empty", "", nlohmann::json::object(), "is damaged (empty); kept it as settings.json.bad-1 and started fresh",
         true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Frees the first number, so that a file set aside in this case is again called bad-1.
        std::filesystem::remove(data / "settings.json.bad-1");
        engine::Log::Clear();
        data.Write("settings.json", c.text);
        Settings::Load();

        EXPECT_EQ(nlohmann::json::parse(Settings::DumpJson()), c.kept);
        EXPECT_TRUE(engine::Log::Contains(c.said)) << testing::PrintToString(engine::Log::Texts());
        EXPECT_EQ(std::filesystem::exists(data / "settings.json.bad-1"), c.aside);
        for (const std::string& line : engine::Log::Texts())
            EXPECT_LT(line.size(), 400u) << "a log line quotes a hostile value whole";
        // A damaged file is replaced by a sound one holding what was kept.
        EXPECT_TRUE(Settings::Save());
        if (c.aside)
        {
            EXPECT_EQ(OnDisk(), c.kept);
        }
    }
}

TEST_F(SettingsTest, AReadOfAnotherTypeSaysWhatWasStoredAndWhatItGives)
{
    data.Write("settings.json", R"({"Level": "3", "Audio": 3.5})");
    Settings::Load();
    // Read twice on purpose: the count below wants one warning for the key, not one for each read.
    // The text "3" is not turned into a number, and 3.5 is not cut to 3.
    EXPECT_EQ(Settings::GetInt("Level", 1), 1);
    EXPECT_EQ(Settings::GetInt("Level", 1), 1);
    EXPECT_EQ(Settings::GetInt("Audio", 1), 1);
    auto texts = engine::Log::Texts();
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                            [](const std::string& t) { return t.find("Level holds") != std::string::npos; }),
              1);
    EXPECT_TRUE(
        engine::Log::Contains("[settings] warning: Level holds \"3\" (text), not a whole number; reading 1 instead"));
    EXPECT_TRUE(engine::Log::Contains("Audio holds 3.5 (a number), not a whole number; reading 1 instead"));
}

// Saved data that cannot be read (not a regular file, no permission) is not ours to replace: it stays as it
// is, the store starts empty, and saves refuse with one line.
TEST_F(SettingsTest, SavedDataThatCannotBeReadIsLeftAloneAndNotSavedOver)
{
    struct Case
    {
        const char* name;
        // Puts the obstacle at the path of the settings file, which has been cleared just before.
        std::function<void()> make;
        const char* said;
    };
    const std::string file = data / "settings.json";
    // Opening a FIFO for reading normally waits for a writer, which is what the time check after
    // Load looks for. The link loop is a link that names itself. A file without permissions is
    // added only for ordinary users, as root reads it anyway.
    std::vector<Case> cases = {
        {"fifo", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); }, "(it is not a regular file)"},
        {"directory", [&] { std::filesystem::create_directory(file); }, "(it is not a regular file)"},
        {"link loop", [&] { std::filesystem::create_symlink("settings.json", file); }, "cannot follow the link"},
    };
    if (::geteuid() != 0)
        cases.push_back({"no permission",
                         [&]
                         {
                             data.Write("settings.json", R"({"Level": 9})");
                             ::chmod(file.c_str(), 0);
                         },
                         "cannot open it: Permission denied"});
    else
        std::printf("note: running as root, where a file without permissions is still read; that case is skipped\n");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(file);
        engine::Log::Clear();
        c.make();
        // Looks at the entry itself without following it, since the link loop leads nowhere.
        auto before = std::filesystem::symlink_status(file).type();

        auto started = std::chrono::steady_clock::now();
        Settings::Load();
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2)) << "the read blocked";
        EXPECT_EQ(Settings::DumpJson(), "{}");
        EXPECT_TRUE(engine::Log::Contains("[settings] error: cannot read the saved data in"))
            << testing::PrintToString(engine::Log::Texts());
        EXPECT_TRUE(engine::Log::Contains(c.said));
        EXPECT_TRUE(engine::Log::Contains("playing without saving over it"));
        EXPECT_FALSE(Settings::ReadProblem().empty());

        // Gives Save something to write, so that its refusal comes from the read problem and not
        // from there being nothing to do.
        Settings::SetInt("Level", 1);
        EXPECT_FALSE(Settings::Save());
        EXPECT_FALSE(Settings::Save());
        EXPECT_EQ(std::filesystem::symlink_status(file).type(), before);
        EXPECT_FALSE(std::filesystem::exists(data / "settings.json.bad-1"));
        auto texts = engine::Log::Texts();
        // Both saves were refused, but the reason is logged once.
        EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                                [](const std::string& t) { return t.find("not saving") != std::string::npos; }),
                  1);
        ::chmod(file.c_str(), 0644);
    }
    // Removes the last obstacle, so that the Load in TearDown finds an ordinary folder.
    std::filesystem::remove_all(file);
}

TEST_F(SettingsTest, ALinkIsFollowedOnceAndSavesGoToTheFileItNames)
{
    data.Write("real/store.json", R"({"Level": 7})");
    std::filesystem::create_symlink("real/store.json", data / "settings.json");
    Settings::Load();
    EXPECT_EQ(Settings::GetInt("Level"), 7);
    Settings::SetInt("Level", 8);
    EXPECT_TRUE(Settings::Save());
    // Moving a new file onto the link's own name would have replaced the link. The save has to
    // write at the place the link leads to.
    EXPECT_TRUE(std::filesystem::is_symlink(data / "settings.json"));
    EXPECT_EQ(nlohmann::json::parse(data.Read("real/store.json"))["Level"], 8);
}

TEST_F(SettingsTest, AStaleTemporaryFileIsRemovedAtLoad)
{
    data.Write("settings.json", R"({"Level": 3})");
    // Stands for a save that was interrupted. Its newer 4 is not taken over, because only
    // settings.json counts as saved.
    data.Write("settings.json.tmp", R"({"Level": 4, "cut)");
    Settings::Load();
    EXPECT_FALSE(std::filesystem::exists(data / "settings.json.tmp"));
    EXPECT_EQ(Settings::GetInt("Level"), 3);
    EXPECT_TRUE(engine::Log::Contains("[settings] removed"));
}

// The saved handler (the browser copies the folder to its store then) hears of writes that reached the file only.
TEST_F(SettingsTest, AFailedSaveSaysWhyOnceKeepsTheOldFileAndLeavesNoTemporary)
{
    data.Write("settings.json", R"({"Level": 3})");
    Settings::Load();
    int announced = 0;
    Settings::SetSavedHandler([&announced] { announced++; });
    Settings::SetInt("Level", 4);
    // Filled inside the scope and checked after it, because the size limit covers the whole
    // process, including test output sent to a file.
    bool first = false, second = false;
    {
        NoFileWrites none;
        ASSERT_TRUE(none.on);
        first = Settings::Save();
        second = Settings::Save();
    }

    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    EXPECT_TRUE(Settings::IsDirty());
    EXPECT_TRUE(engine::Log::Contains("[settings] error: cannot save: cannot write"))
        << testing::PrintToString(engine::Log::Texts());
    EXPECT_TRUE(engine::Log::Contains("File too large"));
    auto texts = engine::Log::Texts();
    // Two failed saves with the same cause give one line.
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                            [](const std::string& t) { return t.find("cannot save") != std::string::npos; }),
              1);
    // The failed write went to the temporary file, so the last good save is untouched.
    EXPECT_EQ(OnDisk()["Level"], 3);
    EXPECT_FALSE(std::filesystem::exists(data / "settings.json.tmp"));
    EXPECT_EQ(announced, 0);
    EXPECT_TRUE(Settings::Save()); // the limit is gone: the retry lands
    EXPECT_EQ(OnDisk()["Level"], 4);
    EXPECT_EQ(announced, 1);
    EXPECT_TRUE(Settings::Save()); // nothing changed: nothing written, nothing to announce
    EXPECT_EQ(announced, 1);
}

TEST_F(SettingsTest, BackgroundSavesLandTheNewestValuesAndAFailureIsToldOnceAndWrittenAgain)
{
    Settings::WriteInBackground(true);
    int announced = 0;
    Settings::SetSavedHandler([&announced] { announced++; });
    // The saves follow each other quickly and the writer may skip to the newest values, so the
    // handler is only expected at least once and not five times.
    for (int level = 1; level <= 5; level++)
    {
        Settings::SetInt("Level", level);
        // In the background mode true means that the values were handed over, not that they are on
        // disk. Only Flush waits for the writing and tells how it went.
        EXPECT_TRUE(Settings::Save());
        EXPECT_FALSE(Settings::IsDirty());
    }
    EXPECT_TRUE(Settings::Flush());
    EXPECT_EQ(OnDisk()["Level"], 5);
    EXPECT_GE(announced, 1);

    Settings::SetInt("Level", 6);
    // Start as true, the opposite of what is expected, so the failed calls have to change them.
    bool flushed = true, retried = true, flushedAgain = true;
    {
        NoFileWrites none;
        ASSERT_TRUE(none.on);
        // The result is not looked at, as the failure may show only when Flush has waited for the
        // write.
        Settings::Save();
        flushed = Settings::Flush();
        retried = Settings::Save(); // the same failure again: not told twice
        flushedAgain = Settings::Flush();
    }

    EXPECT_FALSE(flushed);
    EXPECT_FALSE(retried);
    EXPECT_FALSE(flushedAgain);
    // The store was clean once the values were handed over; the failed write must mark it as
    // changed again, or the 6 would be lost.
    EXPECT_TRUE(Settings::IsDirty());
    auto texts = engine::Log::Texts();
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                            [](const std::string& t)
                            { return t.find("cannot save: cannot write") != std::string::npos; }),
              1)
        << testing::PrintToString(texts);
    EXPECT_EQ(OnDisk()["Level"], 5);
    EXPECT_FALSE(std::filesystem::exists(data / "settings.json.tmp"));

    Settings::Save(); // the limit is gone: the owed values land
    EXPECT_TRUE(Settings::Flush());
    EXPECT_EQ(OnDisk()["Level"], 6);
    // Replaces the values in memory, so the 6 read next can only come from the file.
    Settings::Load(); // and read back as saved
    EXPECT_EQ(Settings::GetInt("Level"), 6);
}
