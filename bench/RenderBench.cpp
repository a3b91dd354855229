// The test scene rendered offscreen (a lit sphere, a texture rewritten every frame, a sky, a filled bar and a
// line of text) against an empty frame (clear and swap) on the same context, side by side: both frame times
// and their ratio, so a change to the renderer shows as a change of the ratio more than of the machine.
#include "app/TestScene.h"
#include "bench/RatioReporter.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "platform/DesktopPlatform.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace
{

platform::DesktopPlatform* offscreen = nullptr;

void TestSceneFrame(benchmark::State& state)
{
    engine::SceneManager::LoadSceneNow("TestScene");
    for (auto _ : state)
    {
        offscreen->PollEvents();
        engine::Engine::Frame(1.0 / 60.0);
        offscreen->Present();
        offscreen->WaitForGpu();
    }
    state.counters["draws"] = offscreen->drawCalls();
}
BENCHMARK(TestSceneFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void EmptyFrame(benchmark::State& state)
{
    for (auto _ : state)
    {
        offscreen->PresentEmptyFrame();
        offscreen->WaitForGpu();
    }
}
BENCHMARK(EmptyFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    engine::Log::SetEcho(false);
    benchmark::Initialize(&argc, argv);
    platform::PlatformOptions options;
    options.offscreen = true;
    std::unique_ptr<platform::DesktopPlatform> platform = platform::DesktopPlatform::Create(options);
    if (!platform)
    {
        std::fprintf(stderr, "RenderBench: no offscreen OpenGL context\n");
        return 1;
    }
    offscreen = platform.get();
    engine::Input::Install();
    salon::RegisterTestScene();

    RatioReporter reporter(RatioReporter::Clock::Real);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto scene = reporter.seconds.find("TestSceneFrame"), empty = reporter.seconds.find("EmptyFrame");
    if (scene != reporter.seconds.end() && empty != reporter.seconds.end() && empty->second > 0)
        std::printf("test scene frame %.3f ms, empty frame %.3f ms, ratio %.2f\n", scene->second * 1000,
                    empty->second * 1000, scene->second / empty->second);
    engine::SceneManager::Shutdown();
    offscreen = nullptr;
    platform.reset();
    benchmark::Shutdown();
    return 0;
}
