/*
 * Checks particle emission, random seeding, playback control, simulation space and changes over a
 * particle's lifetime. Time advances in two ways: Simulate jumps by a given number of seconds and
 * leaves the system paused, while Step runs frames of 1/60 s for a system that is playing. Most
 * expected counts follow from rate, burst size and lifetime, so a change to the values set in
 * Burster alters the sums in several tests.
 */
#include "engine/particles/ParticleSystem.h"

#include "../EngineFixture.h"
#include "engine/Random.h"
#include "engine/particles/ParticleSystemRenderer.h"

#include <vector>

using namespace engine;

namespace
{
using ParticleSystemTest = EngineTest;

// A burst-only emitter that waits to be played.
ParticleSystem* Burster(const std::string& name, int count, Transform* parent = nullptr)
{
    auto* ps = GameObject::Create(name, parent)->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->rateOverTime = 0;
    // A count of 0 leaves an emitter that produces nothing until the test sets a rate.
    ps->bursts = {{0.0f, count}};
    ps->startLifetime = 1.0f;
    return ps;
}

// Returns copies, so the positions can still be compared after Engine::Reset has removed the
// system they came from.
std::vector<Vector3> Positions(const ParticleSystem* ps)
{
    std::vector<Vector3> out;
    for (const Particle& p : ps->particles())
        out.push_back(p.position);
    return out;
}
} // namespace

TEST_F(ParticleSystemTest, SimulateEmitsBurstsAndRateOverTheSimulatedTime)
{
    ParticleSystem* ps = Burster("cash", 30);
    ps->bursts.push_back({0.5f, 5});
    // Reaches the burst at 0 s but not the one at 0.5 s.
    ps->Simulate(0.1f);
    EXPECT_EQ(ps->particleCount(), 30);
    EXPECT_TRUE(ps->isPaused()) << "Simulate leaves the system paused";
    Step(30);
    EXPECT_EQ(ps->particleCount(), 30) << "a paused system does not run";
    // The clock goes from 0.1 s to 0.6 s. The first 30 particles are then 0.6 s old, within their
    // 1 s lifetime, so the second burst brings the count to 35.
    ps->Simulate(0.5f, true, false);
    EXPECT_EQ(ps->particleCount(), 35) << "without restart it goes on from 0.1 s past the second burst";

    ps->bursts.clear();
    ps->rateOverTime = 20;
    ps->Simulate(0.5f);
    EXPECT_EQ(ps->particleCount(), 10) << "restart clears, then 20/s for 0.5 s";

    ps->maxParticles = 4;
    // 20 per second for 1 s would give 20 particles; the cap holds the count at 4.
    ps->Simulate(1.0f);
    EXPECT_EQ(ps->particleCount(), 4);
}

TEST_F(ParticleSystemTest, AFixedSeedReproducesAndTheAutoSeedFollowsEngineRandom)
{
    auto run = [](uint32_t seed, bool autoSeed)
    {
        Engine::Reset();
        ParticleSystem* ps = Burster("fx", 0);
        ps->rateOverTime = 50;
        ps->shape = ParticleShape::Sphere;
        ps->randomSeed = seed;
        ps->useAutoRandomSeed = autoSeed;
        ps->Simulate(0.7f);
        return Positions(ps);
    };
    std::vector<Vector3> a = run(42, false);
    // 50 per second for 0.7 s; no particle has reached its 1 s lifetime yet.
    ASSERT_EQ(a.size(), 35u);
    Random::InitState(1);
    EXPECT_EQ(run(42, false), a) << "the fixed seed ignores engine::Random";
    EXPECT_NE(run(43, false), a);

    // The state is set before run, so it has to survive the Engine::Reset inside it; otherwise
    // states 5 and 6 would give the same positions.
    Random::InitState(5);
    std::vector<Vector3> b = run(0, true);
    Random::InitState(5);
    EXPECT_EQ(run(0, true), b);
    Random::InitState(6);
    EXPECT_NE(run(0, true), b);
}

