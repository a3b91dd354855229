#pragma once

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Sequence.h"
#include "game/painting/DyeType.h"

#include <memory>
#include <string>

namespace engine
{
class Material;
class ParticleSystem;
class Transform;
} // namespace engine

namespace salon
{

class demo_20;

// One pouring vessel: a cup of one dye colour, or the bottle the cups are poured into. Holds the liquid
// colour, shows it on the liquid material and moves the cup between its shelf spot and the bottle.
class DumpDye : public engine::Component
{
public:
    engine::Ref<engine::ParticleSystem> particleSystem; // the pouring stream; stopped at creation
    DyeType dyeType = DyeType::Empty;                   // kind of vessel; nothing reads it
    engine::Ref<salon::demo_20> demo_20;                // the liquid surface; looked up on the vessel when empty
    std::shared_ptr<engine::Material> material;         // the renderer's own liquid material, taken at first use
    engine::Color color{1, 1, 1, 1};                    // the liquid colour
    bool isEmpty = true;                                // not filled yet (the automatic pour only)
    engine::Vector3 originPoint{0, 0, 0};               // the cup's local resting position

    // Colour string ("#RRGGBB", see DyeManager) into `color`, the liquid and the stream.
    void InitDye(std::string value);
    // Liquid colour: "_Color" = color, a paler top and a mid transition band, then `color` = color.
    void SetColor(engine::Color color);
    // After `time` s, flies over the bottle's lip and tilts to 65 degrees in 0.5 s; then the manager
    // takes input again (DumpDyeManager::isDyeMove = false).
    void MoveToBottle(engine::Transform* bottle, float time = 0);
    // Back to the shelf spot, upright, in 0.5 s.
    void MoveToOriginPoint();
    // Starts the automatic pour into `bottle` (a 3 s cycle); the play flow pours by hand instead.
    void DumpDyeToBottle(engine::Transform* bottle);
    // The vessel's colour; an empty vessel takes `color` as its first and returns it.
    engine::Color GetColor(engine::Color color);

protected:
    void Awake() override;

private:
    std::shared_ptr<engine::Material> LiquidMaterial(); // `material`, taken from the renderer at first use
    engine::Sequence DumpDyeToBottleSequence(engine::Ref<engine::Transform> bottle);
};

} // namespace salon
