/*
 * Runs the particle systems at and below one object in reverse by simulating them again from empty
 * each frame. Enabling the object resets the rewind times and shows the start moment; Update then
 * pushes each time further below zero and simulates to the start time plus that offset. Both lists
 * share one index.
 */
#include "game/effects/RewindParticlesSystem.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/particles/ParticleSystem.h"

#include <algorithm>

namespace salon
{

void RewindParticlesSystem::Initialize()
{
    particleSystems.clear();
    for (engine::ParticleSystem* system : gameObject->GetComponentsInChildren<engine::ParticleSystem>(false))
        particleSystems.emplace_back(system);
    simulationTimes.assign(particleSystems.size(), 0.0f);
    initialized = true;
}

void RewindParticlesSystem::OnEnable()
{
    if (!initialized) Initialize();
    std::fill(simulationTimes.begin(), simulationTimes.end(), 0.0f);
    if (!particleSystems.empty() && particleSystems[0]) particleSystems[0]->Simulate(startTime, true, false, true);
}

void RewindParticlesSystem::Update()
{
    if (particleSystems.empty() || !particleSystems[0]) return;
    particleSystems[0]->Stop(true, true);
    // Each system is rebuilt from empty at its earlier moment, with a fixed seed so every frame draws alike.
    for (size_t k = particleSystems.size(); k-- > 0;)
    {
        engine::ParticleSystem* system = particleSystems[k];
        if (!system) continue;
        bool autoSeed = system->useAutoRandomSeed;
        system->useAutoRandomSeed = false;
        system->Play(false);
        float dt = system->useUnscaledTime ? engine::Time::unscaledDeltaTime : engine::Time::deltaTime;
        // The offset only accumulates. With startTime 2 and both speeds 1, half a second of frames
        // gives -0.5, so the system is drawn as it was at 1.5 s.
        simulationTimes[k] -= dt * system->simulationSpeed * simulationSpeedScale;
        float t = startTime + simulationTimes[k];
        system->Simulate(std::max(0.0f, t), false, false, true);
        system->useAutoRandomSeed = autoSeed;
        if (t < 0)
        {
            // Past the beginning there is nothing left to show, so the system is emptied again.
            system->Play(false);
            system->Stop(false, true);
        }
    }
}

} // namespace salon
