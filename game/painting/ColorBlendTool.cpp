/*
 * Mixes recipe colours for display. Every frame the target is blended again, so edits to the
 * colours or doses show at once. CreateNail is separate: it lists the recipes through
 * CalculationCount, blends each one and stores its doses on the sample.
 */
#include "game/painting/ColorBlendTool.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/painting/ColorBlendData.h"

#include <algorithm>

namespace salon
{

namespace
{

void Show(engine::GameObject* object, engine::Color color)
{
    if (!object) return;
    engine::Renderer* renderer = object->GetComponentInChildren<engine::Renderer>(true);
    if (!renderer || renderer->materialCount() == 0) return;
    if (auto material = renderer->material(0)) material->SetColor("_BaseColor", color);
}

} // namespace

void ColorBlendTool::Update()
{
    CreateAimColor();
}

engine::Color ColorBlendTool::Blend(const std::vector<engine::Color>& colors, const std::vector<int>& counts)
{
    engine::Color color = engine::Color::white();
    int m = 1;
    // Stops at the shorter list; a zero or negative dose adds nothing.
    for (size_t i = 0; i < colors.size() && i < counts.size(); i++)
        for (int k = 0; k < counts[i]; k++)
        {
            // Running mean: dose m enters with weight 1/m, so the first fully replaces the white.
            // Two doses of red and one of blue give red, red, then a third of the way to blue:
            // (2/3, 0, 1/3).
            color = engine::Color::Lerp(color, colors[i], 1.0f / static_cast<float>(m));
            m++;
        }
    return color;
}

void ColorBlendTool::CreateAimColor()
{
    aimColor = Blend(colors, colorCount);
    Show(aimNail.Get(), aimColor);
}

void ColorBlendTool::CreateNail()
{
    const size_t n = colors.size();
    if (n == 0) return;
    // The list grows as maxCount to the power n: four colours at 2 doses already make 16 samples.
    if (n > MAX_COLORS)
    {
        engine::Log::Error("blend", "颜色不要超过四个");
        return;
    }
    if (!nail)
    {
        engine::Log::Error("blend", "{} has no sample nail template", gameObject->name);
        return;
    }
    const std::vector<int> ones(n, 1);
    std::vector<std::vector<int>> countList{ones};
    CalculationCount(countList, ones, 0); // by a copy: the list grows while it is walked
    for (size_t i = 0; i < countList.size(); i++)
    {
        engine::GameObject* sample = engine::GameObject::Instantiate(nail.Get(), transform);
        sample->SetActive(true);
        sample->transform->Translate(engine::Vec3::right * distance * static_cast<float>(i), true);
        Show(sample, Blend(colors, countList[i]));
        sample->AddComponent<ColorBlendData>()->SetColorBlendData(countList[i]);
    }
}

// The caller must put the starting recipe in countList first. From {1, 1} with maxCount 2 the list
// becomes {1, 1}, {2, 1}, {2, 2}, {1, 2}; the second route to {2, 2} is skipped as a duplicate.
void ColorBlendTool::CalculationCount(std::vector<std::vector<int>>& countList, const std::vector<int>& count,
                                      int index)
{
    if (index > 1000) return;
    for (size_t i = 0; i < count.size(); i++)
    {
        if (count[i] + 1 > maxCount) continue;
        std::vector<int> next = count;
        next[i] += 1;
        // A recipe found before had its whole subtree found right then: walking it again adds nothing
        // (same list, same order) but would cost exponential time for larger counts.
        if (std::find(countList.begin(), countList.end(), next) != countList.end()) continue;
        countList.push_back(next);
        CalculationCount(countList, next, index + 1);
    }
}

} // namespace salon
