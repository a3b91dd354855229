/*
 * Checks how a command line becomes salon::AppOptions: values given, defaults kept, and bad input
 * refused with a message that names the option. The tests pass their arguments through one helper
 * that builds an argv. The last two tests hold the help text against a list of options and against
 * the README.
 */
#include "app/AppOptions.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace
{

// Puts a program name in front, as main would receive it, so the parser finds the first real
// argument at index 1. The argv has no closing null pointer; its length is given by the count
// alone.
bool Parse(std::vector<std::string> args, salon::AppOptions& options, std::string& error)
{
    args.insert(args.begin(), "salon");
    std::vector<char*> argv;
    // The pointers are taken after the insert, which may move the strings, and by reference, so
    // that they point into args, which lives until the parser returns.
    for (std::string& a : args)
        argv.push_back(a.data());
    return salon::ParseAppOptions(static_cast<int>(argv.size()), argv.data(), options, error);
}

TEST(AppOptions, ReadsPlatformAndRunnerOptionsTogether)
{
    salon::AppOptions o;
    std::string error;
    // Mixes both spellings, "--seed=7" and "--frames 5", to show that either gives the option its
    // value.
    ASSERT_TRUE(Parse({"--headless", "--frames", "5", "--size=300x400", "--safe-top", "44", "--screenshot", "a.png",
                       "--scene", "Other", "--seed=7", "--no-sound"},
                      o, error))
        << error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.run.frames, 5);
    EXPECT_EQ(o.run.seed, 7u);
    EXPECT_EQ(o.width, 300);
    EXPECT_EQ(o.height, 400);
    EXPECT_FLOAT_EQ(o.safeTop, 44);
    EXPECT_EQ(o.screenshot, "a.png");
    EXPECT_EQ(o.startScene, "Other");
    EXPECT_FALSE(o.sound);
}

TEST(AppOptions, DefaultsArePortraitWindowAndTheStartScene)
{
    salon::AppOptions o;
    std::string error;
    ASSERT_TRUE(Parse({}, o, error));
    EXPECT_FALSE(o.headless);
    EXPECT_EQ(o.width, 540);
    EXPECT_EQ(o.height, 960);
    EXPECT_EQ(o.startScene, salon::DEFAULT_START_SCENE);
}

TEST(AppOptions, BadValuesNameTheOption)
{
    struct Case
    {
        std::vector<std::string> args;
        const char* mentions;
    };
    // The sizes fail for a missing height, a zero width, a width too large and a third part. "nan"
    // would pass a plain "less than zero" test, so it needs its own refusal. The rest lack a
    // value, give one to a flag, are not a number or are unknown.
    const std::vector<Case> cases = {
        {{"--size", "540"}, "--size"},
        {{"--size", "0x960"}, "--size"},
        {{"--size", "99999x10"}, "--size"},
        {{"--size", "5x5x5"}, "--size"},
        {{"--safe-top", "-1"}, "--safe-top"},
        {{"--safe-top", "nan"}, "--safe-top"},
        {{"--screenshot"}, "--screenshot"},
        {{"--scene="}, "--scene"},
        {{"--headless=yes"}, "--headless"},
        {{"--frames", "x"}, "--frames"},
        {{"--wat"}, "--wat"},
    };
    for (const Case& c : cases)
    {
        // Fresh for each case, so a message left by an earlier one cannot satisfy the check.
        salon::AppOptions o;
        std::string error;
        EXPECT_FALSE(Parse(c.args, o, error)) << c.args[0];
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
}

TEST(AppOptions, HelpListsEveryOption)
{
    const std::string help = salon::HelpText();
    for (const char* option : {"--headless", "--screenshot", "--frames", "--seconds", "--dt", "--seed", "--data-dir",
                               "--size", "--safe-top", "--scene", "--fullscreen", "--help", "validate", "blend"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
}

// The README shows `salon --help` as it is, so the two cannot drift apart: a changed option needs the
// README's copy changed with it.
TEST(AppOptions, TheReadmeShowsTheHelpTextLineForLine)
{
    std::ifstream in(std::string(SALON_ASSETS_DIR) + "/../README.md");
    ASSERT_TRUE(in) << "README.md is missing";
    std::stringstream readme;
    readme << in.rdbuf();
    // The fences are part of the searched text, so the block must hold the help and nothing else.
    // The help must end in a line break for the closing fence to match.
    EXPECT_NE(readme.str().find("```\n" + salon::HelpText() + "```\n"), std::string::npos)
        << "paste the output of salon --help into the README's block:\n"
        << salon::HelpText();
}

} // namespace
