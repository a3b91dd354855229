#include "engine/Settings.h"

#include "TempDir.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <poll.h>
#include <random>
#include <sys/prctl.h>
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
        engine::Log::SetEcho(false);
        engine::Log::Clear();
        engine::Application::SetDataPath(data.Path().string());
        Settings::Load();
    }
    void TearDown() override
    {
        // Drop unsaved changes here, so nothing is written into the folder once it is gone.
        Settings::UninstallAutosave();
        Settings::Load();
        engine::Application::SetDataPath("");
        engine::Log::SetEcho(true);
    }

    nlohmann::json OnDisk() const { return nlohmann::json::parse(data.Read("settings.json")); }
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

    Settings::SetInt("coins", 5);
    Settings::SetInt("unsaved", 1);
    Settings::Load();

    EXPECT_EQ(Settings::GetInt("coins"), 120);
    EXPECT_EQ(Settings::GetFloat("volume", 0.5f), 1.0f);
    EXPECT_EQ(Settings::GetInt("volume", -1), -1);
    EXPECT_EQ(Settings::GetString("name"), "Dye \"Rose\" ✓");
    EXPECT_FALSE(Settings::HasKey("unsaved"));
    EXPECT_EQ(nlohmann::json::parse(Settings::DumpJson()), OnDisk());
}

TEST_F(SettingsTest, WritingTheSameValueAgainIsNoChange)
{
    Settings::SetInt("coins", 7);
    Settings::Save();
    Settings::SetInt("coins", 7);
    Settings::DeleteKey("absent");
    EXPECT_FALSE(Settings::IsDirty());
}

TEST_F(SettingsTest, AutosaveWritesAtTheEndOfAFrameThatChangedSomething)
{
    Settings::InstallAutosave();
    Settings::InstallAutosave(); // idempotent
    Settings::SetInt("level", 4);
    EXPECT_FALSE(std::filesystem::exists(data / "settings.json"));
    engine::Engine::Frame(1.0 / 60);
    EXPECT_FALSE(Settings::IsDirty());
    EXPECT_EQ(OnDisk()["level"], 4);
    EXPECT_FALSE(std::filesystem::exists(data / "settings.json.tmp"));
}

TEST_F(SettingsTest, AChangedDataFolderIsReadOnNextUseAndTheOldOneKeepsItsChanges)
{
    TempDir other;
    Settings::SetInt("coins", 10); // not saved yet
    engine::Application::SetDataPath(other.Path().string());
    EXPECT_EQ(Settings::GetInt("coins", -1), -1);
    Settings::SetInt("coins", 20);
    Settings::Save();

    engine::Application::SetDataPath(data.Path().string());
    EXPECT_EQ(Settings::GetInt("coins", -1), 10);
    EXPECT_EQ(OnDisk()["coins"], 10);
}

TEST_F(SettingsTest, NonFiniteFloatsAreRefused)
{
    Settings::SetFloat("f", 1.0f);
    Settings::SetFloat("f", std::numeric_limits<float>::quiet_NaN());
    Settings::SetFloat("f", std::numeric_limits<float>::infinity());
    EXPECT_EQ(Settings::GetFloat("f"), 1.0f);
    EXPECT_TRUE(engine::Log::Contains("[settings] warning: ignored non-finite value for f"));
}

TEST_F(SettingsTest, AnUnreadableFileIsKeptAsideAndTheNextSaveWritesAFreshOne)
{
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
        std::string aside = "settings.json.bad-" + std::to_string(n);
        EXPECT_EQ(data.Read(aside), text);
        EXPECT_FALSE(std::filesystem::exists(data / "settings.json"));
        auto lines = engine::Log::Texts();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].rfind("[settings] error: ", 0), 0u) << lines[0];
        EXPECT_NE(lines[0].find(aside), std::string::npos) << lines[0];

        Settings::Save();
        EXPECT_EQ(OnDisk(), nlohmann::json::object());
    }
}

TEST_F(SettingsTest, ValuesOfUnsupportedTypesAreDroppedAndTheRestKept)
{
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
    std::mt19937 rng(2024);
    int lastReported = 0;
    for (int round = 0; round < 20; round++)
    {
        SCOPED_TRACE(round);
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0)
        {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            ::close(fds[0]);
            Settings::Load();
            // A large value so that kills land inside writes too.
            Settings::SetString("padding", std::string(64 * 1024, 'p'));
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
        ASSERT_EQ(::read(fds[0], &got, sizeof got), static_cast<ssize_t>(sizeof got));
        lastReported = got;
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 20000)(rng)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        while (::read(fds[0], &got, sizeof got) == static_cast<ssize_t>(sizeof got))
            lastReported = got;
        ::close(fds[0]);

        nlohmann::json onDisk = nlohmann::json::parse(data.Read("settings.json"), nullptr, false);
        ASSERT_FALSE(onDisk.is_discarded());
        ASSERT_TRUE(onDisk["counter"].is_number_integer());
        int counter = onDisk["counter"];
        EXPECT_GE(counter, lastReported);
        EXPECT_LE(counter, lastReported + 1);
        EXPECT_EQ(onDisk["padding"].get<std::string>().size(), 64u * 1024u);
    }
    EXPECT_GE(lastReported, 20); // every round completed a save of its own
}
