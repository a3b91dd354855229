// One painting step on the practice canvas (a 128 x 128 stamp on the 512 x 512 sheet: the brush rows and the
// colour and relief writes) beside its floor, a memcpy of the same 128 rows of 128 RGBA pixels between two
// canvases' bytes. Both run in one process and the ratio is printed. The step runs with the game's brush
// stamps (discs: the pixels counter says how many each writes) and with a stamp that covers its whole
// square (every pixel written into both textures), the worst case.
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
#include <cstring>
#include <utility>
#include <vector>

namespace
{

constexpr double MAX_RATIO = 4.0;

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
    double pixels = 0;
    for (const salon::PenStamp& stamp : c.pen->stamps)
        pixels += stamp.pixels();
    state.counters["pixels"] = c.pen->stamps.empty() ? 0 : pixels / static_cast<double>(c.pen->stamps.size());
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

// The floor: the same 128 rows of 128 RGBA pixels copied from one canvas's bytes into another's.
void StampRowsMemcpy(benchmark::State& state)
{
    const size_t rowBytes = static_cast<size_t>(salon::art::CANVAS_SIZE) * 4;
    std::vector<uint8_t> from(rowBytes * salon::art::CANVAS_SIZE, 200), to(from.size(), 0);
    const int size = salon::art::STAMP_SIZE;
    int offset = 0;
    for (auto _ : state)
    {
        offset = (offset + 5) % (salon::art::CANVAS_SIZE - size);
        for (int y = 0; y < size; y++)
        {
            const size_t at = static_cast<size_t>(y + 128) * rowBytes + static_cast<size_t>(offset) * 4;
            std::memcpy(&to[at], &from[at], static_cast<size_t>(size) * 4);
        }
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(to.data());
    state.counters["pixels"] = static_cast<double>(size * size);
}
BENCHMARK(StampRowsMemcpy);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter(RatioReporter::Clock::Cpu);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const auto copy = reporter.seconds.find("StampRowsMemcpy");
    if (copy == reporter.seconds.end() || copy->second <= 0) return 0;
    const std::pair<const char*, const char*> figures[] = {{"CanvasPaintStep", "paint stamp (game brush)"},
                                                           {"CanvasPaintStepFullStamp", "paint stamp (full square)"}};
    for (const auto& [bench, name] : figures)
    {
        const auto step = reporter.seconds.find(bench);
        if (step == reporter.seconds.end()) continue;
        std::printf("%s %.2f us, memcpy %.2f us, ratio %.2f (at most %.0f)\n", name, step->second * 1e6,
                    copy->second * 1e6, step->second / copy->second, MAX_RATIO);
    }
    return 0;
}
