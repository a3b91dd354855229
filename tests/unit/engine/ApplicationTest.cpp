/*
 * Checks the process-wide application state: the data folder, the URL handler, the language and
 * the quit request. This state outlives a single test, so the fixture puts back the path, handler
 * and quit flag afterwards, and ScopedEnv does the same for environment variables. Results are
 * read from return values, from the file system and from the engine log, which SetUp empties
 * first.
 */
#include "engine/Application.h"

#include "TempDir.h"
#include "engine/Log.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>

using engine::Application;

namespace
{
// Sets an environment variable for the scope, restoring the old value.
class ScopedEnv
{
public:
    // The old value is copied before setenv runs, because changing the environment may invalidate
    // the pointer getenv returned. A null value removes the variable for the scope.
    ScopedEnv(const char* name, const char* value) : name(name)
    {
        if (const char* old = std::getenv(name)) previous = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv()
    {
        if (previous)
            ::setenv(name, previous->c_str(), 1);
        else
            ::unsetenv(name);
    }

private:
    const char* name;
    // Empty when the variable did not exist, so the destructor removes it rather than leaving it
    // set to an empty text.
    std::optional<std::string> previous;
};

class ApplicationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::Log::SetEcho(false);
        engine::Log::Clear();
    }
    void TearDown() override
    {
        Application::SetDataPath("");
        Application::SetOpenURLHandler({});
        Application::CancelQuit();
        engine::Log::SetEcho(true);
    }
};
} // namespace

TEST_F(ApplicationTest, DataPathFollowsXdgThenHomeUnlessSetAndIsCreated)
{
    TempDir root;
    {
        ScopedEnv xdg("XDG_DATA_HOME", (root / "xdg").c_str());
        EXPECT_EQ(Application::DataPath(), root / "xdg/colour-salon");
        EXPECT_TRUE(std::filesystem::is_directory(root / "xdg/colour-salon"));
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", "");
        ScopedEnv home("HOME", (root / "home").c_str());
        // Under HOME the path gains .local/share before the application's own folder; under
        // XDG_DATA_HOME it does not.
        EXPECT_EQ(Application::DataPath(), root / "home/.local/share/colour-salon");
        EXPECT_TRUE(std::filesystem::is_directory(root / "home/.local/share/colour-salon"));

        // A chosen path wins while both variables are still set, and is used as it stands, with no
        // colour-salon folder added.
        Application::SetDataPath(root / "chosen");
        EXPECT_EQ(Application::DataPath(), root / "chosen");
        EXPECT_TRUE(std::filesystem::is_directory(root / "chosen"));
    }
}

TEST_F(ApplicationTest, AFolderThatCannotBeCreatedIsLoggedOnce)
{
    TempDir root;
    // A regular file stands where a parent folder would be needed, so creating file/data must
    // fail.
    root.Write("file", "not a folder");
    Application::SetDataPath(root / "file/data");
    Application::DataPath();
    Application::DataPath();
    auto lines = engine::Log::Texts();
    ASSERT_EQ(lines.size(), 1u);
    // rfind with position 0 matches only at the start, which leaves the rest of the message free
    // to give the system's reason.
    EXPECT_EQ(lines[0].rfind("[app] error: cannot create data folder " + root / "file/data", 0), 0u) << lines[0];
}

TEST_F(ApplicationTest, OpenURLLogsWithoutAHandlerAndCallsItWhenSet)
{
    Application::OpenURL("https://example.invalid/a");
    EXPECT_TRUE(engine::Log::Contains("[app] open url https://example.invalid/a"));

    std::string opened;
    Application::SetOpenURLHandler([&](const std::string& url) { opened = url; });
    // Drops the line logged by the first call, so the empty log below proves that a handler
    // replaces the logging.
    engine::Log::Clear();
    Application::OpenURL("https://example.invalid/b");
    EXPECT_EQ(opened, "https://example.invalid/b");
    EXPECT_TRUE(engine::Log::Texts().empty());
}

TEST_F(ApplicationTest, LanguageDefaultsToEnglishAndQuitIsRemembered)
{
    EXPECT_EQ(Application::SystemLanguage(), "English");
    Application::SetSystemLanguage("ChineseSimplified");
    EXPECT_EQ(Application::SystemLanguage(), "ChineseSimplified");
    // TearDown does not touch the language, so the test has to put the default back itself.
    Application::SetSystemLanguage("");
    EXPECT_EQ(Application::SystemLanguage(), "English");

    EXPECT_FALSE(Application::IsQuitRequested());
    Application::Quit();
    EXPECT_TRUE(Application::IsQuitRequested());
}
