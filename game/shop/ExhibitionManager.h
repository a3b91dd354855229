#pragma once

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "game/core/SingleInstance.h"

#include <string>

namespace engine
{
class Transform;
}

namespace salon
{

// The shop's model viewer: one goods model at a time on a slowly turning turntable, drawn on its own layer.
class ExhibitionManager : public SingleInstance<ExhibitionManager>
{
public:
    engine::Ref<engine::Transform> exhibition; // turntable parent of the shown model
    float rotateSpeed = 30.0f;                 // degrees per second of game time
    engine::Ref<engine::GameObject> exhibit;   // the model shown; null when none
    float angle = 0.0f;                        // turntable angle, degrees

    // Replaces the exhibit with the model at `path` ("Model/" + name); nothing when it does not load.
    void LoadModel(const std::string& path);
    void LoadModelWithEffect(const std::string& path) { LoadModel(path); }

protected:
    void Update() override;
};

} // namespace salon
