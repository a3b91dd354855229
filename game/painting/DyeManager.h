#pragma once

#include "engine/Color.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "game/config/LevelData.h"
#include "game/config/NailData.h"
#include "game/core/SingleInstance.h"

#include <memory>
#include <vector>

namespace engine
{
class GameObject;
class Material;
class MeshFilter;
} // namespace engine

namespace salon
{

class Dye;

// The row of dye pots of a level, one per colour of its nail design; the target colour (the recipe's
// count-weighted mean) and the colour progress of the pen's blend against it.
class DyeManager : public SingleInstance<DyeManager>
{
public:
    std::vector<engine::Ref<Dye>> dyes;                      // the pots, in configuration order
    std::vector<engine::Ref<engine::GameObject>> dyePrefabs; // scene: pot templates; the first is used
    engine::Ref<engine::GameObject> dyePrefab;               // the template in use
    float distance = 0.1f;                                   // pot spacing in the row, local x
    std::shared_ptr<engine::Material> nail;                  // scene: target-design material (shared)
    std::shared_ptr<engine::Material> nail_game3;            // scene: the Game3 target-design material
    engine::Ref<engine::MeshFilter> nailMesh;                // scene: receives the design's nail mesh
    NailData nailData;                                       // the level's nail design

    static constexpr float POT_SCALE = 1.25f; // ShowDye's scale, the pots' authored scale
    static constexpr float SHOW_TIME = 0.1f;  // seconds
    static constexpr float SHOW_DELAY = 0.5f; // seconds

    // Builds the pots from the level's design, lays them out in a shuffled row, dresses the target nails.
    void InitDyeManager(const LevelData& levelData);
    // The target: the configured counts' weighted mean of the pot colours (black with no doses).
    engine::Color AimColor() const;
    // Progress of the pen's blendColor (the list is not read): 100 * (1 - largest RGB difference).
    float CalculateColorProgress(const std::vector<engine::Color>& colors) const;
    // Progress of one given colour against the target.
    float CalculateColorProgress(engine::Color color) const;
    // The progress rule: 100 * (1 - the largest RGB difference of color from target); alpha is ignored.
    static float ColorProgress(engine::Color color, engine::Color target);
    // Per pot: the number of entries of colors equal to its colour.
    std::vector<int> CalculateColor(const std::vector<engine::Color>& colors) const;
    void ShowDye();                  // pots to scale 1.25 over 0.1 s after 0.5 s, linear
    void HideDye(float time = 0.1f); // pots to scale 0 over time s, linear
    int GetNailDateColorCount() const;
    int GetColorCount(int index) const;               // configured doses of colour index (0 out of range)
    engine::Vector3 GetDyeTipsPoint(int index) const; // world position of pot index's TipsPoint
    void DyeAddNeedCount();                           // every pot's need grows by its batch

protected:
    void Start() override;
};

} // namespace salon
