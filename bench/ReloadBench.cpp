// A level reload as the QA driver's `reload` does it (the play scene rebuilt, then one frame) beside one frame
// step of the same scene, headless at the game's 1/60 s. The reload must fit in one 60 Hz frame.
#include "app/Driver.h"
#include "bench/RatioReporter.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Runner.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/NullAudioDevice.h"
#include "game/scenes/Scenes.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace
{

// Just under one 60 Hz frame (1000 / 60 = 16.67 ms). It is only printed beside the result; the
// exit code does not depend on it.
constexpr double MAX_MS = 16.0;

// Benchmark functions receive only their state, so main lends them its driver here before the run
// and clears the pointer afterwards.
salon::Driver* driver = nullptr;

void LevelReload(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(driver->Handle({{"cmd", "reload"}}));
}
BENCHMARK(LevelReload)->Unit(benchmark::kMillisecond);

void FrameStep(benchmark::State& state)
{
    for (auto _ : state)
        driver->Step(1);
}
BENCHMARK(FrameStep)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    engine::Log::SetEcho(false);
    benchmark::Initialize(&argc, argv);
    char folder[] = "/tmp/salon-reload-XXXXXX";
    // mkdtemp replaces the X's in place, so the array must be writable and from here on holds the
    // real path.
    if (!mkdtemp(folder))
    {
        std::fprintf(stderr, "ReloadBench: no temporary data folder\n");
        return 1;
    }
    engine::RunOptions run;
    run.dataDir = folder;
    engine::ApplyRunOptions(run);
    engine::Screen::SetSize(540, 960, 0);
    engine::NullAudioDevice audio;
    audio.Open(engine::Mixer::Main());
    engine::Input::Install();
    salon::scenes::RegisterScenes();
    salon::DriveHost host;
    salon::Driver play(host);
    driver = &play;
    engine::SceneManager::LoadSceneNow("Boot");
    // Boot needs some frames to hand over to the play scene; the cap of 10 keeps a failed
    // hand-over from looping forever.
    for (int i = 0; i < 10 && engine::SceneManager::ActiveSceneName() != "PlayScene"; i++)
        play.Step(1);
    // One more frame, so that the play scene's first step is not timed.
    play.Step(1);

    RatioReporter reporter(RatioReporter::Clock::Cpu);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto reload = reporter.seconds.find("LevelReload"), step = reporter.seconds.find("FrameStep");
    // A benchmark filter can leave either result out, and then no ratio is printed. Example: 0.008
    // s against 0.0005 s gives 8.00 ms, 0.500 ms and ratio 16.0.
    if (reload != reporter.seconds.end() && step != reporter.seconds.end() && step->second > 0)
        std::printf("level reload %.2f ms, frame step %.3f ms, ratio %.1f (at most %.0f ms)\n", reload->second * 1000,
                    step->second * 1000, reload->second / step->second, MAX_MS);
    driver = nullptr;
    engine::SceneManager::Shutdown();
    audio.Close();
    benchmark::Shutdown();
    // Removed last, after the scenes that ran on this data folder have shut down.
    std::filesystem::remove_all(folder);
    return 0;
}
