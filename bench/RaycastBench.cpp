// One ray cast against a mesh collider of about 4000 triangles: a hit, a miss that the bounds test
// rejects, and a cast right after the mesh changed (the search data is rebuilt first).
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"

#include <benchmark/benchmark.h>

using namespace engine;

namespace
{

// A sphere of 64 x 32 segments (4096 triangles), turned and stretched, under a parent.
std::shared_ptr<Mesh> MakeScene()
{
    Engine::Reset();
    Log::SetEcho(false);
    GameObject* parent = GameObject::Create("rig");
    parent->transform->SetLocalEulerAngles({10, 20, 0});
    GameObject* ball = GameObject::Create("ball", parent->transform);
    ball->transform->localScale = {2, 1, 1.5f};
    ball->transform->SetLocalEulerAngles({0, 0, 30});
    auto mesh = MeshBuilder::Sphere(0.5f, 64, 32);
    ball->AddComponent<MeshFilter>()->mesh = mesh;
    ball->AddComponent<MeshCollider>();
    return mesh;
}

void RaycastHitMesh(benchmark::State& state)
{
    auto mesh = MakeScene();
    state.counters["triangles"] = mesh->triangleCount();
    Ray ray({0.1f, 0.05f, -5}, {0, 0, 1});
    RaycastHit hit;
    Physics::Raycast(ray, hit); // builds the search data
    for (auto _ : state)
        benchmark::DoNotOptimize(Physics::Raycast(ray, hit, 10.0f));
    Engine::Reset();
}
BENCHMARK(RaycastHitMesh);

void RaycastMissByBounds(benchmark::State& state)
{
    MakeScene();
    Ray ray({3, 3, -5}, {0, 0, 1});
    RaycastHit hit;
    for (auto _ : state)
        benchmark::DoNotOptimize(Physics::Raycast(ray, hit, 10.0f));
    Engine::Reset();
}
BENCHMARK(RaycastMissByBounds);

void RaycastAfterMeshChange(benchmark::State& state)
{
    auto mesh = MakeScene();
    Ray ray({0.1f, 0.05f, -5}, {0, 0, 1});
    RaycastHit hit;
    for (auto _ : state)
    {
        mesh->MarkChanged();
        benchmark::DoNotOptimize(Physics::Raycast(ray, hit, 10.0f));
    }
    Engine::Reset();
}
BENCHMARK(RaycastAfterMeshChange);

} // namespace

BENCHMARK_MAIN();
