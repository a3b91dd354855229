/*
 * Simulates particles: ages and moves the live ones, then spawns new ones from a rate and bursts.
 * Update and Simulate both scale time by simulationSpeed and feed Step, which calls Age, removes
 * the dead and lets EmitOver place births within the step through Emit. Step looks at the playing
 * and emitting flags but not at paused, so its callers decide whether a paused system moves.
 * Shapes take their random values from Draw, so the order of draws must stay the same if a fixed
 * seed is to keep giving the same particles.
 */
#include "engine/particles/ParticleSystem.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine
{

namespace
{
constexpr float GRAVITY = 9.81f;      // units per second squared
constexpr float MIN_DURATION = 0.05f; // shorter cycles would loop without end in one step
// Bounds the loop in EmitOver: at the shortest cycle of 0.05 s it covers 50 s of one step.
constexpr int MAX_CYCLES_PER_STEP = 1000;
constexpr int MAX_SIMULATE_STEPS = 100000; // 2000 s at the default fixed step
} // namespace

// --- Control ---

std::vector<ParticleSystem*> ParticleSystem::Systems(bool withChildren) const
{
    if (!withChildren || !gameObject) return {const_cast<ParticleSystem*>(this)};
    // Self first, then the descendants depth-first, inactive ones included.
    std::vector<ParticleSystem*> out{const_cast<ParticleSystem*>(this)};
    for (ParticleSystem* s : gameObject->GetComponentsInChildren<ParticleSystem>(true))
        if (s != this) out.push_back(s);
    return out;
}

void ParticleSystem::Restart()
{
    run.playing = true;
    run.emitting = true;
    run.paused = false;
    run.time = 0;
    run.emitDebt = 0;
    run.random.seed(useAutoRandomSeed ? static_cast<uint32_t>(Random::Engine()()) : randomSeed);
}

void ParticleSystem::Play(bool withChildren)
{
    for (ParticleSystem* s : Systems(withChildren))
    {
        // A system paused after it had stopped goes to the second branch and starts anew; one
        // already running carries on undisturbed.
        if (s->run.paused && s->run.playing)
            s->run.paused = false;
        else if (!s->run.playing)
            s->Restart();
        else
            s->run.paused = false;
    }
}

void ParticleSystem::Stop(bool withChildren, bool clear)
{
    for (ParticleSystem* s : Systems(withChildren))
    {
        s->run.playing = false;
        s->run.emitting = false;
        // Unpaused so that Update goes on ageing the remaining particles until they die.
        s->run.paused = false;
        if (clear) s->run.particles.clear();
    }
}

void ParticleSystem::Clear(bool withChildren)
{
    for (ParticleSystem* s : Systems(withChildren))
        s->run.particles.clear();
}

void ParticleSystem::Pause(bool withChildren)
{
    for (ParticleSystem* s : Systems(withChildren))
        if (s->run.playing || !s->run.particles.empty()) s->run.paused = true;
}

void ParticleSystem::Simulate(float seconds, bool withChildren, bool restart, bool fixedTimeStep)
{
    if (std::isnan(seconds))
    {
        Log::Warning("particles", "'{}': Simulate with NaN seconds ignored", gameObject ? gameObject->name : name);
        return;
    }
    for (ParticleSystem* s : Systems(withChildren))
    {
        if (restart)
        {
            s->run.particles.clear();
            s->Restart();
        }
        // A negative or non-finite speed counts as 0; 2 s at speed 0.5 gives t = 1 s.
        float t =
            std::max(0.0f, seconds) * (std::isfinite(s->simulationSpeed) ? std::max(0.0f, s->simulationSpeed) : 0.0f);
        if (fixedTimeStep)
        {
            float step = Time::fixedDeltaTime > 0 ? Time::fixedDeltaTime : 0.02f;
            // Counted, not subtracted in a loop: 0.7 s is 35 steps of 0.02 s, not 34 and a sliver.
            int steps =
                static_cast<int>(std::min(std::floor(t / step + 1e-4f), static_cast<float>(MAX_SIMULATE_STEPS)));
            for (int i = 0; i < steps; i++)
                s->Step(step);
            // What the whole steps leave over: 0.05 s is two steps of 0.02 s and one of 0.01 s. At
            // the step limit the remainder is dropped.
            float rest = t - static_cast<float>(steps) * step;
            if (steps < MAX_SIMULATE_STEPS && rest > 1e-5f) s->Step(rest);
        }
        else if (t > 0)
            s->Step(std::min(t, MAX_SIMULATE_STEPS * 0.02f));
        // Update skips paused systems, so the result stands until Play resumes it or starts a new
        // run.
        s->run.paused = true;
    }
}

bool ParticleSystem::IsAlive(bool withChildren) const
{
    for (ParticleSystem* s : Systems(withChildren))
        if (!s->run.particles.empty() || (s->run.playing && s->run.emitting)) return true;
    return false;
}

Vector3 ParticleSystem::WorldPosition(const Particle& particle) const
{
    if (simulationSpace == ParticleSimulationSpace::World || !transform) return particle.position;
    return transform->TransformPoint(particle.position);
}

// --- Lifecycle ---

void ParticleSystem::OnEnable()
{
    // Without children, so that a child with playOnAwake off is not started by its parent.
    if (playOnAwake) Play(false);
}

void ParticleSystem::Update()
{
    if (run.paused || (!run.playing && run.particles.empty())) return;
    float dt = useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime;
    float rate = std::isfinite(simulationSpeed) ? std::max(0.0f, simulationSpeed) : 0.0f;
    Step(dt * rate);
}

void ParticleSystem::OnDisable()
{
    Stop(false, true);
}

// --- Simulation ---

void ParticleSystem::Step(float seconds)
{
    if (!(seconds > 0)) return;
    for (Particle& p : run.particles)
        Age(p, seconds);
    // Removal keeps the order of the survivors, which particles() promises, and comes before
    // emission so that the dead free room under maxParticles. Emission comes after the ageing loop
    // because Emit ages its newborns itself; the other way round they would age twice.
    std::erase_if(run.particles, [](const Particle& p) { return p.age >= p.lifetime; });
    if (run.playing && run.emitting) EmitOver(seconds);
    if (run.playing && !run.emitting && run.particles.empty())
        run.playing = false; // a one-shot system ends with its last particle
}

void ParticleSystem::Age(Particle& p, float seconds) const
{
    Vector3 gravity{0, -GRAVITY * gravityModifier * seconds, 0};
    // Gravity points down in the world, so for local particles it is turned into the emitter's
    // axes.
    if (simulationSpace == ParticleSimulationSpace::Local && transform)
        gravity = transform->InverseTransformDirection(gravity);
    p.age += seconds;
    // Velocity changes first and the move uses the new one: from rest, gravityModifier 1 and a
    // 0.02 s step give -0.1962 units/s and a move of -0.003924 units. The path therefore depends
    // slightly on the step length.
    p.velocity += gravity;
    p.position += p.velocity * seconds;
    float t = Mathf::Clamp01(p.age / p.lifetime);
    p.size = p.startSize * (sizeOverLifetime.keys.empty() ? 1.0f : sizeOverLifetime.Evaluate(t));
    p.color = p.startColor * colorOverLifetime.Evaluate(t);
}

void ParticleSystem::EmitOver(float seconds)
{
    const float cycle = std::max(duration, MIN_DURATION);
    const float rate = std::isfinite(rateOverTime) ? std::max(0.0f, rateOverTime) : 0.0f;
    float elapsed = 0; // of this step, at the start of the current span
    // Half-open spans [from, to) of the cycle, so a burst on a step boundary fires in exactly one step.
    // A particle born inside the step is aged by the rest of the step.
    for (int cycles = 0; elapsed < seconds && run.emitting && cycles < MAX_CYCLES_PER_STEP;)
    {
        float from = run.time;
        float to = std::min(from + (seconds - elapsed), cycle);
        // Bursts go first and so take the room under maxParticles before the rate does.
        for (const ParticleBurst& b : bursts)
            if (b.time >= from && b.time < to) Emit(b.count, seconds - elapsed - (b.time - from));
        // Births where the owed count crosses a whole number; the small slack keeps 50/s × 0.02 s at one
        // particle per step although the float product falls a hair short of it.
        float owed = run.emitDebt + rate * (to - from);
        int whole = static_cast<int>(std::min(std::floor(owed + 1e-4f), 1.0e6f));
        for (int k = 1; k <= whole; k++)
        {
            // With emitDebt 0.5, a rate of 100 and a span of 0.025 s, owed is 3: births fall at
            // 0.005, 0.015 and 0.025 s, and nothing stays owed. The clamp keeps a birth granted by
            // the slack inside the span.
            float birth = Mathf::Clamp((k - run.emitDebt) / rate, 0.0f, to - from);
            Emit(1, seconds - elapsed - birth);
        }
        run.emitDebt = std::max(0.0f, owed - static_cast<float>(whole));
        elapsed += to - from;
        run.time = to;
        if (run.time < cycle) break;
        if (looping)
        {
            run.time = 0;
            cycles++;
        }
        else
            run.emitting = false;
    }
}

float ParticleSystem::Draw()
{
    // The top 24 bits: the same numbers on every standard library, unlike the std distributions.
    return static_cast<float>(run.random() >> 8) * (1.0f / 16777216.0f);
}

void ParticleSystem::Emit(int count, float age)
{
    // A particle born this long ago would already have died within the step. The first test also
    // keeps a zero lifetime out of the division in Age.
    if (!(startLifetime > 0) || age >= startLifetime) return;
    age = std::max(0.0f, age);
    // Lowering maxParticles below the live count gives no room rather than a negative one.
    int room = std::max(0, maxParticles - static_cast<int>(run.particles.size()));
    count = std::min(count, room);
    for (int i = 0; i < count; i++)
    {
        Vector3 position{0, 0, 0};
        Vector3 direction{0, 0, 1};
        switch (shape)
        {
        case ParticleShape::Cone:
        {
            // The square root spreads births evenly over the disc's area: a draw of 0.25 gives
            // half the radius, within which a quarter of the area lies.
            float radial = std::sqrt(Draw());
            float around = Draw() * 2 * Mathf::PI;
            float radius = std::max(0.0f, shapeRadius);
            position = {radius * radial * std::cos(around), radius * radial * std::sin(around), 0};
            // A point emitter spreads at random inside the cone; a disc spreads more towards its rim.
            float spread = Mathf::Clamp(shapeAngle, 0.0f, 90.0f) * Mathf::Deg2Rad * (radius > 0 ? radial : Draw());
            direction = {std::sin(spread) * std::cos(around), std::sin(spread) * std::sin(around), std::cos(spread)};
            break;
        }
        case ParticleShape::Sphere:
        {
            float z = Draw() * 2 - 1;
            float around = Draw() * 2 * Mathf::PI;
            float ring = std::sqrt(std::max(0.0f, 1 - z * z));
            direction = {ring * std::cos(around), ring * std::sin(around), z};
            // The cube root does the same for volume: a draw of 0.125 gives half the radius, which
            // encloses an eighth of the sphere.
            position = direction * (std::max(0.0f, shapeRadius) * std::cbrt(Draw()));
            break;
        }
        case ParticleShape::Box:
            // Braces evaluate left to right, so x, y and z take their draws in a fixed order.
            position = {(Draw() - 0.5f) * shapeBoxSize.x, (Draw() - 0.5f) * shapeBoxSize.y,
                        (Draw() - 0.5f) * shapeBoxSize.z};
            break;
        case ParticleShape::Edge:
            position = {(Draw() * 2 - 1) * shapeRadius, 0, 0};
            direction = {0, 1, 0};
            break;
        }
        Particle p;
        p.position = position;
        p.velocity = direction * startSpeed;
        if (simulationSpace == ParticleSimulationSpace::World && transform)
        {
            p.position = transform->TransformPoint(position);
            p.velocity = transform->TransformDirection(direction) * startSpeed;
        }
        p.startSize = startSize;
        p.startColor = startColor;
        p.lifetime = startLifetime;
        Age(p, age);
        run.particles.push_back(p);
    }
}

} // namespace engine
