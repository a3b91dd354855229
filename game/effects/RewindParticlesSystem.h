#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

#include <vector>

namespace engine
{
class ParticleSystem;
}

namespace salon
{

// Plays the particle effects of its object backwards: every frame each system is rebuilt, with a fixed
// random seed, at an ever earlier moment, from `startTime` down to 0, after which it stays empty.
class RewindParticlesSystem : public engine::Component
{
public:
    std::vector<engine::Ref<engine::ParticleSystem>> particleSystems; // active systems of the object and below
    std::vector<float> simulationTimes;                               // per system, seconds rewound (<= 0)
    float startTime = 2;                                              // seconds: the moment shown first
    float simulationSpeedScale = 1;                                   // rewind speed factor

    // Collects the systems and zeroes their times.
    void Initialize();

protected:
    void OnEnable() override;
    void Update() override;

private:
    bool initialized = false; // Initialize ran (particleSystems was set)
};

} // namespace salon
