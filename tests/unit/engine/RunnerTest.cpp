/*
 * Checks the way from command line to running loop: parsing arguments into RunOptions, applying
 * them, and running frames either with a fixed step or from a clock. The parsing tests need no
 * engine and use plain TEST, while the loop tests use a fixture that also withdraws any quit
 * request. The realtime loop takes its polling, presenting and clock as functions, so the tests
 * script time instead of waiting for it.
 */
#include "engine/Runner.h"

#include "EngineFixture.h"
#include "TempDir.h"
#include "engine/Application.h"
#include "engine/Time.h"

#include <gtest/gtest.h>

using engine::RunOptions;

namespace
{
struct Parsed
{
    bool ok = false;
    RunOptions options;
    std::string error;
    std::vector<std::string> rest;
};

// Puts a program name in front, as main would receive it. The pointers in argv lead into the
// strings of args, so args must not change once they are collected. There is no closing null
// pointer; the count alone marks the end.
Parsed Parse(std::vector<std::string> args)
{
    args.insert(args.begin(), "salon");
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    Parsed p;
    p.ok = engine::ParseRunOptions(static_cast<int>(argv.size()), argv.data(), p.options, &p.error, &p.rest);
    return p;
}

class RunnerTest : public EngineTest
{
protected:
    // A quit request outlives the test that made it and could end a loop in a later one.
    void TearDown() override
    {
        engine::Application::CancelQuit();
        EngineTest::TearDown();
    }
};
} // namespace

TEST(RunOptions, ReadsEveryOptionInBothFormsAndPassesOthersOn)
{
    // Mixes "--name value" with "--name=value". The seed is the largest 32-bit unsigned number.
    // Words the parser does not know, and the value after --shot, must come out in rest in their
    // original order.
    Parsed p = Parse({"demo", "--frames", "120", "--seconds=2.5", "--dt", "0.02", "--seed", "4294967295",
                      "--data-dir=/tmp/salon", "--shot", "out.png"});
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.options.frames, 120);
    EXPECT_EQ(p.options.seconds, 2.5);
    EXPECT_EQ(p.options.dt, 0.02);
    EXPECT_EQ(p.options.seed, 4294967295u);
    EXPECT_TRUE(p.options.seedSet);
    EXPECT_EQ(p.options.dataDir, "/tmp/salon");
    EXPECT_EQ(p.rest, (std::vector<std::string>{"demo", "--shot", "out.png"}));

    Parsed none = Parse({});
    ASSERT_TRUE(none.ok);
    // -1 stands for no frame limit, so it can be told from --frames 0, which asks for no frames at
    // all.
    EXPECT_EQ(none.options.frames, -1);
    EXPECT_EQ(none.options.dt, 1.0 / 60);
    EXPECT_FALSE(none.options.seedSet);
}

TEST(RunOptions, BadValuesGiveAnErrorNamingOptionAndValue)
{
    struct Case
    {
        std::vector<std::string> args;
        const char* error;
    };
    // Pairs arguments with the exact message. A missing value and an empty one differ: "--frames"
    // at the end needs a value, "--frames=" has one that is not a number. The word after an option
    // is taken as its value even when it looks like an option, as in "--seconds --frames 3".
    // 4294967296 is one above the largest seed.
    const Case cases[] = {
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "ten"}, "--frames needs a whole number of frames (0 or more), got 'ten'"},
        {{"--frames", "-1"}, "--frames needs a whole number of frames (0 or more), got '-1'"},
        {{"--frames", "1.5"}, "--frames needs a whole number of frames (0 or more), got '1.5'"},
        {{"--frames", "99999999999"}, "--frames needs a whole number of frames (0 or more), got '99999999999'"},
        {{"--frames="}, "--frames needs a whole number of frames (0 or more), got ''"},
        {{"--seconds", "nan"}, "--seconds needs a number of seconds (0 or more), got 'nan'"},
        {{"--seconds", "-2"}, "--seconds needs a number of seconds (0 or more), got '-2'"},
        {{"--dt", "0"}, "--dt needs a frame time in seconds above 0, got '0'"},
        {{"--dt", "inf"}, "--dt needs a frame time in seconds above 0, got 'inf'"},
        {{"--seed", "-1"}, "--seed needs a whole number from 0 to 4294967295, got '-1'"},
        {{"--seed", "4294967296"}, "--seed needs a whole number from 0 to 4294967295, got '4294967296'"},
        {{"--data-dir", ""}, "--data-dir needs a folder"},
        {{"--seconds", "--frames", "3"}, "--seconds needs a number of seconds (0 or more), got '--frames'"},
    };
    for (const Case& c : cases)
    {
        Parsed p = Parse(c.args);
        EXPECT_FALSE(p.ok) << c.error;
        EXPECT_EQ(p.error, c.error);
        EXPECT_EQ(p.options.frames, -1) << "a failed parse leaves the options as they were";
    }
}

TEST(RunOptions, UnknownArgumentsAreAnErrorWithoutARestList)
{
    std::string arg0 = "salon", arg1 = "--fps", error;
    char* argv[] = {arg0.data(), arg1.data()};
    RunOptions options;
    // With a null rest list there is nowhere to pass unknown words on to, so the same kind of
    // argument that Parse lets through becomes an error.
    EXPECT_FALSE(engine::ParseRunOptions(2, argv, options, &error, nullptr));
    EXPECT_EQ(error, "unknown argument '--fps'");
}

