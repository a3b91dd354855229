#pragma once

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Object.h"

#include <vector>

namespace engine
{
class GameObject;
}

namespace salon
{

// Authoring aid for nail recipes: shows the target colour of `colors` weighted by `colorCount` live on
// `aimNail`, and on request lays out one sample nail for every recipe that takes each colour once or twice.
// The mix is the game's own: the count-weighted mean of the colours.
class ColorBlendTool : public engine::Component
{
public:
    engine::Ref<engine::GameObject> nail;            // scene: sample nail template; its renderer takes the colour
    engine::Ref<engine::GameObject> aimNail;         // scene: the nail that shows aimColor
    float distance = 1;                              // spacing of the sample nails along world right
    std::vector<engine::Color> colors;               // scene: the recipe's colours
    std::vector<int> colorCount;                     // scene: doses of each colour for aimColor
    engine::Color aimColor = engine::Color::white(); // the current target colour
    int maxCount = 2;                                // CreateNail's recipes take each colour 1..maxCount times

    static constexpr size_t MAX_COLORS = 4;

    // aimColor from colors and colorCount, shown on aimNail.
    void CreateAimColor();
    // One sample nail per recipe of 1..maxCount doses of each colour (at most four colours).
    void CreateNail();
    // Appends to countList, depth first, every recipe reachable from count by adding single doses up to
    // maxCount.
    void CalculationCount(std::vector<std::vector<int>>& countList, const std::vector<int>& count, int index);

    // The count-weighted mean of colors, starting from white (no doses: white).
    static engine::Color Blend(const std::vector<engine::Color>& colors, const std::vector<int>& counts);

protected:
    void Update() override;
};

} // namespace salon
