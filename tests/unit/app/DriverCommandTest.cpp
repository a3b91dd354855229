#include "app/DriverCommand.h"

#include "../engine/EngineFixture.h"
#include "app/Driver.h"

#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace
{

using salon::DriverCommand;

class DriverCommandTest : public EngineTest
{
};

// The list that `help` answers is the driver's real command set: every name in it is handled (an argument
// error, not "unknown command"), and a name that is not in it is refused with a pointer to `help`.
TEST_F(DriverCommandTest, HelpListsTheCommandsTheDriverHandles)
{
    salon::Driver driver(salon::DriveHost{});
    engine::Json help = driver.Handle({{"cmd", "help"}});
    ASSERT_TRUE(help["ok"].get<bool>());
    ASSERT_EQ(help["commands"].size(), DriverCommand::All().size());

    std::set<std::string> names;
    for (const DriverCommand& c : DriverCommand::All())
    {
        EXPECT_TRUE(names.insert(c.name).second) << c.name << " is listed twice";
        EXPECT_FALSE(std::string(c.summary).empty()) << c.name;
        // "levels": 0 keeps autoplay from playing; the other commands ignore the field or miss their own.
        engine::Json answer = driver.Handle({{"cmd", c.name}, {"levels", 0}});
        std::string error = answer.value("error", "");
        EXPECT_EQ(error.find("unknown command"), std::string::npos) << c.name << ": " << answer.dump();
    }
    engine::Json unknown = driver.Handle({{"cmd", "fly"}});
    EXPECT_FALSE(unknown["ok"].get<bool>());
    EXPECT_NE(unknown["error"].get<std::string>().find("\"help\""), std::string::npos);
}

// docs/driver.md has a row for every command, so the reference cannot fall behind the driver.
TEST(DriverReference, DocumentsEveryCommand)
{
    std::ifstream in(std::string(SALON_ASSETS_DIR) + "/../docs/driver.md");
    ASSERT_TRUE(in) << "docs/driver.md is missing";
    std::stringstream text;
    text << in.rdbuf();
    for (const DriverCommand& c : DriverCommand::All())
        EXPECT_NE(text.str().find("| `" + std::string(c.name) + "` |"), std::string::npos)
            << "docs/driver.md has no row for " << c.name;
}

} // namespace
