// Start-up and peak memory of the game as processes, beside their floor: a bare SDL + OpenGL 3.3 window
// (BareWindow, built beside this bench) started by this same harness, on SDL's offscreen video driver.
//   start to the first play frame: `salon --frames 2` (frame 1 is the boot scene), process start to exit,
//                                  against the bare window's one clear-and-swap frame
//   peak memory, window:           `salon --frames 300`, peak resident memory, against the bare window's 300
//   peak memory, headless:         `salon --headless --frames 300 --screenshot`, against the same
// The runs share one data folder and one cache folder, played twice before timing, so they start as a returning
// player does (and pictures other programs on the machine keep in the user's cache do not count).
#include "bench/RatioReporter.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace
{

std::filesystem::path binDir;   // the build folder holding salon
std::filesystem::path benchDir; // the folder holding BareWindow
std::string dataDir;

struct Outcome
{
    double seconds = 0; // wall time from spawn to exit
    double peakMb = 0;  // peak resident memory
    bool ok = false;
};

// Runs `args` with stdout and stderr sent to /dev/null, on SDL's offscreen video driver.
Outcome Run(const std::vector<std::string>& args)
{
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    Outcome out;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ) != 0)
    {
        posix_spawn_file_actions_destroy(&files);
        return out;
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    out.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    out.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
    out.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    posix_spawn_file_actions_destroy(&files);
    return out;
}

std::vector<std::string> Game(std::vector<std::string> args)
{
    args.insert(args.begin(), {(binDir / "salon").string(), "--data-dir", dataDir});
    return args;
}

std::vector<std::string> Bare(int frames)
{
    return {(benchDir / "BareWindow").string(), "--frames", std::to_string(frames)};
}

void Measure(benchmark::State& state, const std::vector<std::string>& args)
{
    double peak = 0;
    for (auto _ : state)
    {
        const Outcome o = Run(args);
        if (!o.ok)
        {
            state.SkipWithError((args[0] + " failed").c_str());
            return;
        }
        state.SetIterationTime(o.seconds);
        peak = std::max(peak, o.peakMb);
    }
    state.counters["peakMB"] = peak;
}

void StartToFirstPlayFrame(benchmark::State& state)
{
    Measure(state, Game({"--frames", "2"}));
}
void BareWindowFirstFrame(benchmark::State& state)
{
    Measure(state, Bare(1));
}
void Window300Frames(benchmark::State& state)
{
    Measure(state, Game({"--frames", "300"}));
}
void Headless300Frames(benchmark::State& state)
{
    Measure(state, Game({"--headless", "--frames", "300", "--screenshot", dataDir + "/bench.png"}));
}
void BareWindow300Frames(benchmark::State& state)
{
    Measure(state, Bare(300));
}

constexpr int REPEATS = 5;
BENCHMARK(StartToFirstPlayFrame)->UseManualTime()->Iterations(1)->Repetitions(REPEATS)->Unit(benchmark::kMillisecond);
BENCHMARK(BareWindowFirstFrame)->UseManualTime()->Iterations(1)->Repetitions(REPEATS)->Unit(benchmark::kMillisecond);
BENCHMARK(Window300Frames)->UseManualTime()->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(Headless300Frames)->UseManualTime()->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BareWindow300Frames)->UseManualTime()->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchDir = std::filesystem::absolute(argv[0]).parent_path();
    binDir = benchDir.parent_path();
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    char folder[] = "/tmp/salon-start-XXXXXX";
    if (!mkdtemp(folder))
    {
        std::fprintf(stderr, "StartBench: no temporary data folder\n");
        return 1;
    }
    dataDir = folder;
    setenv("XDG_CACHE_HOME", (std::filesystem::path(dataDir) / "cache").c_str(), 1);
    // Twice: the driver's shader cache keeps the last of the game's shaders only at its second launch.
    if (!Run(Game({"--frames", "2"})).ok || !Run(Game({"--frames", "2"})).ok || !Run(Bare(1)).ok)
    {
        std::fprintf(stderr, "StartBench: %s or %s does not run\n", (binDir / "salon").c_str(),
                     (benchDir / "BareWindow").c_str());
        return 1;
    }

    RatioReporter reporter(RatioReporter::Clock::Real);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::filesystem::remove_all(dataDir);

    const auto seconds = [&](const char* name) { return reporter.seconds.count(name) ? reporter.seconds[name] : 0.0; };
    const auto peak = [&](const char* name)
    { return reporter.counters.count(name) ? reporter.counters[name]["peakMB"] : 0.0; };
    if (const double bare = seconds("BareWindowFirstFrame"); bare > 0)
    {
        const double game = seconds("StartToFirstPlayFrame");
        std::printf("start to first play frame %.3f s, bare window %.3f s, ratio %.2f (at most 2)\n", game, bare,
                    game / bare);
    }
    if (const double bare = peak("BareWindow300Frames"); bare > 0)
    {
        const double window = peak("Window300Frames"), headless = peak("Headless300Frames");
        std::printf("peak memory window 300 frames %.0f MB, bare window %.0f MB, ratio %.2f (at most 1.6)\n", window,
                    bare, window / bare);
        std::printf("peak memory headless 300 frames %.0f MB, bare window %.0f MB, ratio %.2f (at most 1.6)\n",
                    headless, bare, headless / bare);
    }
    return 0;
}
