#pragma once

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/anim/AnimationCurve.h"

#include <cstdint>
#include <random>
#include <vector>

namespace engine
{

// Where new particles start and which way they fly, in the emitter's local space.
enum class ParticleShape
{
    Cone,   // from a disc of shapeRadius in the XY plane along +Z, spread up to shapeAngle at the rim
    Sphere, // from inside a sphere of shapeRadius, outwards
    Box,    // from inside a box of shapeBoxSize centred on the emitter, along +Z
    Edge    // from a line of length 2 × shapeRadius along X, along +Y
};

enum class ParticleSimulationSpace
{
    Local, // particles move with the emitter
    World  // particles stay where they were emitted
};

struct ParticleBurst
{
    float time = 0; // seconds into each cycle
    int count = 0;
};

// One live particle. Position and velocity are in the system's simulation space.
struct Particle
{
    Vector3 position{0, 0, 0};
    Vector3 velocity{0, 0, 0}; // units per second
    float startSize = 1;
    float size = 1; // startSize × sizeOverLifetime
    Color startColor = Color::white();
    Color color = Color::white(); // startColor × colorOverLifetime
    float age = 0;                // seconds
    float lifetime = 1;           // seconds; the particle dies when age reaches it
};

// A colour running from `start` at birth to `end` at death.
struct ParticleGradient
{
    Color start = Color::white();
    Color end = Color::white();
    Color Evaluate(float t) const { return Color::Lerp(start, end, t); }
};

// An emitter: spawns particles over its cycles of `duration` seconds (rateOverTime, bursts) and moves them.
// It runs from its Update in scaled time (or unscaled), times simulationSpeed. A system is playing from Play
// until Stop, or, when it does not loop, until its last cycle is over and its last particle has died.
// Deactivating its object stops and clears it; activating it plays it again when playOnAwake is set.
// Random draws come from the system's own generator, seeded at each start: from engine::Random when
// useAutoRandomSeed, else from randomSeed, so a fixed seed reproduces the same particles exactly.
class ParticleSystem : public Component
{
public:
    float duration = 5.0f; // seconds of one emission cycle
    bool looping = true;
    float startLifetime = 5.0f; // seconds
    float startSpeed = 5.0f;    // units per second
    float startSize = 1.0f;     // units
    Color startColor = Color::white();
    float gravityModifier = 0.0f; // times 9.81 units/s² downwards in world space
    int maxParticles = 1000;      // emission stops while this many live
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    bool useUnscaledTime = false; // run on unscaled frame time
    float simulationSpeed = 1.0f; // times the frame time
    bool playOnAwake = true;      // play whenever the object becomes active
    bool useAutoRandomSeed = true;
    uint32_t randomSeed = 0; // the seed when useAutoRandomSeed is off

    float rateOverTime = 10.0f; // particles per second
    std::vector<ParticleBurst> bursts;

    ParticleShape shape = ParticleShape::Cone;
    float shapeAngle = 25.0f;      // degrees (cone)
    float shapeRadius = 1.0f;      // units (cone, sphere, edge)
    Vector3 shapeBoxSize{1, 1, 1}; // units (box)

    ParticleGradient colorOverLifetime; // multiplies startColor; white to white changes nothing
    AnimationCurve sizeOverLifetime;    // normalised age to a factor on startSize; no keys: 1

    // Starts emitting from the beginning of a cycle (a paused system resumes instead). Particles of an
    // earlier run live on.
    void Play(bool withChildren = true);
    // Stops emitting; live particles run out their lifetime unless `clear` removes them.
    void Stop(bool withChildren = true, bool clear = false);
    void Clear(bool withChildren = true);
    void Pause(bool withChildren = true);
    // Runs `seconds` of simulation at once and leaves the system paused. `restart` clears it and starts a
    // new run first; `fixedTimeStep` steps by Time::fixedDeltaTime, as the frames of a game would.
    void Simulate(float seconds, bool withChildren = true, bool restart = true, bool fixedTimeStep = true);
    // Particles live, or more to come.
    bool IsAlive(bool withChildren = true) const;
    bool isPlaying() const { return run.playing && !run.paused; }
    bool isPaused() const { return run.paused; }
    bool isStopped() const { return !run.playing && !run.paused; }
    bool isEmitting() const { return run.playing && run.emitting; }
    int particleCount() const { return static_cast<int>(run.particles.size()); }
    // Seconds into the current cycle.
    float time() const { return run.time; }

    // The live particles in emission order, for the renderer.
    const std::vector<Particle>& particles() const { return run.particles; }
    // A particle position in world space.
    Vector3 WorldPosition(const Particle& particle) const;

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    // The running state. A copied system (Instantiate) starts stopped and empty, as a new one would.
    struct Run
    {
        Run() = default;
        Run(const Run&) {}
        Run& operator=(const Run&)
        {
            *this = Run();
            return *this;
        }
        Run(Run&&) = default;
        Run& operator=(Run&&) = default;

        bool playing = false;
        bool emitting = false;
        bool paused = false;
        float time = 0;     // seconds into the cycle
        float emitDebt = 0; // fractional particles owed by rateOverTime
        std::mt19937 random;
        std::vector<Particle> particles;
    };

    std::vector<ParticleSystem*> Systems(bool withChildren) const;
    void Restart();
    void Step(float seconds);
    void Age(Particle& particle, float seconds) const;
    void EmitOver(float seconds);
    void Emit(int count, float age); // born `age` seconds before the end of the step
    float Draw();                    // [0, 1) from the system's generator
    Run run;
};

} // namespace engine