TEST_F(ParticleSystemTest, RebuildingFromACleanStateGivesTheSameFrame)
{
    // The rewind pattern: stop and clear, play, simulate a shorter time each frame from scratch.
    ParticleSystem* ps = Burster("rewind", 0);
    ps->rateOverTime = 30;
    ps->shape = ParticleShape::Cone;
    ps->useAutoRandomSeed = false;
    ps->randomSeed = 9;
    auto rebuild = [&](float t)
    {
        // Simulate is called without a restart below, so this clearing stop is what takes the
        // system back to time zero and to the start of its random sequence.
        ps->Stop(false, true);
        ps->Play(false);
        ps->Simulate(t, false, false, true);
        return Positions(ps);
    };
    std::vector<Vector3> first = rebuild(1.5f);
    // 30 per second for 1 s. Running a shorter time in between shows that the last rebuild takes
    // nothing over from the one before it.
    EXPECT_EQ(rebuild(1.0f).size(), 30u);
    EXPECT_EQ(rebuild(1.5f), first);
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndClearRemovesParticles)
{
    ParticleSystem* ps = Burster("stream", 0);
    ps->rateOverTime = 60;
    ps->Play();
    Step(30);
    int live = ps->particleCount();
    // Half a second at 60 per second gives about 30 particles; the loose bound avoids depending on
    // the exact frame of each emission.
    EXPECT_GT(live, 20);
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->IsAlive()) << "stopped, but its particles live on";
    Step(10);
    EXPECT_LE(ps->particleCount(), live) << "no new particles";
    // 70 frames after the stop is about 1.17 s, longer than the 1 s lifetime, so even the youngest
    // particle has gone.
    Step(60);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());

    ps->Play();
    Step(30);
    // The second argument clears the particles at once instead of letting them live out their
    // time.
    ps->Stop(true, true);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, AOneShotSystemDiesAfterItsDurationAndLifetime)
{
    ParticleSystem* ps = Burster("puff", 10);
    ps->looping = false;
    ps->duration = 1.0f;
    ps->startLifetime = 0.5f;
    ps->Play();
    // 0.3 s, within the 0.5 s lifetime.
    Step(18);
    EXPECT_EQ(ps->particleCount(), 10);
    // 0.6 s in total: past the lifetime but short of the 1 s duration, so the system is empty and
    // yet alive.
    Step(18);
    EXPECT_EQ(ps->particleCount(), 0) << "lifetime 0.5 s";
    EXPECT_TRUE(ps->IsAlive()) << "its cycle is not over yet";
    // 1.1 s in total, past the duration. With looping off, no new cycle repeats the burst.
    Step(30);
    EXPECT_FALSE(ps->IsAlive());
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 0) << "the burst does not come again";
}

TEST_F(ParticleSystemTest, ChildrenFollowTheirParentUnlessAskedNotTo)
{
    ParticleSystem* parent = Burster("happyPS", 3);
    ParticleSystem* child = Burster("sparks", 4, parent->transform);
    parent->Play();
    EXPECT_TRUE(child->isPlaying());
    parent->Stop(false, true);
    EXPECT_TRUE(child->isPlaying());
    // Restarts both systems, so 3 and 4 particles make 7, although the child was already playing
    // and the parent had been cleared.
    parent->Simulate(0.1f);
    EXPECT_EQ(parent->particleCount() + child->particleCount(), 7);
    // The false leaves the child out, so it keeps its 4 particles.
    parent->Simulate(0.1f, false);
    EXPECT_EQ(child->particleCount(), 4);
    EXPECT_TRUE(parent->IsAlive(false));
    parent->Stop(true, true);
    EXPECT_FALSE(parent->IsAlive(true));
}