TEST_F(RunnerTest, RunHeadlessStopsAtTheFirstLimitReached)
{
    struct Case
    {
        int frames;
        double seconds;
        double dt;
        int expected;
    };
    // Columns are frame limit, time limit, step and frames expected; -1 leaves a limit out. 1.01 s
    // needs a 61st frame, as 60 steps of 1/60 reach only 1.0. With limits of 100 frames and 0.1 s
    // at 0.05 a step, time ends the run after 2. Five steps of 0.1 must count as 0.5 s despite
    // rounding.
    const Case cases[] = {
        {10, -1, 1.0 / 60, 10}, {-1, 1.0, 1.0 / 60, 60}, {-1, 1.01, 1.0 / 60, 61}, {-1, 0.5, 0.1, 5},
        {5, 1.0, 1.0 / 60, 5},  {100, 0.1, 0.05, 2},     {0, -1, 1.0 / 60, 0},
    };
    for (const Case& c : cases)
    {
        // Frame count and time are compared from zero, so the previous case must not carry over.
        engine::Engine::Reset();
        RunOptions o;
        o.frames = c.frames;
        o.seconds = c.seconds;
        o.dt = c.dt;
        EXPECT_EQ(engine::RunHeadless(o), c.expected) << c.frames << " " << c.seconds << " " << c.dt;
        EXPECT_EQ(engine::Time::frameCount, c.expected);
        EXPECT_NEAR(engine::Time::unscaledTimeAsDouble(), c.expected * c.dt, 1e-9);
    }
}

TEST_F(RunnerTest, RunHeadlessEndsWhenPerFrameSaysSoOrAQuitIsRequested)
{
    RunOptions o;
    int calls = 0;
    // The options set no limit, so only the callback can end this run. It answers true six times
    // and false on the seventh call, and that seventh frame counts.
    EXPECT_EQ(engine::RunHeadless(o, [&] { return ++calls < 7; }), 7);

    engine::Engine::Reset();
    EXPECT_EQ(engine::RunHeadless(o,
                                  [&]
                                  {
                                      // The callback goes on returning true, so that the quit
                                      // request alone ends the run.
                                      if (engine::Time::frameCount == 3) engine::Application::Quit();
                                      return true;
                                  }),
              3);
}

TEST_F(RunnerTest, ApplyRunOptionsSeedsRandomAndSetsTheDataFolder)
{
    RunOptions o;
    o.seed = 99;
    engine::ApplyRunOptions(o);
    int first = engine::Random::Range(0, 1000000);
    // Applying the same seed again restarts the sequence, so the first number drawn repeats.
    engine::ApplyRunOptions(o);
    EXPECT_EQ(engine::Random::Range(0, 1000000), first);

    TempDir data;
    // Neither folder exists yet; applying the options has to create both levels.
    o.dataDir = (data / "nested/data");
    engine::ApplyRunOptions(o);
    EXPECT_EQ(engine::Application::DataPath(), data / "nested/data");
    EXPECT_TRUE(std::filesystem::is_directory(data / "nested/data"));
    // Lets go of the folder before data is destroyed at the end of the test.
    engine::Application::SetDataPath("");
}

TEST_F(RunnerTest, RealtimeLoopStepsMeasuredTimeClampedUntilPollingEnds)
{
    // A scripted clock: start, then +0.016, +0.5 (a stall), -1 (stepped back), +0.02.
    std::vector<double> clock = {10.0, 10.016, 10.516, 9.516, 9.536};
    size_t tick = 0;
    std::vector<double> steps;
    int presents = 0;
    auto hook =
        engine::Engine::AddHook(engine::FrameStage::Input, [&] { steps.push_back(engine::Time::unscaledDeltaTime); });
    // Stays on the last reading once the script runs out, so an extra call cannot read past the
    // end.
    auto now = [&] { return clock[std::min(tick++, clock.size() - 1)]; };
    int polls = 0;
    // Polling answers true four times, which gives four steps. The stall of 0.5 is cut to the 0.1
    // passed here, and the step back becomes 0. The last step is 0.02 because it is measured from
    // 9.516, the reading after the step back, not from the highest one seen.
    engine::RealtimeLoop::Run([&] { return ++polls <= 4; }, [&] { presents++; }, now, 0.1);
    // The hook refers to the local vector steps and must be gone before the test returns.
    engine::Engine::RemoveHook(hook);

    ASSERT_EQ(steps.size(), 4u);
    EXPECT_NEAR(steps[0], 0.016, 1e-6);
    EXPECT_NEAR(steps[1], 0.1, 1e-6);
    EXPECT_NEAR(steps[2], 0.0, 1e-6);
    EXPECT_NEAR(steps[3], 0.02, 1e-6);
    EXPECT_EQ(presents, 4);
}

TEST_F(RunnerTest, RealtimeLoopEndsOnAQuitRequest)
{
    double t = 0;
    int frames = 0;
    // The quit comes during the third poll, yet that frame still runs, hence a count of 3. An
    // empty present function is allowed.
    engine::RealtimeLoop::Run(
        [&]
        {
            if (++frames == 3) engine::Application::Quit();
            return true;
        },
        {}, [&] { return t += 0.01; });
    EXPECT_EQ(engine::Time::frameCount, 3);
}
