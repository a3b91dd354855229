// One painting step on the practice canvas (a 128 x 128 stamp on the 512 x 512 sheet: the mask test and the
// colour and relief writes) beside a baseline that copies the same number of pixels between two textures.
// Both run in one process; the step must stay within 3 x the baseline, and the run fails when it does not.
// The step runs with the game's brush stamps and with a stamp that covers its whole square (every pixel
// written twice), the worst case.
#include "bench/RatioReporter.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "game/painting/Paper.h"
#include "game/painting/Pen.h"
#include "game/scenes/art/Art.h"

#include <benchmark/benchmark.h>
#include <cstdio>

namespace
{

constexpr double MAX_RATIO = 3.0;

struct Canvas
{
    salon::Pen* pen = nullptr;
    salon::Paper* paper = nullptr;
};

Canvas MakeCanvas(bool fullStamp)
{
    engine::Engine::Reset();
    engine::Log::SetEcho(false);
    engine::Time::deltaTime = 1.0f / 60.0f;
    Canvas c;
    engine::GameObject* sheet = engine::GameObject::Create("contrastPaper");
    sheet->SetActive(false);
    sheet->AddComponent<engine::MeshFilter>()->mesh = engine::MeshBuilder::Plane(0.6f, 0.58f);
    sheet->AddComponent<engine::MeshRenderer>()->materials = {
        salon::art::CanvasMaterial(salon::art::NewCanvasTexture(), salon::art::NewCanvasNormalTexture())};
    c.paper = sheet->AddComponent<salon::Paper>();
    c.paper->paper = sheet;
    sheet->SetActive(true);

    engine::GameObject* penObject = engine::GameObject::Create("pen");
    penObject->SetActive(false);
    engine::GameObject::Create("penParent", penObject->transform);
    c.pen = penObject->AddComponent<salon::Pen>();
    c.pen->withd = c.pen->height = salon::art::STAMP_SIZE;
    c.pen->pens = salon::art::PenStamps();
    c.pen->penNormals = salon::art::PenStampNormals();
    if (fullStamp)
    {
        c.pen->pens = {engine::Texture::Create(salon::art::STAMP_SIZE, salon::art::STAMP_SIZE, engine::Color::red())};
        c.pen->penNormals.resize(1);
    }
    penObject->SetActive(true);
    c.pen->SetPenMaterialColor(engine::Color(0.9f, 0.3f, 0.5f, 0));
    c.pen->firstDraw = false;
    c.pen->isDraw = true;
    return c;
}

void PaintSteps(benchmark::State& state, bool fullStamp)
{
    Canvas c = MakeCanvas(fullStamp);
    engine::RaycastHit hit;
    hit.gameObject = c.paper->gameObject;
    float u = 0.3f;
    for (auto _ : state)
    {
        u = u > 0.7f ? 0.3f : u + 0.01f; // strokes across the sheet, as a drag paints them
        hit.textureCoord = {u, 0.5f};
        c.pen->DrawPaper(hit);
        benchmark::DoNotOptimize(c.paper->curTextrue->TakeDirtyRect());
        benchmark::DoNotOptimize(c.paper->normalTexture->TakeDirtyRect());
    }
    state.counters["pixels"] = static_cast<double>(c.pen->penWidth * c.pen->penHeight);
    engine::Engine::Reset();
}

void CanvasPaintStep(benchmark::State& state)
{
    PaintSteps(state, false);
}
BENCHMARK(CanvasPaintStep);

void CanvasPaintStepFullStamp(benchmark::State& state)
{
    PaintSteps(state, true);
}
BENCHMARK(CanvasPaintStepFullStamp);

// The same 128 x 128 pixels read from one texture and written into another.
void PixelCopyBaseline(benchmark::State& state)
{
    auto from = engine::Texture::Create(salon::art::CANVAS_SIZE, salon::art::CANVAS_SIZE, engine::Color::white());
    auto to = engine::Texture::Create(salon::art::CANVAS_SIZE, salon::art::CANVAS_SIZE, engine::Color::black());
    const int size = salon::art::STAMP_SIZE;
    int offset = 0;
    for (auto _ : state)
    {
        offset = (offset + 5) % (salon::art::CANVAS_SIZE - size);
        for (int y = 0; y < size; y++)
            for (int x = 0; x < size; x++)
                to->SetPixel(x + offset, y + 128, from->GetPixel(x + offset, y + 128));
        to->Apply();
        benchmark::DoNotOptimize(to->TakeDirtyRect());
    }
    state.counters["pixels"] = static_cast<double>(size * size);
}
BENCHMARK(PixelCopyBaseline);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter(RatioReporter::Clock::Cpu);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const auto copy = reporter.seconds.find("PixelCopyBaseline");
    if (copy == reporter.seconds.end() || copy->second <= 0) return 0;
    bool within = true;
    for (const char* name : {"CanvasPaintStep", "CanvasPaintStepFullStamp"})
    {
        const auto step = reporter.seconds.find(name);
        if (step == reporter.seconds.end()) continue;
        const double ratio = step->second / copy->second;
        std::printf("%s %.1f us, pixel copy %.1f us, ratio %.2f (at most %.1f)\n", name, step->second * 1e6,
                    copy->second * 1e6, ratio, MAX_RATIO);
        within = within && ratio <= MAX_RATIO;
    }
    return within ? 0 : 1;
}
