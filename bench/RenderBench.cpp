// The real play scene rendered offscreen at 540 x 960, at the level's start and while the canvas is being
// painted (a stamp every frame, so the canvas is uploaded every frame), beside an empty frame (clear and swap)
// on the same context. Every frame waits for the GPU, so its time includes the drawing. Prints the draw calls
// and each frame's ratio to the empty frame.
#include "app/Driver.h"
#include "bench/RatioReporter.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Runner.h"
#include "engine/SceneManager.h"
#include "engine/physics/RaycastHit.h"
#include "game/painting/Paper.h"
#include "game/painting/Pen.h"
#include "game/scenes/Scenes.h"
#include "platform/DesktopPlatform.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace
{

constexpr double MAX_RATIO = 6.0;
constexpr double DT = 1.0 / 60.0;

platform::DesktopPlatform* offscreen = nullptr;

void Frame()
{
    offscreen->PollEvents();
    engine::Engine::Frame(DT);
    offscreen->Present();
    offscreen->WaitForGpu();
}

// A fresh first level: the boot scene hands over to the play scene.
void StartLevel()
{
    engine::SceneManager::LoadSceneNow("Boot");
    for (int i = 0; i < 10 && engine::SceneManager::ActiveSceneName() != "PlayScene"; i++)
        Frame();
    Frame();
}

void PlayStartFrame(benchmark::State& state)
{
    StartLevel();
    for (auto _ : state)
        Frame();
    state.counters["draws"] = offscreen->drawCalls();
}
BENCHMARK(PlayStartFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void PlayPaintingFrame(benchmark::State& state)
{
    StartLevel();
    salon::DriveHost host;
    host.dt = DT;
    host.afterFrame = [] { offscreen->Present(); };
    salon::Driver driver(host);
    driver.Handle({{"cmd", "click"}, {"name", "startButton"}});
    driver.Step(120); // the camera and the pen come into place
    salon::Pen* pen = engine::GameObject::FindObjectOfType<salon::Pen>();
    salon::Paper* paper = engine::GameObject::FindObjectOfType<salon::Paper>();
    if (!pen || !paper)
    {
        state.SkipWithError("the play scene has no pen or paper");
        return;
    }
    pen->SetPenMaterialColor(engine::Color(0.9f, 0.3f, 0.5f, 0));
    engine::RaycastHit hit;
    hit.gameObject = paper->gameObject;
    float u = 0.3f;
    for (auto _ : state)
    {
        u = u > 0.7f ? 0.3f : u + 0.01f;
        hit.textureCoord = {u, 0.5f};
        pen->DrawPaper(hit);
        Frame();
    }
    state.counters["draws"] = offscreen->drawCalls();
}
BENCHMARK(PlayPaintingFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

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
    char folder[] = "/tmp/salon-render-XXXXXX";
    if (!mkdtemp(folder))
    {
        std::fprintf(stderr, "RenderBench: no temporary data folder\n");
        return 1;
    }
    engine::RunOptions run;
    run.dataDir = folder;
    engine::ApplyRunOptions(run);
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
    salon::scenes::RegisterScenes();

    RatioReporter reporter(RatioReporter::Clock::Real);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto empty = reporter.seconds.find("EmptyFrame");
    for (const auto& [bench, name] :
         {std::pair{"PlayStartFrame", "play start frame"}, std::pair{"PlayPaintingFrame", "play painting frame"}})
    {
        const auto frame = reporter.seconds.find(bench);
        if (frame == reporter.seconds.end() || empty == reporter.seconds.end() || empty->second <= 0) continue;
        std::printf("%s %.2f ms, empty frame %.2f ms, ratio %.2f (at most %.0f), %.0f draw calls\n", name,
                    frame->second * 1000, empty->second * 1000, frame->second / empty->second, MAX_RATIO,
                    reporter.counters[bench]["draws"]);
    }
    engine::SceneManager::Shutdown();
    offscreen = nullptr;
    platform.reset();
    benchmark::Shutdown();
    std::filesystem::remove_all(folder);
    return 0;
}