TEST_F(ParticleSystemTest, ReactivationRestartsAPlayOnAwakeSystemAndCopiesStartFresh)
{
    // Built without Burster, because this test needs playOnAwake at its default.
    auto* ps = GameObject::Create("veryHappyPS")->AddComponent<ParticleSystem>();
    ps->rateOverTime = 0;
    ps->bursts = {{0.0f, 6}};
    ps->looping = false;
    ps->duration = 2.0f;
    ps->startLifetime = 1.5f;
    // Added to an active object, it played at once.
    EXPECT_TRUE(ps->isPlaying());
    Step(60);
    EXPECT_EQ(ps->particleCount(), 6);
    // 150 frames make 2.5 s, beyond both the 1.5 s lifetime and the 2 s duration, so the one-shot
    // has ended.
    Step(90);
    EXPECT_FALSE(ps->IsAlive());
    ps->gameObject->SetActive(false);
    EXPECT_EQ(ps->particleCount(), 0);
    ps->gameObject->SetActive(true);
    Step();
    EXPECT_EQ(ps->particleCount(), 6) << "activation played the burst again";

    // The original has 6 live particles and a running clock at this point, so the zeros below show
    // that a copy takes over neither.
    auto* copy = GameObject::Instantiate(ps);
    EXPECT_EQ(copy->particleCount(), 0);
    EXPECT_EQ(copy->time(), 0.0f);
    EXPECT_TRUE(copy->isPlaying()) << "the copy played on its own activation";
}

TEST_F(ParticleSystemTest, SimulationSpaceDecidesWhetherParticlesFollowTheEmitter)
{
    for (auto space : {ParticleSimulationSpace::Local, ParticleSimulationSpace::World})
    {
        Engine::Reset();
        ParticleSystem* ps = Burster("stream", 1);
        ps->simulationSpace = space;
        ps->shape = ParticleShape::Box;
        // A box of no size and a zero start speed put the particle exactly at the emitter, with
        // gravity alone to move it.
        ps->shapeBoxSize = {0, 0, 0};
        ps->startSpeed = 0;
        ps->gravityModifier = 1;
        ps->Simulate(0.01f, true, true, false);
        // The emitter moves after the particle is born: a local particle goes along to x = 10, a
        // world one stays at x = 0.
        ps->transform->localPosition = {10, 0, 0};
        // Play continues from the pause. A restart would emit a new particle at the moved emitter
        // and hide the difference between the two spaces.
        ps->Play();
        Step(30);
        ASSERT_EQ(ps->particleCount(), 1);
        Vector3 world = ps->WorldPosition(ps->particles()[0]);
        EXPECT_NEAR(world.x, space == ParticleSimulationSpace::Local ? 10.0f : 0.0f, 1e-4f);
        EXPECT_LT(world.y, -1.0f) << "gravity pulls it down";
    }
}

TEST_F(ParticleSystemTest, ColourAndSizeChangeOverLifetime)
{
    ParticleSystem* ps = Burster("glow", 1);
    ps->startColor = Color(1, 0.5f, 0, 1);
    ps->startSize = 2;
    ps->colorOverLifetime = {Color::white(), Color(1, 1, 1, 0)};
    ps->sizeOverLifetime = AnimationCurve::Linear(0, 1, 1, 0);
    ps->Simulate(0.5f, true, true, false);
    ASSERT_EQ(ps->particleCount(), 1);
    const Particle& p = ps->particles()[0];
    // Halfway through the 1 s lifetime the curve from 1 to 0 gives 0.5, so the start size of 2
    // becomes 1. Colour multiplies likewise: green is 0.5 times 1, and alpha is 1 times 0.5.
    EXPECT_NEAR(p.size, 1.0f, 1e-4f);
    EXPECT_NEAR(p.color.g, 0.5f, 1e-4f);
    EXPECT_NEAR(p.color.a, 0.5f, 1e-4f);

    auto* renderer = ps->gameObject->AddComponent<ParticleSystemRenderer>();
    renderer->sortingOrder = 3;
    // This renderer has no mesh to offer, so code that goes through renderers has to accept null
    // here.
    EXPECT_EQ(renderer->GetMesh(), nullptr);
    EXPECT_EQ(ps->gameObject->GetComponent<Renderer>(), renderer) << "found among the renderers";
}
